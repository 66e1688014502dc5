#include "BarsOracle.h"
#include "SymbologyOracles.h"
#include "barcode/BarcodeError.h"
#include "barcode/symbologies/Pdf417.h"
#include "barcode/symbologies/Pdf417Tables.h"

#include "oracles/Tool.h"
#include "oracles/Zint.h"
#include "oracles/ZxingDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <set>

namespace barcode {
namespace {

constexpr double Module = 0.01;
constexpr double RowModules = 3;

std::vector<int> Widths(pdf417::TWidths pattern)
{
    std::vector<int> widths;
    for (const char digit : std::to_string(pattern))
        widths.push_back(digit - '0');
    return widths;
}

int ModuleCount(pdf417::TWidths pattern)
{
    int sum = 0;
    for (const int w : Widths(pattern))
        sum += w;
    return sum;
}

QString Latin1(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes);
}

struct Symbol {
    std::unique_ptr<TPDF417> encoder = std::make_unique<TPDF417>();

    Symbol(const QString& text, int level, int columns, bool truncated = false, bool micro = false)
    {
        encoder->Pdf417ErrorCorrectionLevel = static_cast<TPdf417ErrorCorrection>(level);
        encoder->Pdf417Columns = columns;
        encoder->Pdf417Truncated = truncated;
        encoder->PDF417Micro = micro;
        encoder->BarWidth = Module;
        encoder->SetCode(text);
        encoder->BarHeight = 1;  // set again once the row count is known
        encoder->MakeBarcode();
        encoder->BarHeight = encoder->Pdf417Rows() * RowModules * Module;
        encoder->MakeBarcode();
    }

    oracles::Decoded Decode() const
    {
        const oracles::RasterOptions raster{Module, 2, 4};
        return oracles::decodeRects(testing::DarkRectsOf(encoder->Bars), raster, {true, QStringLiteral("PDF417")});
    }

    oracles::ModuleRows Modules() const
    {
        return testing::ModuleRowsFor(encoder->Bars, Module, TModuleLayout::Rows);
    }
};

std::vector<int> Values(const char* text)
{
    std::vector<int> values;
    for (const char* p = text; *p; ++p)
        values.push_back(static_cast<unsigned char>(*p));
    return values;
}

TEST(Pdf417Tables, SymbolCharactersAreTheStandardsClusters)
{
    for (const int cluster : {0, 3, 6}) {
        std::set<pdf417::TWidths> seen;
        for (int codeword = 0; codeword < 929; ++codeword) {
            const pdf417::TWidths pattern = pdf417::SymbolCharacter(cluster, codeword);
            const std::vector<int> w = Widths(pattern);
            ASSERT_EQ(w.size(), 8u) << codeword;
            EXPECT_EQ(ModuleCount(pattern), 17) << codeword;
            for (const int width : w)
                EXPECT_TRUE(width >= 1 && width <= 6) << codeword;
            // The cluster number of a symbol character: (b1 - b2 + b3 - b4 + 9) mod 9 over its bars.
            EXPECT_EQ((w[0] - w[2] + w[4] - w[6] + 9) % 9, cluster) << codeword;
            seen.insert(pattern);
        }
        EXPECT_EQ(seen.size(), 929u);
    }
    EXPECT_EQ(ModuleCount(pdf417::StartPattern), 17);
    EXPECT_EQ(ModuleCount(pdf417::StopPattern), 18);
    EXPECT_THROW(pdf417::SymbolCharacter(1, 0), std::out_of_range);
    EXPECT_THROW(pdf417::SymbolCharacter(0, 929), std::out_of_range);
}

TEST(Pdf417Tables, MicroRowAddressPatternsAndVariants)
{
    std::set<pdf417::TWidths> side;
    std::set<pdf417::TWidths> centre;
    for (int number = 1; number <= 52; ++number) {
        for (const pdf417::TWidths pattern : {pdf417::SideRowAddress(number), pdf417::CentreRowAddress(number)}) {
            EXPECT_EQ(Widths(pattern).size(), 6u) << number;
            EXPECT_EQ(ModuleCount(pattern), 10) << number;
        }
        side.insert(pdf417::SideRowAddress(number));
        centre.insert(pdf417::CentreRowAddress(number));
    }
    EXPECT_EQ(side.size(), 52u);
    EXPECT_EQ(centre.size(), 52u);

    // By column count, the sizes grow in rows and data capacity; capacities as the standard lists them.
    const std::vector<int> capacities = {4,  7,  10, 12, 16, 20, 8,  13, 19, 24, 29, 33, 37, 6,  10, 14, 18,
                                         24, 34, 46, 58, 70, 82, 8,  12, 18, 24, 30, 39, 54, 72, 90, 108, 126};
    for (int number = 1; number <= pdf417::MicroVariantCount; ++number) {
        const pdf417::TMicroVariant& v = pdf417::MicroVariant(number);
        EXPECT_EQ(v.Columns * v.Rows - v.CheckWords, capacities[static_cast<std::size_t>(number - 1)]) << number;
        for (const int rap : {v.LeftRap, v.RightRap})
            EXPECT_TRUE(rap >= 1 && rap <= 52) << number;
        EXPECT_TRUE(v.Columns < 3 ? v.CentreRap == 0 : v.CentreRap >= 1 && v.CentreRap <= 52) << number;
        EXPECT_TRUE(v.Cluster == 0 || v.Cluster == 3 || v.Cluster == 6) << number;
        if (number > 1 && pdf417::MicroVariant(number - 1).Columns == v.Columns) {
            EXPECT_GT(v.Rows, pdf417::MicroVariant(number - 1).Rows) << number;
        }
    }
}

// Text first needs no latch in PDF417 (it begins in text compaction's Alpha sub-mode); MicroPDF417
// latches into its first compaction.
TEST(Pdf417, CompactionTakesTheFewestCodewords)
{
    using pdf417::TDataStart;
    const struct {
        std::vector<int> values;
        TDataStart start;
        std::vector<int> codewords;
    } cases[] = {
        // A lone high byte: the byte shift of text compaction, or in MicroPDF417 the byte latch.
        {{200}, TDataStart::InText, {913, 200}},
        {{200}, TDataStart::Latched, {901, 200}},
        {Values("AB\xc8"), TDataStart::InText, {1, 913, 200}},
        {Values("AB"), TDataStart::Latched, {900, 1}},
        // Three digits and a byte: Mixed and the byte shift (4 codewords), not numeric compaction (5).
        {Values("123\x1d"), TDataStart::InText, {28 * 30 + 1, 2 * 30 + 3, 913, 29}},
        // Lower case after a latch (27); an odd value is paired with 29.
        {Values("Ab"), TDataStart::InText, {0 * 30 + 27, 1 * 30 + 29}},
        // A line end in lower case: two punctuation shifts, and the letters after it stay in Lower.
        {Values("abc\r\ndefg"), TDataStart::InText, {27 * 30 + 0, 1 * 30 + 2, 29 * 30 + 11, 29 * 30 + 15, 3 * 30 + 4, 5 * 30 + 6}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TPDF417::DataCodewords(c.values, c.start), c.codewords);

    // Six bytes: 924 and five codewords; seven: 901, five codewords and the seventh byte.
    for (const int length : {6, 7}) {
        std::vector<int> bytes;
        for (int i = 0; i < length; ++i)
            bytes.push_back(200 + i);
        std::uint64_t number = 0;
        for (int i = 0; i < 6; ++i)
            number = number * 256 + static_cast<std::uint64_t>(bytes[static_cast<std::size_t>(i)]);
        std::vector<int> group(5);
        for (int j = 4; j >= 0; --j) {
            group[static_cast<std::size_t>(j)] = static_cast<int>(number % 900);
            number /= 900;
        }
        std::vector<int> expected{length == 6 ? 924 : 901};
        expected.insert(expected.end(), group.begin(), group.end());
        if (length == 7)
            expected.push_back(206);
        EXPECT_EQ(TPDF417::DataCodewords(bytes), expected) << length;
    }

    // 45 digits: 902, 15 codewords for the first 44 and one for "1" + the last digit (10).
    const std::vector<int> numeric = TPDF417::DataCodewords(std::vector<int>(45, '0'));
    ASSERT_EQ(numeric.size(), 17u);
    EXPECT_EQ(numeric.front(), 902);
    EXPECT_EQ(numeric.back(), 10);
    // A group of k digits behind its 1 is a number of k + 1 digits: floor(k / log10(900)) + 1 codewords.
    for (int digits = 1; digits <= 44; ++digits)
        EXPECT_EQ(pdf417::NumericGroupCodewords(digits), static_cast<int>(std::floor(digits / std::log10(900.0))) + 1)
            << digits;
}

// Numeric compaction only where it saves codewords: between small letters, 13 digits cost the same
// either way (11 codewords) and 14 are one codeword shorter in numeric compaction. Each return to
// text compaction after it starts in Alpha again, which the choice counts as well.
TEST(Pdf417, NumericCompactionOnlyWhereItSaves)
{
    const auto codewords = [](int digits) {
        std::string text = "abc" + std::string(static_cast<std::size_t>(digits), '7') + "def";
        return TPDF417::DataCodewords(Values(text.c_str()));
    };
    for (const int digits : {3, 8, 12, 13}) {
        const std::vector<int> text = codewords(digits);
        EXPECT_EQ(std::count(text.begin(), text.end(), 902), 0) << digits;
        EXPECT_EQ(text.size(), static_cast<std::size_t>((digits + 9 + 1) / 2)) << digits;
    }
    for (const int digits : {14, 16, 44, 100}) {
        const std::vector<int> mixed = codewords(digits);
        EXPECT_EQ(std::count(mixed.begin(), mixed.end(), 902), 1) << digits;
        EXPECT_LT(mixed.size(), static_cast<std::size_t>((digits + 9 + 1) / 2)) << digits;
    }
    // Eight digits between letters, thirty times: 421 text values, 211 codewords.
    std::string repeated;
    for (int i = 0; i < 30; ++i)
        repeated += "ab12345678cd";
    EXPECT_EQ(TPDF417::DataCodewords(Values(repeated.c_str())).size(), 211u);
}

// Digits among letters fit the symbol the standard's capacities give: "ab12345678cd" 59 times (708
// characters, 414 data codewords) at level 8, which leaves 415 for data, in no more rows than zint's
// symbol of as many columns (32).
TEST(Pdf417, MixedTextFitsAtTheHighestLevel)
{
    QString text;
    for (int i = 0; i < 59; ++i)
        text += QStringLiteral("ab12345678cd");
    EXPECT_EQ(TPDF417::DataCodewords(Values(text.toLatin1().constData())).size(), 414u);
    const oracles::ModuleRows zint = oracles::zintDump(QStringLiteral("55"), text.toLatin1(), {QStringLiteral("--secure=8")});
    ASSERT_FALSE(zint.empty());
    // A row: start (17 modules), left indicator, the data columns, right indicator, stop (18).
    const auto columns = static_cast<int>((zint.front().rfind('1') + 1 - 17 - 17 - 17 - 18) / 17);
    const Symbol symbol(text, 8, columns);
    EXPECT_EQ(symbol.encoder->Columns(), columns);
    EXPECT_LE(symbol.encoder->Pdf417Rows(), static_cast<int>(zint.size()));
    EXPECT_EQ(symbol.Decode().text, text);
}

TEST(Pdf417, ShortDataGiveThreeRowsAndColumnsAreCappedAt30)
{
    const Symbol small(QStringLiteral("A"), 0, 2);
    EXPECT_EQ(small.encoder->Pdf417Rows(), 3);
    const Symbol wide(QString(200, QChar(u'x')), 0, 31);
    EXPECT_EQ(wide.encoder->Columns(), 30);
    EXPECT_EQ(wide.Decode().text, QString(200, QChar(u'x')));
}

// ISO/IEC 15438 Annex: at level 0 a symbol holds 1850 text characters (925 codewords with the length
// descriptor and the two check codewords make 928).
TEST(Pdf417, LevelZeroHoldsTheStandardsTextCapacity)
{
    for (const int length : {1849, 1850}) {
        const Symbol symbol(QString(length, QLatin1Char('A')), 0, 0);
        EXPECT_EQ(symbol.encoder->CodeWords().size(), 928u) << length;
        const oracles::Decoded decoded = symbol.Decode();
        EXPECT_TRUE(decoded.valid) << length << ": " << decoded.error.toStdString();
        EXPECT_EQ(decoded.text, QString(length, QLatin1Char('A')));
    }
    TPDF417 encoder;
    encoder.Pdf417ErrorCorrectionLevel = p417eLevel0;
    EXPECT_FALSE(encoder.IsCodeValid(QString(1851, QLatin1Char('A'))));
}

// Rows and the compaction type are settings of the encoder as well; the next encoding sets the rows.
TEST(Pdf417, RowsAndCompactionTypeAreSettings)
{
    TPDF417 encoder;
    EXPECT_EQ(encoder.Pdf417CompactionType, p417cAuto);
    encoder.Pdf417CompactionType = p417cNumeric;
    encoder.SetPdf417Rows(12);
    EXPECT_EQ(encoder.Pdf417Rows(), 12);
    encoder.SetCode(QStringLiteral("abc"));
    encoder.MakeBarcode();
    TPDF417 fresh;
    fresh.SetCode(QStringLiteral("abc"));
    fresh.MakeBarcode();
    EXPECT_EQ(encoder.Pdf417Rows(), fresh.Pdf417Rows());
}

TEST(Pdf417, CharactersAbove255AreInvalid)
{
    TPDF417 encoder;
    EXPECT_FALSE(encoder.IsCodeValid(QStringLiteral("ab\u20ac")));
    encoder.SetCode(QStringLiteral("ab\u20ac"));
    EXPECT_THROW(encoder.MakeBarcode(), EBarcodeError);
    EXPECT_TRUE(encoder.IsCodeValid(QStringLiteral("ab\u00e9")));
}

// Numeric blocks followed by a single byte, in every position, read back by zxing-cpp as PDF417 and by
// zxing-wasm as MicroPDF417; among them the message headers of ISO/IEC 15434 ("[)>" RS "01" GS ...).
TEST(Pdf417, SingleByteAfterDigitsDecodes)
{
    const QByteArray texts[] = {"123\x1d", "123\x1d" "1", "[)>\x1e" "01\x1d" "12345678\x1d", "12345678\xe9",
                                "12345678\xe9" "abc", "ABC 123456789012\x80", "\x80", "9\x80" "9", "123\x1d" "ABCDEF"};
    QStringList pictures;
    QList<QByteArray> expected;
    for (const QByteArray& bytes : texts) {
        for (const int columns : {0, 2}) {
            SCOPED_TRACE(bytes.toHex().toStdString() + " columns " + std::to_string(columns));
            const Symbol symbol(Latin1(bytes), 2, columns);
            const oracles::Decoded decoded = symbol.Decode();
            EXPECT_TRUE(decoded.valid) << decoded.error.toStdString();
            EXPECT_EQ(decoded.bytes, bytes);
            const Symbol micro(Latin1(bytes), 0, columns, false, true);
            pictures << testing::WritePng(micro.encoder->Bars, Module,
                                          QStringLiteral("micropdf417-byte-%1").arg(pictures.size()));
            expected << bytes;
        }
    }
    EXPECT_EQ(testing::ZxingWasmReadAll(QStringLiteral("MicroPDF417"), pictures), expected);
}

void CheckRoundTrip(const QByteArray& bytes, int level, int columns, std::set<int>& used)
{
    const Symbol symbol(Latin1(bytes), level, columns);
    EXPECT_EQ(symbol.encoder->Columns(), columns);
    used.insert(symbol.encoder->CodeWords().begin(), symbol.encoder->CodeWords().end());
    const oracles::Decoded decoded = symbol.Decode();
    EXPECT_TRUE(decoded.valid) << level << " " << columns << " " << decoded.error.toStdString();
    EXPECT_EQ(decoded.bytes, bytes) << level << " " << columns;
}

// Whether the data fit a symbol of the columns asked for, without widening it.
bool FitsColumns(const QByteArray& bytes, int level, int columns)
{
    TPDF417 probe;
    probe.Pdf417ErrorCorrectionLevel = static_cast<TPdf417ErrorCorrection>(level);
    probe.Pdf417Columns = columns;
    probe.SetCode(Latin1(bytes));
    try {
        probe.MakeBarcode();
    } catch (const EBarcodeError&) {
        return false;
    }
    return probe.Columns() == columns;
}

// Random bytes at every level and several widths: every codeword value appears in the symbols, and
// zxing-cpp reads each symbol back exactly. Data too long for a shape are cut until they fit; a shape
// whose check codewords alone exceed 90 rows is widened until they fit.
TEST(Pdf417, RandomBytesAtEveryLevelDecode)
{
    std::mt19937 random(417);
    std::set<int> used;
    for (int level = 0; level <= 8; ++level) {
        for (const int columns : {1, 2, 10, 30}) {
            const int checks = 1 << (level + 1);
            const int room = std::min(928, 90 * columns) - 1 - checks;
            if (room < 1) {
                const Symbol widened(QStringLiteral("A"), level, columns);
                EXPECT_GT(widened.encoder->Columns(), columns) << level << " " << columns;
                EXPECT_LE(widened.encoder->Pdf417Rows(), 90) << level << " " << columns;
                EXPECT_EQ(widened.Decode().text, QStringLiteral("A")) << level << " " << columns;
                continue;
            }
            QByteArray bytes;
            for (int i = 0; i < room * 6 / 5; ++i)
                bytes.append(static_cast<char>(random() % 255 + 1));
            while (!FitsColumns(bytes, level, columns))
                bytes.chop(std::max<qsizetype>(1, bytes.size() / 20));
            CheckRoundTrip(bytes, level, columns, used);
        }
    }
    // Values 900..928 come only from latches and check codewords: more level-8 symbols until all are seen.
    for (int extra = 0; extra < 10 && used.size() < 929; ++extra) {
        QByteArray bytes;
        for (int i = 0; i < 300; ++i)
            bytes.append(static_cast<char>(random() % 255 + 1));
        CheckRoundTrip(bytes, 8, 10, used);
    }
    for (int codeword = 0; codeword < 929; ++codeword)
        EXPECT_TRUE(used.count(codeword)) << codeword;
}

TEST(Pdf417, TruncatedSymbolsDecode)
{
    const QString text = QStringLiteral("Truncated PDF417 \u00e9\u00ff 1234567890123456");
    for (const auto& [level, columns] : std::vector<std::pair<int, int>>{{0, 1}, {2, 3}, {4, 6}, {5, 12}}) {
        const Symbol symbol(text, level, columns, true);
        // Each row ends on the one-module bar right after its last data codeword.
        const oracles::ModuleRows rows = symbol.Modules();
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.front().size(), static_cast<std::size_t>(17 * (columns + 2) + 1));
        const oracles::Decoded decoded = symbol.Decode();
        EXPECT_EQ(decoded.bytes, text.toLatin1()) << level << " " << columns << " " << decoded.error.toStdString();
    }
}

TEST(Pdf417, LimitsCountTheWholeSymbol)
{
    TPDF417 probe;
    probe.Pdf417ErrorCorrectionLevel = p417eLevel0;
    // 925 text codewords + descriptor + 2 check codewords = 928: the largest symbol.
    EXPECT_TRUE(probe.IsCodeValid(QString(1850, QChar(u'A'))));
    EXPECT_FALSE(probe.IsCodeValid(QString(1851, QChar(u'A'))));
    // One column cannot go beyond 90 rows (no row indicator 930): data that need more get as many
    // columns more as the rows need, and the largest symbol stays the limit.
    probe.Pdf417Columns = 1;
    const Symbol tallest(QString(172, QChar(u'A')), 0, 1);
    EXPECT_EQ(tallest.encoder->Columns(), 1);
    EXPECT_LE(tallest.encoder->Pdf417Rows(), 90);
    EXPECT_EQ(tallest.Decode().text, QString(172, QChar(u'A')));
    for (const auto& [count, columns] : {std::pair{175, 2}, {180, 2}, {400, 3}, {1850, 16}}) {
        const QString text(count, QChar(u'A'));
        EXPECT_TRUE(probe.IsCodeValid(text)) << count;
        const Symbol widened(text, 0, 1);
        EXPECT_EQ(widened.encoder->Columns(), columns) << count;
        EXPECT_LE(widened.encoder->Pdf417Rows(), 90) << count;
        EXPECT_EQ(widened.Decode().text, text) << count;
    }
    EXPECT_FALSE(probe.IsCodeValid(QString(1851, QChar(u'A'))));
}

}  // namespace
}  // namespace barcode

namespace barcode {
namespace {

// The longest text of the kind that fits a MicroPDF417 size and not the next smaller one with the
// same columns: digits (numeric compaction) or capital letters (text compaction).
QString DataFor(int number, bool digits)
{
    const auto capacity = [](const pdf417::TMicroVariant& v) { return v.Columns * v.Rows - v.CheckWords; };
    const pdf417::TMicroVariant& v = pdf417::MicroVariant(number);
    const bool first = number == 1 || pdf417::MicroVariant(number - 1).Columns != v.Columns;
    const int smaller = first ? 0 : capacity(pdf417::MicroVariant(number - 1));
    QString text;
    QString best;
    for (int length = 1; length < 400; ++length) {
        text += digits ? QChar(u'0' + (length * 7 + length / 9) % 10) : QChar(u'A' + length % 26);
        const auto count = static_cast<int>(
            TPDF417::DataCodewords(Values(text.toLatin1().constData()), pdf417::TDataStart::Latched).size());
        if (count > smaller && count <= capacity(v))
            best = text;
    }
    return best;
}

// Where scripts/install-deps puts zxing-wasm, and our script that runs it.
constexpr const char* ZxingWasmDir = "/opt/torvane/zxing-wasm";
constexpr const char* ZxingWasmScript = TORVANE_TEST_DATA "/zxing-wasm-read.mjs";

// zint writes digit runs shorter than 13 in text compaction, an equally valid choice; the digit
// texts are therefore kept to 13 digits or more, capital letters fill the smaller sizes.
TEST(MicroPdf417, EveryVariantMatchesZintAndDecodes)
{
    QStringList arguments{QString::fromUtf8(ZxingWasmScript), QString::fromUtf8(ZxingWasmDir), QStringLiteral("MicroPDF417")};
    QList<QByteArray> expected;
    for (int number = 1; number <= pdf417::MicroVariantCount; ++number) {
        const pdf417::TMicroVariant& v = pdf417::MicroVariant(number);
        QString digits = DataFor(number, true);
        if (digits.size() < 13)
            digits = DataFor(number, false);
        ASSERT_FALSE(digits.isEmpty()) << number;
        const Symbol symbol(digits, 0, v.Columns, false, true);
        EXPECT_EQ(symbol.encoder->MicroVariantNumber(), number);
        const oracles::ModuleRows zint = oracles::zintDump(QStringLiteral("84"), digits.toLatin1(),
                                                           {QStringLiteral("--cols=%1").arg(v.Columns)});
        EXPECT_TRUE(oracles::sameModules(symbol.Modules(), zint)) << "variant " << number << " " << digits.toStdString();
        arguments << testing::WritePng(symbol.encoder->Bars, Module, QStringLiteral("micropdf417-%1").arg(number));
        expected << QByteArray("MicroPDF417 ") + digits.toLatin1().toHex();
    }
    // Mixed data in all three compactions, with automatic and requested columns.
    const QString mixed[] = {QString::fromLatin1("Micro \xe9\xff\x01 123456789012345 abc;DEF"),
                             QString::fromLatin1("\x80\x81\x82\x83\x84\x85\x86 x"), QStringLiteral("a")};
    for (int i = 0; i < 3; ++i) {
        const Symbol symbol(mixed[i], 0, i, false, true);
        arguments << testing::WritePng(symbol.encoder->Bars, Module, QStringLiteral("micropdf417-mixed-%1").arg(i));
        expected << QByteArray("MicroPDF417 ") + mixed[i].toLatin1().toHex();
    }
    // The second reader: zxing-wasm under node, all images in one run.
    const oracles::ToolResult read = oracles::runTool(QStringLiteral("node"), arguments);
    ASSERT_TRUE(read.ok()) << read.err.toStdString();
    const QList<QByteArray> lines = read.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), expected.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], expected[i]) << "image " << i + 1;
}

}  // namespace
}  // namespace barcode

namespace barcode {
namespace {

QString RandomText(std::mt19937& random)
{
    QString text;
    const int length = static_cast<int>(random() % 300);
    for (int i = 0; i < length; ++i) {
        const unsigned pick = random() % 10;
        text += QChar(static_cast<char16_t>(pick < 6 ? 1 + random() % 127 : pick < 9 ? random() % 256 : random() % 0x9FFF));
    }
    return text;
}

// Runs of the kinds compaction chooses between: digits of every length up to two numeric groups,
// capitals, small letters, spaces and punctuation of either punctuation sub-mode, line ends, control
// characters and bytes above 127.
QByteArray RandomMixedText(std::mt19937& random, int length)
{
    static const char* const kinds[] = {"0123456789", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz",
                                        " ,.:-/$*#&+%=^", ";<>@[\\]_`~!\"|(){}?'", "\r\n"};
    QByteArray text;
    while (text.size() < length) {
        const unsigned kind = random() % 8;
        const int run = kind == 0 ? 1 + static_cast<int>(random() % 90) : 1 + static_cast<int>(random() % 9);
        for (int i = 0; i < run && text.size() < length; ++i) {
            if (kind == 5 && random() % 2 == 0) {
                text += random() % 2 == 0 ? "\r\n" : "\n";
            } else if (kind >= 6) {
                text += static_cast<char>(kind == 6 ? 1 + random() % 31 : 127 + random() % 129);
            } else {
                const char* chars = kinds[kind];
                text += chars[random() % std::strlen(chars)];
            }
        }
    }
    return text.left(length);
}

// Random texts of every kind read back exactly, PDF417 with zxing-cpp and MicroPDF417 with
// zxing-wasm, and never take more rows than zint's symbols of the same data, columns and level.
TEST(Pdf417, RandomMixedTextsReadBackAndAreNeverTallerThanZints)
{
    std::mt19937 random(15438);
    QStringList pictures;
    QList<QByteArray> expected;
    for (int i = 0; i < 240; ++i) {
        const bool micro = i % 2 == 1;
        const int level = micro ? 0 : static_cast<int>(random() % 6);
        QByteArray bytes = RandomMixedText(random, 1 + static_cast<int>(random() % (micro ? 160 : 700)));
        TPDF417 probe;
        probe.PDF417Micro = micro;
        probe.Pdf417ErrorCorrectionLevel = static_cast<TPdf417ErrorCorrection>(level);
        while (!probe.IsCodeValid(Latin1(bytes)))
            bytes.chop(std::max<qsizetype>(1, bytes.size() / 10));
        SCOPED_TRACE(bytes.toHex().toStdString());
        const Symbol symbol(Latin1(bytes), level, 0, false, micro);
        const int columns = symbol.encoder->Columns();
        QStringList zintOptions{QStringLiteral("--binary"), QStringLiteral("--cols=%1").arg(columns)};
        if (!micro)
            zintOptions << QStringLiteral("--secure=%1").arg(level);
        const oracles::ModuleRows zint = oracles::zintDump(micro ? QStringLiteral("84") : QStringLiteral("55"), bytes, zintOptions);
        // zint widens a symbol whose columns cannot hold its data: then it needs more codewords.
        ASSERT_FALSE(zint.empty());
        const std::size_t zintWidth = zint.front().rfind('1') + 1;
        const std::size_t width = symbol.Modules().front().size();
        if (zintWidth == width)
            EXPECT_LE(symbol.encoder->Pdf417Rows(), static_cast<int>(zint.size())) << "columns " << columns;
        else
            EXPECT_GT(zintWidth, width) << "columns " << columns;
        if (micro) {
            pictures << testing::WritePng(symbol.encoder->Bars, Module, QStringLiteral("micropdf417-random-%1").arg(i));
            expected << bytes;
            continue;
        }
        const oracles::Decoded decoded = symbol.Decode();
        EXPECT_TRUE(decoded.valid) << decoded.error.toStdString();
        EXPECT_EQ(decoded.bytes, bytes);
    }
    const QList<QByteArray> read = testing::ZxingWasmReadAll(QStringLiteral("MicroPDF417"), pictures);
    for (qsizetype i = 0; i < pictures.size(); ++i)
        EXPECT_EQ(read[i], expected[i]) << pictures[i].toStdString();
}

// Any text either encodes or is refused with EBarcodeError; the input check says which.
TEST(Pdf417, RandomTextsEncodeOrAreRefused)
{
    std::mt19937 random(7);
    for (int i = 0; i < 300; ++i) {
        TPDF417 encoder;
        encoder.PDF417Micro = i % 2 == 1;
        encoder.Pdf417Columns = static_cast<int>(random() % 34) - 1;
        encoder.Pdf417ErrorCorrectionLevel = static_cast<TPdf417ErrorCorrection>(random() % 9);
        const QString text = RandomText(random);
        encoder.SetCode(text);
        const bool valid = encoder.IsCodeValid(text);
        if (valid)
            EXPECT_NO_THROW(encoder.MakeBarcode());
        else
            EXPECT_ANY_THROW(encoder.MakeBarcode());
    }
}

}  // namespace
}  // namespace barcode
