#include "BarsOracle.h"
#include "EncodedSymbol.h"
#include "SymbologyOracles.h"

#include "barcode/BarcodeError.h"
#include "barcode/symbologies/DataBarExpanded.h"
#include "barcode/symbologies/DataBarExpandedBits.h"
#include "oracles/Zint.h"
#include "oracles/ZxingDecoder.h"

#include <gtest/gtest.h>

#include <memory>

namespace barcode {
namespace {

constexpr double Module = 0.01;

template <typename Encoder>
std::unique_ptr<Encoder> Encoded(const QString& code, double barHeight = 0.34)
{
    return testing::EncodedSymbol<Encoder>(code, Module, barHeight);
}

// Element strings that drive every encodation method and every mode of the general-purpose field.
struct ElementStringCase {
    const char* code;
    const char* methodHeader;  // linkage flag and method bits, "X" where the length bits go
};

const ElementStringCase Cases[] = {
    {"(01)98898765432106", "01XX"},
    {"(01)98898765432106(10)12345A", "01XX"},
    {"(10)ABC123", "000XX"},
    {"(90)A1B2C3(21)12345", "000XX"},
    {"(10)abc", "000XX"},
    {"(90)A!\"%&'*+,-./:;<=>?_ z", "000XX"},
    {"(10)ABCDEFGH123456789", "000XX"},
    {"(21)ab12345678cd", "000XX"},
    {"(01)90012345678908(3103)032766", "00100"},
    {"(01)90012345678908(3202)009999", "00101"},
    {"(01)90012345678908(3203)022767", "00101"},
    {"(01)90012345678908(3922)123", "001100XX"},
    {"(01)90012345678908(3932)978123", "001101XX"},
    {"(01)90012345678908(3103)032767", "00111000"},
    {"(01)90012345678908(3202)012345", "00111001"},
    {"(01)90012345678908(3101)012345(11)991231", "00111000"},
    {"(01)90012345678908(3101)012345(13)991231", "00111010"},
    {"(01)90012345678908(3202)012345(13)991231", "00111011"},
    {"(01)90012345678908(3101)012345(15)991231", "00111100"},
    {"(01)98898765432106(3202)012345(15)991231", "00111101"},
    {"(01)90012345678908(3101)012345(17)991231", "00111110"},
    {"(01)90012345678908(3202)012345(17)991231", "00111111"},
};

// zbarimg's reading without the group separators it puts where FNC1 ends a field.
QString ZbarText(const TBars& bars, const QString& name)
{
    return testing::ZbarRead(bars, name).remove(QChar(0x1D));
}

QString Unbracketed(QString text)
{
    return text.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
}

TEST(DataBarExpanded, MethodHeaders)
{
    for (const ElementStringCase& c : Cases) {
        SCOPED_TRACE(c.code);
        const QString bits = ExpandedBitString(TRssExpanded::ElementString(QString::fromLatin1(c.code)));
        const QString header = QString::fromLatin1(c.methodHeader);
        ASSERT_GE(bits.size(), header.size());
        for (qsizetype i = 0; i < header.size(); ++i) {
            if (header[i] != u'X') {
                EXPECT_EQ(bits[i], header[i]) << "bit " << i << " of " << bits.toStdString();
            }
        }
        EXPECT_EQ(bits.size() % 12, 0);
    }
}

TEST(DataBarExpanded, DateAndWeightFields)
{
    const QString bits = ExpandedBitString(QStringLiteral("0198898765432106320201234515991231"));
    EXPECT_EQ(bits.mid(48, 20).toInt(nullptr, 2), 2 * 100000 + 12345);
    EXPECT_EQ(bits.mid(68, 16).toInt(nullptr, 2), 99 * 384 + 11 * 32 + 31);
    const QString undated = ExpandedBitString(QStringLiteral("01900123456789083103032767"));
    EXPECT_EQ(undated.mid(68, 16).toInt(nullptr, 2), 38400);
    // Four data characters and no padding for a lone GTIN.
    EXPECT_EQ(ExpandedBitString(QStringLiteral("0198898765432106")).size(), 48);
}

// zxing-cpp 1.4 reads every symbol here but the smallest (four data characters); zbarimg reads all.
TEST(DataBarExpanded, DecodesWithZxingAndZbar)
{
    for (const ElementStringCase& c : Cases) {
        const QString code = QString::fromLatin1(c.code);
        SCOPED_TRACE(c.code);
        const auto encoder = Encoded<TRssExpanded>(code);
        EXPECT_EQ(encoder->HumanReadableText, code);
        if (code != QStringLiteral("(01)98898765432106")) {
            const oracles::Decoded decoded =
                oracles::decodeRects(testing::DarkRectsOf(encoder->Bars), {Module, 3, 10}, {true, {}});
            EXPECT_TRUE(decoded.valid) << decoded.error.toStdString();
            EXPECT_EQ(decoded.format, QStringLiteral("DataBarExpanded"));
            EXPECT_EQ(decoded.text, code);
        }
        EXPECT_EQ(ZbarText(encoder->Bars, QStringLiteral("databar-expanded")), Unbracketed(code));
    }
}

// Where our choice of encodation is the one zint makes, the modules are zint's.
TEST(DataBarExpanded, EqualsZintForNumericData)
{
    for (const char* code : {"(01)98898765432106", "(01)98898765432106(10)12345A", "(01)90012345678908(3103)032766",
                             "(01)98898765432106(3202)012345(15)991231", "(90)A1B2C3(21)12345", "(10)abc"}) {
        SCOPED_TRACE(code);
        QString zintData = QString::fromLatin1(code);
        zintData.replace(QLatin1Char('('), QLatin1Char('[')).replace(QLatin1Char(')'), QLatin1Char(']'));
        const auto encoder = Encoded<TRssExpanded>(QString::fromLatin1(code));
        EXPECT_TRUE(oracles::sameModules(testing::ModuleRowsFor(encoder->Bars, Module),
                                         oracles::zintDump(QStringLiteral("DBAR_EXP"), zintData.toLatin1())));
    }
}

// zbarimg reads Expanded Stacked symbols of one and two rows only (zint's own as well).
TEST(DataBarExpanded, StackedDecodesInOneToFiveRows)
{
    struct StackedCase {
        const char* code;
        int rows;
    };
    for (const StackedCase& c : {StackedCase{"(10)12", 1}, StackedCase{"(10)ABC123", 2},
                                 StackedCase{"(01)98898765432106(3202)012345(15)991231", 2},
                                 StackedCase{"(01)98898765432106(10)ABCDEFGH(21)123", 3},
                                 StackedCase{"(01)98898765432106(10)ABCDEFGHIJ(21)12345", 4},
                                 StackedCase{"(90)ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", 5}}) {
        const QString code = QString::fromLatin1(c.code);
        SCOPED_TRACE(c.code);
        const auto encoder = Encoded<TRssExpandedStacked>(code);
        const double rowPitch = 0.34 + 3 * Module;
        EXPECT_NEAR(encoder->Bars.BarsSize().height(), c.rows * rowPitch - 3 * Module, 1e-5);
        const oracles::Decoded decoded =
            oracles::decodeRects(testing::DarkRectsOf(encoder->Bars), {Module, 3, 10}, {true, {}});
        EXPECT_TRUE(decoded.valid) << decoded.error.toStdString();
        EXPECT_EQ(decoded.text, code);
        if (c.rows <= 2) {
            EXPECT_EQ(ZbarText(encoder->Bars, QStringLiteral("databar-expanded-stacked")),
                      Unbracketed(code));
        }
    }
}

TEST(DataBarExpanded, RefusesWhatItCannotCarry)
{
    for (const char* code : {"(10)AB#C", "(10)A]B", "(01)98898765432107", "(10)\x7f", "(10)12[",
                             "(10)ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ"}) {
        auto encoder = std::make_unique<TRssExpanded>();
        encoder->SetCode(QString::fromLatin1(code));
        EXPECT_THROW(encoder->MakeBarcode(), EBarcodeError) << code;
    }
}

}  // namespace
}  // namespace barcode
