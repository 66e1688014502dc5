#include "BarsOracle.h"
#include "EncodedSymbol.h"
#include "SymbologyOracles.h"

#include "barcode/BarcodeError.h"
#include "barcode/CheckDigits.h"
#include "barcode/symbologies/DataBarExpanded.h"
#include "barcode/symbologies/DataBarExpandedBits.h"
#include "oracles/Zint.h"
#include "oracles/ZxingDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>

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
    // A last lone digit after letters, and an FNC1 after letters followed by fewer than four digits.
    {"(01)52667869819841(10)PT1Q7T9", "01XX"},
    {"(10)A1", "000XX"},
    {"(240)a(250)BI", "000XX"},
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
        // zbarimg stays in ISO/IEC 646 mode past an FNC1 (zxing-cpp and zint's modules agree with ours).
        if (code != QStringLiteral("(240)a(250)BI")) {
            EXPECT_EQ(ZbarText(encoder->Bars, QStringLiteral("databar-expanded")), Unbracketed(code));
        }
    }
}

oracles::Decoded ZxingRead(const TBars& bars)
{
    return oracles::decodeRects(testing::DarkRectsOf(bars), {Module, 3, 10}, {true, {}});
}

// A date whose month or day the compressed date field cannot count (month 00 or past 12, day past
// 31) goes into the general-purpose field, which carries it as typed; day 00, "no day", and every
// real date are compressed.
TEST(DataBarExpanded, DatesTheDateFieldCannotCarryTakeTheGeneralField)
{
    const struct {
        const char* code;
        bool compressed;
    } cases[] = {
        {"(01)90012345678908(3102)099999(11)200000", false},
        {"(01)90012345678908(3201)099999(11)000000", false},
        {"(01)90012345678908(3103)012345(17)991300", false},
        {"(01)90012345678908(3202)012345(15)990132", false},
        {"(01)90012345678908(3101)012345(13)999900", false},
        {"(01)90012345678908(3101)012345(11)991200", true},
        {"(01)90012345678908(3202)012345(17)000131", true},
        {"(01)90012345678908(3103)012345(15)991231", true},
    };
    for (const auto& c : cases) {
        const QString code = QString::fromLatin1(c.code);
        SCOPED_TRACE(c.code);
        const QString bits = ExpandedBitString(TRssExpanded::ElementString(code));
        EXPECT_EQ(bits.startsWith(QStringLiteral("00111")), c.compressed);
        const auto encoder = Encoded<TRssExpanded>(code);
        const oracles::Decoded decoded = ZxingRead(encoder->Bars);
        EXPECT_TRUE(decoded.valid) << decoded.error.toStdString();
        EXPECT_EQ(decoded.text, code);
        EXPECT_EQ(ZbarText(encoder->Bars, QStringLiteral("databar-expanded-date")), Unbracketed(code));
    }
}

// A field that ends in a lone digit where the last row would hold one symbol character: the row gets
// a further character of padding, so the digit is no longer among the last bits and is written
// paired with FNC1, which a reader takes for the end. Every length the field allows, after a GTIN and
// without one, after digits and after letters, reads back exactly in every row count.
TEST(DataBarExpanded, StackedLoneLastDigitReadsBack)
{
    const QString digits = QStringLiteral("123456789012345678901234567890");
    const struct {
        const char* head;
        int longest;  // digits the field holds after the head
    } fields[] = {{"(01)98898765432106(10)", 20}, {"(21)", 20}, {"(01)98898765432106(10)AB", 18}, {"(90)A", 29}};
    for (const auto& field : fields) {
        for (int n = 1; n <= field.longest; ++n) {
            const QString code = QString::fromLatin1(field.head) + digits.left(n);
            SCOPED_TRACE(code.toStdString());
            const auto encoder = Encoded<TRssExpandedStacked>(code);
            const oracles::Decoded decoded = ZxingRead(encoder->Bars);
            EXPECT_TRUE(decoded.valid) << decoded.error.toStdString();
            EXPECT_EQ(decoded.text, code);
        }
    }
}

// zint's rows end with the light guard module of an odd number of elements and its padding; our module
// rows end with the last dark module. Both are compared up to the last dark module, padded alike.
oracles::ModuleRows ToLastDarkModule(oracles::ModuleRows rows)
{
    for (std::string& row : rows) {
        row.erase(row.find_last_of('1') + 1);
        row.resize((row.size() + 3) / 4 * 4, '0');
    }
    return rows;
}

// Where our choice of encodation is the one zint makes, the modules are zint's.
TEST(DataBarExpanded, EqualsZint)
{
    for (const char* code : {"(01)98898765432106", "(01)98898765432106(10)12345A", "(01)90012345678908(3103)032766",
                             "(01)98898765432106(3202)012345(15)991231", "(90)A1B2C3(21)12345", "(10)abc",
                             "(01)52667869819841(10)PT1Q7T9", "(10)A1", "(240)a(250)BI"}) {
        SCOPED_TRACE(code);
        QString zintData = QString::fromLatin1(code);
        zintData.replace(QLatin1Char('('), QLatin1Char('[')).replace(QLatin1Char(')'), QLatin1Char(']'));
        const auto encoder = Encoded<TRssExpanded>(QString::fromLatin1(code));
        const oracles::ModuleRows zint = oracles::zintDump(QStringLiteral("DBAR_EXP"), zintData.toLatin1());
        EXPECT_TRUE(oracles::sameModules(testing::ModuleRowsFor(encoder->Bars, Module), ToLastDarkModule(zint)));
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

// Element strings of random identifiers whose data runs through every character class of the
// general-purpose field in runs of random length, so that each latch and FNC1 rule is met; some start
// with a GTIN and a weight or date for the compressed methods. "[" marks FNC1 after a variable field.
class RandomElementStrings {
public:
    explicit RandomElementStrings(unsigned seed)
        : m_random(seed)
    {
    }

    struct Generated {
        QString elementString;
        QByteArray zintData;  // the same in zint's bracketed form
    };

    Generated Next()
    {
        Generated g;
        const auto add = [&g](const QString& ai, const QString& data) {
            g.elementString += ai + data;
            g.zintData += "[" + ai.toLatin1() + "]" + data.toLatin1();
        };
        if (Pick(2) == 0)
            add(QStringLiteral("01"), Gtin());
        if (!g.elementString.isEmpty() && Pick(3) == 0)
            add(QString::fromLatin1(Pick(2) == 0 ? "3103" : "3202"), Digits(6));
        const int fields = 1 + Pick(3);
        for (int f = 0; f < fields; ++f) {
            const Field& field = Fields[Pick(std::size(Fields))];
            const bool variable = field.fixed == 0;
            add(QString::fromLatin1(field.ai), variable ? Data(1 + Pick(field.longest)) : Digits(field.fixed));
            if (variable && f + 1 < fields)
                g.elementString += u'[';
        }
        return g;
    }

private:
    struct Field {
        const char* ai;
        int fixed;    // digits of a fixed-length numeric field, 0 for a variable one
        int longest;  // characters of a variable field at most
    };
    static constexpr Field Fields[] = {{"10", 0, 20}, {"21", 0, 20}, {"22", 0, 20}, {"240", 0, 30}, {"250", 0, 30},
                                       {"400", 0, 30}, {"90", 0, 30}, {"91", 0, 30}, {"30", 0, 8}, {"11", 6, 0},
                                       {"17", 6, 0}, {"20", 2, 0}};

    int Pick(std::size_t count) { return static_cast<int>(m_random() % count); }

    QString Digits(int count)
    {
        QString digits;
        for (int i = 0; i < count; ++i)
            digits += QChar(u'0' + Pick(10));
        return digits;
    }

    QString Gtin()
    {
        const QString body = Digits(13);
        return body + QString::number(CheckDigitMod10(body));
    }

    // Runs of one class at a time: digits, capitals, the punctuation of alphanumeric mode, small letters and
    // the punctuation only ISO/IEC 646 mode holds (the GS1 character set without blank).
    QString Data(int length)
    {
        static const char* const classes[] = {"0123456789", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "*,-./",
                                              "abcdefghijklmnopqrstuvwxyz", "!\"%&'()+:;<=>?_"};
        QString data;
        while (data.size() < length) {
            const char* chars = classes[Pick(std::size(classes))];
            const int run = 1 + Pick(6);
            for (int i = 0; i < run && data.size() < length; ++i)
                data += QChar::fromLatin1(chars[Pick(std::strlen(chars))]);
        }
        return data;
    }

    std::mt19937 m_random;
};

// Every random element string that fits a symbol reads back exactly with zxing-wasm and has zint's
// modules. zbarimg reads them as Expanded and as Expanded Stacked of one or two rows (it reads no more
// rows) as long as no FNC1 separates fields and the symbol has at most ten finder patterns: its decoder
// stays in alphanumeric or ISO/IEC 646 mode after an FNC1 there instead of returning to numeric mode
// (7.2.5.5.2 a, 7.2.5.5.3 a), and reads no symbol of eleven finder patterns; zint's symbols of such
// data fare just the same.
constexpr int MaxZbarCodeblocks = 10;
TEST(DataBarExpanded, RandomElementStringsReadBack)
{
    RandomElementStrings strings(24724);
    QStringList pictures;
    QList<QByteArray> expected;
    QStringList zbarPictures;
    QList<QByteArray> zbarExpected;
    while (pictures.size() < 520) {
        const RandomElementStrings::Generated generated = strings.Next();
        const QString& d = generated.elementString;
        auto encoder = std::make_unique<TRssExpanded>();
        encoder->BarWidth = Module;
        encoder->BarHeight = 0.34;
        encoder->SetCode(d);
        try {
            encoder->MakeBarcode();
        } catch (const EBarcodeError&) {
            // Only more data than a symbol holds is refused: 28 characters fit in any mode.
            ASSERT_GT(d.size(), 28) << d.toStdString();
            continue;
        }
        QByteArray content = d.toLatin1();
        content.replace('[', '\x1d');
        EXPECT_TRUE(oracles::sameModules(testing::ModuleRowsFor(encoder->Bars, Module),
                                         ToLastDarkModule(oracles::zintDump(QStringLiteral("DBAR_EXP"),
                                                                            generated.zintData,
                                                                            {QStringLiteral("--gs1nocheck")}))))
            << d.toStdString();
        const QString name = QStringLiteral("databar-expanded-random-%1").arg(pictures.size());
        pictures << testing::WritePng(encoder->Bars, Module, name);
        expected << content;
        if (d.contains(u'[') || encoder->Bars.BarsSize().width() > MaxZbarCodeblocks * 49 * Module)
            continue;
        zbarPictures << pictures.back();
        zbarExpected << content;
        const auto stacked = Encoded<TRssExpandedStacked>(d);
        if (stacked->Bars.BarsSize().height() < 2 * (0.34 + 3 * Module)) {
            zbarPictures << testing::WritePng(stacked->Bars, Module, name + QStringLiteral("-stacked"));
            zbarExpected << content;
        }
    }
    const QList<QByteArray> zxing = testing::ZxingWasmReadAll(QStringLiteral("DataBarExpanded"), pictures);
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(zxing[i], expected[i]) << "zxing-wasm, " << pictures[i].toStdString();
    ASSERT_GT(zbarPictures.size(), 250);
    const QList<QByteArray> zbar = testing::ZbarReadAll(zbarPictures);
    for (qsizetype i = 0; i < zbarExpected.size(); ++i)
        EXPECT_EQ(zbar[i], zbarExpected[i]) << "zbarimg, " << zbarPictures[i].toStdString();
}

// The symbol's size reaches from its light left guard module to the end of its right guard, which
// ends light after an odd number of elements: 59 elements, 134 modules, as zint draws it.
TEST(DataBarExpanded, SizeHoldsBothGuards)
{
    EXPECT_NEAR(Encoded<TRssExpanded>(QStringLiteral("(01)98898765432106"))->Bars.BarsSize().width(), 134 * Module,
                1e-6);
    // One row of two codeblocks: 2 + 2 x 49 + 2 modules.
    EXPECT_NEAR(Encoded<TRssExpandedStacked>(QStringLiteral("(10)12"))->Bars.BarsSize().width(), 102 * Module, 1e-6);
}

// Rows, their reading direction and position, the separators and the padding that keeps a last row
// from holding a single symbol character, module for module as zint draws them: two to five rows,
// last rows of every codeblock count, odd and even.
TEST(DataBarExpanded, StackedEqualsZint)
{
    for (const char* code : {"(01)98898765432106", "(10)12", "(10)ABC123", "(10)ABCDEFGHIJKLMNOP",
                             "(01)98898765432106(10)ABCDEFGH(21)123", "(01)98898765432106(10)ABCDEFGHIJ(21)12345",
                             "(90)ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", "(90)ABCDEFGHIJKLMNOPQRSTUVW",
                             "(10)ABCDEFGHIJKL", "(90)ABCDEFGHIJKLMNOPQRSTUVWXYZ01", "(21)abcdefghijklmnop"}) {
        SCOPED_TRACE(code);
        QString zintData = QString::fromLatin1(code);
        zintData.replace(QLatin1Char('('), QLatin1Char('[')).replace(QLatin1Char(')'), QLatin1Char(']'));
        const auto encoder = Encoded<TRssExpandedStacked>(QString::fromLatin1(code), Module);
        EXPECT_TRUE(oracles::sameModules(testing::ModuleRowsFor(encoder->Bars, Module, TModuleLayout::Rows),
                                         oracles::zintDump(QStringLiteral("DBAR_EXPSTK"), zintData.toLatin1())));
    }
}

// The separators of random symbols of up to six rows, module for module as zint draws them: over
// every finder pattern of the sequences, in rows read either way, the light modules of the finder
// alternate from a dark separator module after each dark row module, with no shifted module as
// DataBar Stacked Omnidirectional has over its finder value 3 (ISO/IEC 24724:2011 5.3.2.2).
TEST(DataBarExpanded, StackedRandomElementStringsEqualZint)
{
    RandomElementStrings strings(5322);
    int compared = 0;
    int separators = 0;
    while (compared < 150) {
        const RandomElementStrings::Generated generated = strings.Next();
        auto encoder = std::make_unique<TRssExpandedStacked>();
        encoder->BarWidth = Module;
        encoder->BarHeight = 0.34;
        encoder->SetCode(generated.elementString);
        try {
            encoder->MakeBarcode();
        } catch (const EBarcodeError&) {
            continue;
        }
        const oracles::ModuleRows ours = testing::ModuleRowsFor(encoder->Bars, Module, TModuleLayout::Rows);
        EXPECT_TRUE(oracles::sameModules(ours, oracles::zintDump(QStringLiteral("DBAR_EXPSTK"), generated.zintData,
                                                                 {QStringLiteral("--gs1nocheck")})))
            << generated.elementString.toStdString();
        separators += static_cast<int>(ours.size() / 4) * 3;
        ++compared;
    }
    EXPECT_GT(separators, 600);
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
