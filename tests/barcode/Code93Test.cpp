#include "SymbologyOracles.h"

#include "barcode/BarcodeFactory.h"
#include "barcode/symbologies/Code93.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>

namespace barcode {
namespace {

using namespace barcode::testing;

TEST(Code93, EveryCharacterIsNineModulesInThreeBarsAndThreeSpacesAndUnique)
{
    std::set<QString> seen;
    for (int value = 0; value < 47; ++value) {
        const QString pattern = TCode93::Pattern(value);
        ASSERT_EQ(pattern.size(), 6) << value;
        int modules = 0;
        for (QChar width : pattern) {
            EXPECT_TRUE(width >= u'1' && width <= u'4') << value;
            modules += width.unicode() - u'0';
        }
        EXPECT_EQ(modules, 9) << value;
        seen.insert(pattern);
    }
    EXPECT_EQ(seen.size(), 47u);
    EXPECT_EQ(TCode93::CharacterNames().size(), 47);
    EXPECT_EQ(TCode93::Pattern(0), QStringLiteral("131112"));
    EXPECT_EQ(TCode93::Pattern(10), QStringLiteral("211113"));
    EXPECT_EQ(TCode93::Pattern(42), QStringLiteral("211131"));
    EXPECT_EQ(TCode93::Pattern(43), QStringLiteral("121221"));
    EXPECT_EQ(TCode93::Pattern(46), QStringLiteral("122211"));
}

TEST(Code93, FullAsciiSequencesUseOnlyCharactersOfTheSymbology)
{
    for (int code = 0; code < 128; ++code) {
        const QStringList sequence = TCode93::FullAsciiSequence(code);
        EXPECT_TRUE(sequence.size() == 1 || (sequence.size() == 2 && sequence.at(0).startsWith(u'_'))) << code;
        for (const QString& name : sequence)
            EXPECT_TRUE(TCode93::CharacterNames().contains(name)) << code;
    }
    EXPECT_EQ(TCode93::FullAsciiSequence('a'), (QStringList{QStringLiteral("_4"), QStringLiteral("A")}));
    EXPECT_EQ(TCode93::FullAsciiSequence(0), (QStringList{QStringLiteral("_2"), QStringLiteral("U")}));
}

TEST(Code93, ModulesMatchZint)
{
    // zint always adds both check characters. In full ASCII it draws "$", "%", "+" and "/" as the
    // characters of the symbology, where the full-ASCII table gives shift pairs; both read the same.
    const struct {
        bool extended;
        const char* data;
    } cases[] = {
        {true, "A"}, {true, "CODE93"}, {true, "Hello, World!"}, {true, "abc\x01\x7f"},
        {true, "1234567890123456789012345678901234567890"}, {false, "A$B"}, {false, "CODE 93-TEST./+%"},
    };
    for (const auto& [extended, data] : cases) {
        TCode93 encoder;
        encoder.Extended = extended;
        encoder.AddChecksum = true;
        EXPECT_TRUE(oracles::sameModules(LinearRows(Draw(encoder, QString::fromLatin1(data), 2)),
                                         oracles::zintDump(QStringLiteral("CODE93"), data)))
            << data;
    }
}

TEST(Code93, DecodesExactlyWithZxingAndZbar)
{
    const struct {
        bool extended;
        const char* data;
    } cases[] = {
        {false, "A$B"}, {false, "CODE 93-TEST./+%"}, {true, "Code 93 full ASCII: {}~"}, {true, "$%+/ 100%"}, {true, "a"}, {true, "0123456789"},
    };
    int index = 0;
    for (const auto& c : cases) {
        TCode93 encoder;
        encoder.Extended = c.extended;
        encoder.AddChecksum = true;
        const TBars& bars = Draw(encoder, QString::fromLatin1(c.data), 2);
        const oracles::Decoded decoded = ZxingRead(bars, QStringLiteral("Code93"));
        EXPECT_TRUE(decoded.valid) << c.data << ": " << decoded.error.toStdString();
        EXPECT_EQ(decoded.text.toStdString(), std::string(c.data));
        EXPECT_EQ(ZbarRead(bars, QStringLiteral("code93-%1").arg(index++)).toStdString(), std::string(c.data));
    }
}

TEST(Code93, CheckCharactersCountWhatIsDrawn)
{
    TCode93 plain;
    plain.Extended = false;
    plain.AddChecksum = true;
    Draw(plain, QStringLiteral("A$B"), 2);
    // C over 10, 39, 11 from the right with weights 1, 2, 3: 11 + 78 + 30 = 119 -> 25 "P";
    // K over 25, 11, 39, 10 with weights 1 to 4: 25 + 22 + 117 + 40 = 204 -> 16 "G".
    EXPECT_EQ(plain.GetChecksum(), QStringLiteral("PG"));
    EXPECT_EQ(plain.HumanReadableText, QStringLiteral("*A$BPG*"));

    TCode93 extended;
    extended.AddChecksum = true;
    Draw(extended, QStringLiteral("a"), 2);
    // "_4" (46) and "A" (10): C = 10 + 92 = 102 -> 8; K = 8 + 20 + 138 = 166 -> 25 "P".
    EXPECT_EQ(extended.GetChecksum(), QStringLiteral("8P"));
}

TEST(Code93, ShiftCheckCharactersShowAsUnderscore)
{
    // Find a text whose C check value falls on a shift character.
    for (int n = 0; n < 2000; ++n) {
        TCode93 encoder;
        encoder.AddChecksum = true;
        encoder.DisplayStartStopChar = false;
        Draw(encoder, QString::number(n), 2);
        const QString checks = encoder.GetChecksum();
        if (checks.startsWith(u'_')) {
            EXPECT_EQ(encoder.ChecksumCode.at(0), u'_');
            EXPECT_EQ(encoder.ChecksumCode.size(), 2);
            return;
        }
    }
    FAIL() << "no text with a shift check character";
}

// The standard makes C and K part of every symbol, so a label stored with AddChecksum off still
// gets both; the option only keeps them out of the text.
TEST(Code93, CheckCharactersAreDrawnWithAddChecksumOff)
{
    TBarcodeFactory factory;
    factory.SetBarcodeSymbology(bsCode93);
    factory.SetAddChecksum(false);
    factory.SetCode(QStringLiteral("TEST93"));
    factory.Update();
    ASSERT_TRUE(factory.LastError.IsEmpty()) << factory.LastError.Text().toStdString();
    EXPECT_EQ(factory.DefaultHumanReadableText, QStringLiteral("*TEST93*"));
    const oracles::Decoded decoded = ZxingRead(factory.Bars, QStringLiteral("Code93"));
    EXPECT_TRUE(decoded.valid) << decoded.error.toStdString();
    EXPECT_EQ(decoded.text, QStringLiteral("TEST93"));
    EXPECT_EQ(ZbarRead(factory.Bars, QStringLiteral("code93-no-checksum-option")), QStringLiteral("TEST93"));

    TCode93 off;
    TCode93 on;
    on.AddChecksum = true;
    EXPECT_EQ(LinearRows(Draw(off, QStringLiteral("TEST93"), 2)), LinearRows(Draw(on, QStringLiteral("TEST93"), 2)));
}

TEST(Code93, FactoryPassesFullAscii)
{
    TBarcodeFactory factory;
    factory.SetBarcodeSymbology(bsCode93);
    factory.SetCode(QStringLiteral("a"));
    factory.Update();
    EXPECT_EQ(factory.DefaultHumanReadableText, QStringLiteral("*a8P*"));
    factory.SetExtended(false);
    factory.SetCode(QStringLiteral("A$B"));
    factory.Update();
    EXPECT_EQ(factory.DefaultHumanReadableText, QStringLiteral("*A$BPG*"));
}

}  // namespace
}  // namespace barcode
