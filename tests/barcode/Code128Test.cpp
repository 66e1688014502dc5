#include "BarsOracle.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"
#include "barcode/BarcodeRegistry.h"
#include "barcode/BarcodeText.h"
#include "barcode/InputRules.h"
#include "barcode/symbologies/GS1_128.h"
#include "barcode/symbologies/HibcCode128.h"
#include "barcode/symbologies/Isbt128.h"
#include "barcode/symbologies/Code128.h"
#include "barcode/symbologies/Code128Patterns.h"
#include "barcode/symbologies/Code128Values.h"
#include "oracles/Tool.h"
#include "oracles/Zint.h"
#include "oracles/ZxingDecoder.h"

#include <QRandomGenerator>
#include <QSet>

#include <algorithm>

#include <gtest/gtest.h>

namespace barcode {
namespace {

constexpr double Module = 0.01;

QString Text(const char* latin1)
{
    return QString::fromLatin1(latin1);
}

// The encoder's marks, as the control escapes give them.
const QString F1{QChar(InternalChar::Fnc1)};
const QString ToA{QChar(InternalChar::SwitchToA)};
const QString ToB{QChar(InternalChar::SwitchToB)};
const QString ToC{QChar(InternalChar::SwitchToC)};

QByteArray Bytes(const QString& text)
{
    return text.toLatin1();
}

struct Encoded {
    TBars bars;
    QString humanReadable;
};

Encoded EncodeCode128(const QString& code, TCode128CodeSet codeSet)
{
    TCode128 encoder;
    encoder.BarWidth = Module;
    encoder.BarHeight = 0.5;
    encoder.CodeSet = codeSet;
    encoder.SetCode(code);
    encoder.MakeBarcode();
    Encoded encoded;
    encoded.bars.Assign(&encoder.Bars);
    encoded.humanReadable = encoder.HumanReadableText;
    return encoded;
}

// The check value worked out here again, so that the encoder's arithmetic is not its own witness.
int ModuloCheck(const QList<int>& values)
{
    int sum = values.first();
    for (int i = 1; i < values.size(); ++i)
        sum += values[i] * i;
    return sum % 103;
}

TEST(Code128Patterns, TableHasTheStructureOfCode128)
{
    QSet<QString> seen;
    for (int value = 0; value < Code128Patterns::ValueCount; ++value) {
        const QString widths = Code128Patterns::Widths(value);
        ASSERT_EQ(widths.size(), 6) << value;
        int modules = 0;
        int barModules = 0;
        for (int i = 0; i < 6; ++i) {
            const int width = widths[i].unicode() - '0';
            EXPECT_GE(width, 1) << value;
            EXPECT_LE(width, 4) << value;
            modules += width;
            if (i % 2 == 0)
                barModules += width;
        }
        EXPECT_EQ(modules, 11) << value;
        EXPECT_EQ(barModules % 2, 0) << "bars of a symbol character have an even module count: " << value;
        seen.insert(widths);
    }
    EXPECT_EQ(seen.size(), Code128Patterns::ValueCount) << "every pattern is distinct";
    EXPECT_EQ(Code128Patterns::Widths(0), QStringLiteral("212222"));
    EXPECT_EQ(Code128Patterns::Widths(102), QStringLiteral("411131"));
    EXPECT_EQ(Code128Patterns::Widths(103), QStringLiteral("211412"));
    EXPECT_EQ(Code128Patterns::Widths(104), QStringLiteral("211214"));
    EXPECT_EQ(Code128Patterns::Widths(105), QStringLiteral("211232"));
    EXPECT_TRUE(Code128Patterns::Widths(106).isEmpty());
    EXPECT_TRUE(Code128Patterns::Widths(-1).isEmpty());
    EXPECT_EQ(Code128Patterns::StopWidths(), QStringLiteral("2331112"));
}

struct DecodeCase {
    const char* name;
    QString code;
    TCode128CodeSet codeSet;
    QByteArray expected;
};

// Every character value of sets A, B and C, the switches and FNC1 go through one of these.
std::vector<DecodeCase> DecodeCases()
{
    QString allOfSetB;
    for (int code = 32; code <= 127; ++code)
        allOfSetB += QChar(code);
    QString allPairs;
    for (int pair = 0; pair < 100; ++pair)
        allPairs += QString::number(pair).rightJustified(2, QLatin1Char('0'));
    QString controls;
    for (int code = 1; code < 32; ++code)
        controls += QChar(code);
    return {
        {"AutoText", QStringLiteral("Torvane 7"), c128Auto, "Torvane 7"},
        {"AutoDigits", QStringLiteral("1234"), c128Auto, "1234"},
        {"AutoDigitsThenText", QStringLiteral("A12345"), c128Auto, "A12345"},
        {"AutoFourDigitsAtEnd", QStringLiteral("A1234"), c128Auto, "A1234"},
        {"AutoOddDigits", QStringLiteral("12345"), c128Auto, "12345"},
        {"AutoControlThenLower", Text("\x01\x02" "abc"), c128Auto, "\x01\x02" "abc"},
        {"AutoTab", Text("tab\there"), c128Auto, "tab\there"},
        {"AutoDel", Text("DEL\x7f"), c128Auto, "DEL\x7f"},
        {"AutoFnc1InMiddle", "AB" + F1 + "CD", c128Auto, "AB\x1D" "CD"},
        {"FixedA", Text("HELLO\x1f" "1"), c128CodeA, "HELLO\x1f" "1"},
        {"FixedAControls", controls, c128CodeA, Bytes(controls)},
        {"FixedB", allOfSetB, c128CodeB, Bytes(allOfSetB)},
        {"FixedC", allPairs, c128CodeC, Bytes(allPairs)},
        {"FixedCPadsOddDigits", QStringLiteral("123"), c128CodeC, "0123"},
        {"ManualBThenC", ToB + "ab" + ToC + "1234", c128Auto, "ab1234"},
        {"ManualAThenBThenA", ToA + "AB" + ToB + "cd" + ToA + Text("\x03"), c128Auto, "ABcd\x03"},
        {"ManualCThenFnc1", ToC + "1234" + F1 + "56", c128Auto, "1234\x1D" "56"},
        // The letters whose codes the encoder's marks once had are data like any other.
        {"LettersOfOldMarks", Text("CAF\xC9 NO\xCBL \xC8\xCA"), c128Auto, "CAF\xC9 NO\xCBL \xC8\xCA"},
        {"StartsWithOldMark", Text("\xC9" "cole"), c128Auto, "\xC9" "cole"},
        {"FixedBOldMarkLetters", Text("\xC8\xC9\xCA\xCB"), c128CodeB, "\xC8\xC9\xCA\xCB"},
    };
}

void PrintTo(const DecodeCase& c, std::ostream* os)
{
    *os << c.name;
}

class Code128Decodes : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Code128Decodes, WithZxing)
{
    const DecodeCase& c = GetParam();
    const Encoded encoded = EncodeCode128(c.code, c.codeSet);
    const oracles::Decoded decoded =
        oracles::decodeRects(testing::DarkRectsOf(encoded.bars), {Module, 3, 10}, {false, QStringLiteral("Code128")});
    ASSERT_TRUE(decoded.valid) << decoded.error.toStdString();
    EXPECT_EQ(decoded.bytes, c.expected);
    EXPECT_EQ(decoded.symbologyIdentifier, QStringLiteral("]C0"));
}

TEST_P(Code128Decodes, WithZbar)
{
    const DecodeCase& c = GetParam();
    // zbar reads FNC4 as nothing and gives the lower half: the upper half is zxing-cpp's to read.
    if (std::any_of(c.expected.begin(), c.expected.end(), [](char byte) { return (byte & 0x80) != 0; }))
        GTEST_SKIP() << "zbar does not apply FNC4";
    const Encoded encoded = EncodeCode128(c.code, c.codeSet);
    const QString png = testing::WritePng(encoded.bars, Module, QStringLiteral("code128-") + QLatin1String(c.name));
    ASSERT_FALSE(png.isEmpty());
    const oracles::ToolResult result = oracles::runTool(QStringLiteral("zbarimg"), {"--raw", "-q", png});
    ASSERT_TRUE(result.ok()) << result.err.toStdString();
    QByteArray out = result.out;
    ASSERT_TRUE(out.endsWith('\n'));
    out.chop(1);
    EXPECT_EQ(out, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Code128Decodes, ::testing::ValuesIn(DecodeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Code128, SameBarsAsZint)
{
    for (const char* text : {"Torvane 7", "Hello, World!", "ABC-123/x"}) {
        const Encoded encoded = EncodeCode128(QString::fromLatin1(text), c128Auto);
        EXPECT_TRUE(oracles::sameModules(testing::ModuleRowsFor(encoded.bars, Module),
                                         oracles::zintDump(QStringLiteral("CODE128"), text)))
            << text;
    }
}

struct ValuesCase {
    QString code;
    TCode128CodeSet codeSet;
    QList<int> withoutCheck;
};

TEST(Code128, ChoosesTheSetsOfTheCodeSet)
{
    const std::vector<ValuesCase> cases = {
        {QStringLiteral("1234"), c128Auto, {105, 12, 34}},
        // Four digits that end the text are packed only when set C is current already.
        {QStringLiteral("A1234"), c128Auto, {104, 33, 17, 18, 19, 20}},
        {QStringLiteral("A12345"), c128Auto, {104, 33, 99, 12, 34, 100, 21}},
        {QStringLiteral("12"), c128Auto, {104, 17, 18}},
        {Text("\x01" "a"), c128Auto, {103, 65, 100, 65}},
        {Text("\x7f"), c128Auto, {104, 95}},
        {"AB" + F1 + "C", c128Auto, {104, 33, 34, 102, 35}},
        {ToB + "ab" + ToC + "1234", c128Auto, {104, 65, 66, 99, 12, 34}},
        // A mark of the set that is current adds no symbol character.
        {ToB + "a" + ToB + "b", c128Auto, {104, 65, 66}},
        {ToA + "A" + ToC + "12" + ToA + "B", c128Auto, {103, 33, 99, 12, 101, 34}},
        {QStringLiteral("0123"), c128CodeC, {105, 1, 23}},
        {QStringLiteral("AB"), c128CodeA, {103, 33, 34}},
        {QStringLiteral("ab"), c128CodeB, {104, 65, 66}},
        {QString(), c128CodeB, {104}},
    };
    for (const ValuesCase& c : cases) {
        TCode128 encoder;
        encoder.CodeSet = c.codeSet;
        QList<int> expected = c.withoutCheck;
        expected.append(ModuloCheck(c.withoutCheck));
        EXPECT_EQ(encoder.SymbolValues(c.code), expected) << c.code.toStdString();
    }
}

// ISO/IEC 15417: FNC4 carries the upper half of ISO/IEC 8859-1, in the set that holds the lower half.
TEST(Code128, UpperHalfOfLatin1GoesThroughFnc4)
{
    struct Case {
        const char* latin1;
        bool sameAsZint;  // zint latches with a double FNC4 for longer runs; a single shift is the same
    };
    for (const Case& c : {Case{"A\xe9" "1B", true}, Case{"A\xa5\xe9", true}, Case{"\x01\x81x", false},
                          Case{"\xd6l\xe8ve 12345678 \xff\x80", false}}) {
        const QString text = Text(c.latin1);
        SCOPED_TRACE(c.latin1);
        const Encoded encoded = EncodeCode128(text, c128Auto);
        const oracles::Decoded decoded = oracles::decodeRects(testing::DarkRectsOf(encoded.bars), {Module, 3, 10},
                                                              {false, QStringLiteral("Code128")});
        ASSERT_TRUE(decoded.valid) << decoded.error.toStdString();
        EXPECT_EQ(decoded.bytes, text.toLatin1());
        if (c.sameAsZint) {
            EXPECT_TRUE(oracles::sameModules(testing::ModuleRowsFor(encoded.bars, Module),
                                             oracles::zintDump(QStringLiteral("CODE128"), text.toUtf8())));
        }
    }
    TCode128 encoder;
    EXPECT_THROW(encoder.SymbolValues(QString::fromUtf8("A\xc4\x80")), EBarcodeError);
}

TEST(Code128, CheckValueMatchesHandComputation)
{
    // Start C 105 + 12 * 1 + 34 * 2 = 185 = 103 + 82.
    EXPECT_EQ(Code128Values::CheckValue({105, 12, 34}), 82);
    // The empty symbol still has its check character: the start value itself.
    EXPECT_EQ(Code128Values::CheckValue({104}), 1);
}

TEST(Code128, RefusesWhatTheSetCannotCarry)
{
    const std::vector<std::pair<QString, TCode128CodeSet>> refused = {
        {QStringLiteral("123"), c128CodeC},            // a lone digit would read as "03"
        {QStringLiteral("12A4"), c128CodeC},
        {QStringLiteral("abc"), c128CodeA},
        {Text("\x01"), c128CodeB},
        {ToC + "123", c128Auto},                     // the last digit has no partner
        {ToC + "1" + ToB + "x", c128Auto},
        {ToA + "ab", c128Auto},                      // lower case after the mark for set A
        {ToB + Text("\x01"), c128Auto},
    };
    for (const auto& [code, codeSet] : refused) {
        TCode128 encoder;
        encoder.CodeSet = codeSet;
        EXPECT_THROW(encoder.SymbolValues(code), EBarcodeError) << code.toStdString();
    }
}

TEST(Code128, InputCheckFollowsTheCodeSet)
{
    TCode128 encoder;
    EXPECT_TRUE(encoder.IsCodeValid(Text("ab\x01\x7f")));
    EXPECT_TRUE(encoder.IsCodeValid(ToB + "ab" + ToC + "12"));
    EXPECT_TRUE(encoder.IsCodeValid("A" + F1 + "B"));
    EXPECT_FALSE(encoder.IsCodeValid(ToC + "123"));
    EXPECT_FALSE(encoder.IsCodeValid(ToA + "ab"));
    EXPECT_TRUE(encoder.IsCodeValid(QString::fromUtf8("caf\xc3\xa9")));  // through FNC4
    EXPECT_FALSE(encoder.IsCodeValid(QString::fromUtf8("\xc4\x80")));     // beyond ISO/IEC 8859-1
    encoder.CodeSet = c128CodeA;
    EXPECT_TRUE(encoder.IsCodeValid(QStringLiteral("AB_")));
    EXPECT_FALSE(encoder.IsCodeValid(QStringLiteral("ab")));
    encoder.CodeSet = c128CodeB;
    EXPECT_FALSE(encoder.IsCodeValid(Text("\x01")));
    encoder.CodeSet = c128CodeC;
    EXPECT_TRUE(encoder.IsCodeValid(QStringLiteral("1234")));
    EXPECT_FALSE(encoder.IsCodeValid(QStringLiteral("123")));
}

TEST(Code128, NormalisesByCodeSet)
{
    TCode128 encoder;
    encoder.SetCode(QString::fromUtf8("a\xc3\xa9" "b") + ToC);
    EXPECT_EQ(encoder.Code(), QString::fromUtf8("a\xc3\xa9" "b") + ToC);
    encoder.CodeSet = c128CodeA;
    encoder.SetCode(QStringLiteral("aBc"));
    EXPECT_EQ(encoder.Code(), QStringLiteral("B"));
    encoder.CodeSet = c128CodeB;
    encoder.SetCode(Text("\x01"));
    EXPECT_EQ(encoder.Code(), QStringLiteral("0"));
    encoder.CodeSet = c128CodeC;
    encoder.SetCode(QStringLiteral("1a23"));
    EXPECT_EQ(encoder.Code(), QStringLiteral("0123"));
    encoder.SetCode(QStringLiteral("x"));
    EXPECT_EQ(encoder.Code(), QStringLiteral("00"));
}

TEST(Code128, HumanReadableTextLeavesOutTheMarks)
{
    EXPECT_EQ(EncodeCode128(ToB + "ab" + ToC + "1234", c128Auto).humanReadable, QStringLiteral("ab1234"));
    EXPECT_EQ(EncodeCode128("A" + F1 + "B\tC", c128Auto).humanReadable, QStringLiteral("AB\tC"));
}

TEST(Code128, SymbolIsStartDataCheckAndStop)
{
    // 1234: start, two pairs, check, each 11 modules, and the stop of 13.
    const Encoded encoded = EncodeCode128(QStringLiteral("1234"), c128Auto);
    const oracles::ModuleRows rows = testing::ModuleRowsFor(encoded.bars, Module);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].size(), 4u * 11 + 13);
}

// What a user types goes through the factory as the symbol's data; the marks come only from the
// escapes, mnemonics or the decimal escapes of their old codes that label files hold.
TEST(Code128, FactoryKeepsTypedLettersApartFromEscapedMarks)
{
    struct Case {
        QString code;
        bool mnemonics;
        bool decimals;
        QByteArray expected;
    };
    const QByteArray nulThenA("\0A", 2);
    for (const Case& c : {Case{Text("CAF\xC9"), false, false, "CAF\xC9"},
                          Case{Text("\xCB" "1234"), true, true, "\xCB" "1234"},
                          Case{QStringLiteral("<202>ab<203>1234<200>56"), false, true, "ab1234\x1D" "56"},
                          Case{Text("<^B>\xC9t\xC9<^C>1234"), true, false, "\xC9t\xC9" "1234"},
                          Case{QStringLiteral("<0>A"), false, true, nulThenA}}) {
        SCOPED_TRACE(c.code.toStdString());
        TBarcodeFactory factory;
        factory.SetBarcodeSymbology(bsCode128);
        factory.SetEncodeCtrlText(c.mnemonics);
        factory.SetEncodeCtrlCode(c.decimals);
        factory.SetCode(c.code);
        EXPECT_TRUE(AcceptedByEncoder(factory, c.code));
        factory.Update();
        ASSERT_TRUE(factory.LastError.IsEmpty()) << factory.LastError.Text().toStdString();
        const oracles::Decoded decoded = oracles::decodeRects(testing::DarkRectsOf(factory.Bars), {1.0 / 96, 3, 10},
                                                              {false, QStringLiteral("Code128")});
        ASSERT_TRUE(decoded.valid) << decoded.error.toStdString();
        EXPECT_EQ(decoded.bytes, c.expected);
    }
}

TEST(Code128, EncoderRuleReadsTheTextAfterTheEscapes)
{
    TBarcodeFactory factory;
    factory.SetBarcodeSymbology(bsCode128);
    factory.SetEncodeCtrlText(true);
    EXPECT_FALSE(AcceptedByEncoder(factory, QStringLiteral("<^A>ab")));  // lower case in set A
    EXPECT_FALSE(AcceptedByEncoder(factory, QStringLiteral("<^C>123")));
    EXPECT_TRUE(AcceptedByEncoder(factory, QStringLiteral("<^A>AB")));
}

TEST(Code128, FactoryTurnsMnemonicsIntoControlsAndFnc1)
{
    TBarcodeFactory factory;
    factory.SetBarcodeSymbology(bsCode128);
    factory.SetEncodeCtrlText(true);
    factory.SetCode(QStringLiteral("A<GS>B<FNC1>C<^C>1234"));
    factory.Update();
    ASSERT_TRUE(factory.LastError.IsEmpty()) << factory.LastError.Text().toStdString();
    const oracles::Decoded decoded = oracles::decodeRects(testing::DarkRectsOf(factory.Bars), {1.0 / 96, 3, 10});
    ASSERT_TRUE(decoded.valid);
    EXPECT_EQ(decoded.bytes, "A\x1D" "B\x1D" "C1234");
}

// The data characters of a code of the Code 128 family: the encoder's marks (switches, FNC1, AI and
// start marks) are no data. FNC1 reads as GS, or as nothing where it marks GS1 or AIM data, so the
// content read is compared without GS.
QByteArray Code128Data(const QString& code)
{
    QByteArray bytes;
    for (const QChar c : code)
        if (!(c.unicode() >= 0xE000 && c.unicode() <= 0xF8FF))
            bytes += static_cast<char>(c.unicode());
    return bytes;
}

// Any text, however odd, that the input check accepts is encoded by the factory, and the symbol reads
// back: in full for Code 128, as a symbol of its kind for the variants. (An encoder may still draw
// what the check refuses, after its own normalisation; the check decides.)
TEST(Code128Family, RandomTextsEncodeOrAreRefused)
{
    QRandomGenerator random(128);
    QString pool = QStringLiteral("0123456789AZaz()#/$+-. ") + QChar(0x00C8) + QChar(0x00C9) + QChar(0x00CA) +
                   QChar(0x00CB) + QChar(0x00CC) + QChar(0x00CD) + QChar(0x00D2) + QChar(0x00D3) + QChar(0x00D4) +
                   QChar(0x00E9) + QChar(0x0001) + QChar(0x007F);
    for (const char16_t mark : Gs1_128Marks)
        pool += QChar(mark);
    pool += ToA;
    struct Variant {
        TBarcodeSymbology symbology;
        TCode128CodeSet codeSet;
    };
    const Variant variants[] = {
        {bsCode128, c128Auto}, {bsCode128, c128CodeA}, {bsCode128, c128CodeB}, {bsCode128, c128CodeC},
        {bsUccEan128, c128Auto}, {bsGS1128, c128Auto}, {bsHibcLic128, c128Auto}, {bsHibcPas128, c128Auto},
        {bsIsbt128, c128Auto},
    };
    int accepted = 0;
    for (int round = 0; round < 400; ++round) {
        QString text;
        const int length = random.bounded(12);
        for (int i = 0; i < length; ++i)
            text += pool[random.bounded(static_cast<int>(pool.size()))];
        for (const Variant& variant : variants) {
            TBarcodeFactory factory;
            factory.SetBarcodeSymbology(variant.symbology);
            factory.SetCode128CharSet(variant.codeSet);
            factory.SetBarWidth(Module);
            factory.SetBarHeight(0.5);
            factory.SetCode(text);
            const bool valid = WithinCapacity(factory, text) && FindEncoder(variant.symbology)->Accepts(factory, text);
            factory.Update();
            const std::string what = EnumValueName(variant.symbology).toStdString() + " set " +
                                     std::to_string(variant.codeSet) + ": " +
                                     text.toUtf8().toPercentEncoding().toStdString();
            if (!valid)
                continue;
            ++accepted;
            ASSERT_FALSE(factory.Bars.BarList.isEmpty()) << what << ": " << factory.LastError.Text().toStdString();
            const QByteArray data = Code128Data(factory.RealEncodingCode());
            // A symbol without data characters is no message a reader returns.
            if (data.isEmpty())
                continue;
            const oracles::Decoded decoded = oracles::decodeRects(testing::DarkRectsOf(factory.Bars), {Module, 3, 10},
                                                                  {false, QStringLiteral("Code128")});
            ASSERT_TRUE(decoded.valid) << what << ": " << decoded.error.toStdString();
            if (variant.symbology == bsCode128) {
                EXPECT_EQ(QByteArray(decoded.bytes).replace('\x1D', QByteArray()), data) << what;
            }
        }
    }
    // Enough of the texts are accepted for the rule to be tried.
    EXPECT_GT(accepted, 300);
}

}  // namespace
}  // namespace barcode
