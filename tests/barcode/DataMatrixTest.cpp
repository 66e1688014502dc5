#include "BarsOracle.h"
#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"
#include "barcode/symbologies/DataMatrix.h"
#include "barcode/symbologies/DataMatrixShortest.h"

#include "oracles/Zint.h"
#include "oracles/ZxingDecoder.h"

#include <QMetaEnum>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace barcode {
namespace {

using namespace datamatrix;

constexpr double Module = 0.01;

oracles::Decoded Decode(const TAbstractBarcode& encoder)
{
    return oracles::decodeRects(testing::DarkRectsOf(encoder.Bars), {Module, 3, 4},
                                {false, QStringLiteral("DataMatrix")});
}

struct Symbol {
    std::unique_ptr<TDataMatrix> encoder = std::make_unique<TDataMatrix>();

    explicit Symbol(const QString& text, TDataMatrixFormat format = dmtxfAuto, bool forceSquare = true)
    {
        encoder->DataMatrixFormat = format;
        encoder->ForceSquare = forceSquare;
        encoder->BarWidth = Module;
        encoder->SetCode(text);
        encoder->MakeBarcode();
    }

    const TSymbolSize& Size() const { return Sizes[static_cast<std::size_t>(encoder->SizeIndex())]; }
};

// Expects the symbol to decode to exactly the text's bytes.
void ExpectDecodes(const Symbol& symbol, const QString& text)
{
    const oracles::Decoded decoded = Decode(*symbol.encoder);
    EXPECT_TRUE(decoded.valid) << text.left(40).toStdString() << " in " << symbol.Size().rows << "x"
                               << symbol.Size().columns << ": " << decoded.error.toStdString();
    EXPECT_EQ(decoded.bytes, text.toLatin1()) << text.left(40).toStdString() << " in " << symbol.Size().rows
                                              << "x" << symbol.Size().columns;
}

TDataMatrixFormat FormatOfIndex(int index)
{
    for (int f = dmtxfC10X10; f <= dmtxfC16X48; ++f)
        if (FormatIndex(static_cast<TDataMatrixFormat>(f)) == index)
            return static_cast<TDataMatrixFormat>(f);
    return dmtxfAuto;
}

TEST(DataMatrixSizes, TableAgreesWithFormatNamesAndMappingMatrix)
{
    const QMetaEnum formats = QMetaEnum::fromType<TDataMatrixFormat>();
    std::set<int> indexes;
    for (int f = dmtxfC10X10; f <= dmtxfC16X48; ++f) {
        const int index = FormatIndex(static_cast<TDataMatrixFormat>(f));
        ASSERT_GE(index, 0);
        indexes.insert(index);
        const QRegularExpressionMatch name =
            QRegularExpression(QStringLiteral("^dmtxfC(\\d+)X(\\d+)$")).match(QLatin1String(formats.valueToKey(f)));
        ASSERT_TRUE(name.hasMatch());
        EXPECT_EQ(Sizes[static_cast<std::size_t>(index)].rows, name.captured(1).toInt());
        EXPECT_EQ(Sizes[static_cast<std::size_t>(index)].columns, name.captured(2).toInt());
    }
    EXPECT_EQ(indexes.size(), 30u);
    EXPECT_EQ(FormatIndex(dmtxfAuto), -1);

    for (std::size_t i = 0; i < Sizes.size(); ++i) {
        const TSymbolSize& size = Sizes[i];
        if (i > 0) {
            EXPECT_GE(size.dataCodewords, Sizes[i - 1].dataCodewords);
        }
        EXPECT_EQ(size.rows % size.regionRows, 0);
        EXPECT_EQ(size.columns % size.regionColumns, 0);
        const int blocks = size.Blocks();
        EXPECT_GE(blocks * size.blockData, size.dataCodewords) << size.rows;
        EXPECT_LT(blocks * (size.blockData - 1), size.dataCodewords) << size.rows;
        const int total = size.dataCodewords + blocks * size.blockCheck;
        EXPECT_EQ(total, size.MappingRows() * size.MappingColumns() / 8) << size.rows << "x" << size.columns;
        // The placement visits every bit of every codeword exactly once.
        const std::vector<std::vector<int>> mapping = MappingMatrix(size.MappingRows(), size.MappingColumns());
        std::set<int> bits;
        int fixed = 0;
        int unused = 0;
        for (const std::vector<int>& row : mapping)
            for (int cell : row) {
                if (cell == FixedDark)
                    ++fixed;
                else if (cell == -1)
                    ++unused;
                else
                    EXPECT_TRUE(bits.insert(cell).second);
            }
        EXPECT_EQ(static_cast<int>(bits.size()), total * 8);
        EXPECT_EQ(*bits.rbegin(), total * 8 - 1);
        // Sizes whose mapping matrix is not a whole number of codewords fill the bottom-right
        // 2 x 2 corner with two dark and two light modules.
        EXPECT_EQ(fixed, unused);
        EXPECT_TRUE(fixed == 0 || fixed == 2) << size.rows << "x" << size.columns;
        if (fixed == 2) {
            EXPECT_EQ(mapping.back().back(), FixedDark);
            EXPECT_EQ(mapping[mapping.size() - 2][mapping.back().size() - 2], FixedDark);
        }
    }
}

// The C40, Text and X12 character sets of the standard, spot by spot and whole: every character has
// values, and no two characters of a set share them.
TEST(DataMatrixSizes, TripletCharacterSets)
{
    using Values = std::vector<int>;
    EXPECT_EQ(TDataMatrixEncodation::TripletValues(' ', dmtxC40), Values{3});
    EXPECT_EQ(TDataMatrixEncodation::TripletValues('0', dmtxC40), Values{4});
    EXPECT_EQ(TDataMatrixEncodation::TripletValues('A', dmtxC40), Values{14});
    EXPECT_EQ(TDataMatrixEncodation::TripletValues('!', dmtxC40), (Values{1, 0}));
    EXPECT_EQ(TDataMatrixEncodation::TripletValues(':', dmtxC40), (Values{1, 15}));
    EXPECT_EQ(TDataMatrixEncodation::TripletValues('_', dmtxC40), (Values{1, 26}));
    EXPECT_EQ(TDataMatrixEncodation::TripletValues('a', dmtxC40), (Values{2, 1}));
    EXPECT_EQ(TDataMatrixEncodation::TripletValues('a', dmtxTEXT), Values{14});
    EXPECT_EQ(TDataMatrixEncodation::TripletValues('A', dmtxTEXT), (Values{2, 1}));
    EXPECT_EQ(TDataMatrixEncodation::TripletValues('{', dmtxTEXT), (Values{2, 27}));
    EXPECT_EQ(TDataMatrixEncodation::TripletValues(127, dmtxTEXT), (Values{2, 31}));
    EXPECT_EQ(TDataMatrixEncodation::TripletValues(0x80, dmtxC40), (Values{1, 30, 0, 0}));
    EXPECT_EQ(TDataMatrixEncodation::TripletValues(13, dmtxX12), Values{0});
    EXPECT_EQ(TDataMatrixEncodation::TripletValues('Z', dmtxX12), Values{39});
    for (TDataMatrixEncoding scheme : {dmtxC40, dmtxTEXT}) {
        std::set<Values> seen;
        for (int c = 0; c < 256; ++c) {
            const Values values = TDataMatrixEncodation::TripletValues(c, scheme);
            EXPECT_TRUE(seen.insert(values).second) << c;
            for (int v : values)
                EXPECT_TRUE(v >= 0 && v < 40) << c;
        }
    }
    std::set<Values> x12;
    for (int c = 0; c < 256; ++c)
        if (TDataMatrixEncodation::IsX12Char(c))
            x12.insert(TDataMatrixEncodation::TripletValues(c, dmtxX12));
    EXPECT_EQ(x12.size(), 40u);
    EXPECT_EQ(*x12.rbegin(), Values{39});
}

TEST(DataMatrix, DigitPairsAndTheirCheckCodewords)
{
    const Symbol symbol(QStringLiteral("123456"));
    EXPECT_EQ(symbol.encoder->SizeIndex(), 0);
    EXPECT_EQ(symbol.encoder->CodeWords(), (std::vector<int>{142, 164, 186, 114, 25, 5, 88, 102}));
    ExpectDecodes(symbol, QStringLiteral("123456"));
    const Symbol odd(QStringLiteral("1234567"));
    EXPECT_EQ(std::vector<int>(odd.encoder->CodeWords().begin(), odd.encoder->CodeWords().begin() + 4),
              (std::vector<int>{142, 164, 186, '7' + 1}));
}

TEST(DataMatrix, SizeChoice)
{
    const QString tenCodewords = QStringLiteral("12345678901234567890");
    const Symbol automatic(tenCodewords);
    EXPECT_EQ(automatic.Size().rows, 16);
    EXPECT_EQ(automatic.Size().columns, 16);
    const Symbol rectangle(tenCodewords, dmtxfC8X32);
    EXPECT_EQ(rectangle.Size().rows, 16);
    const Symbol larger(tenCodewords, dmtxfC24X24);
    EXPECT_EQ(larger.Size().rows, 24);
    const Symbol exact(QStringLiteral("123456"), dmtxfC10X10);
    EXPECT_EQ(exact.encoder->CodeWords().size(), 8u);  // no pad codewords and no unlatch
}

// Digits go out as ASCII digit pairs with any encoder, so zint builds the very same codewords, and
// its symbol shows our padding, interleaving (144 x 144 included), placement and finder pattern.
TEST(DataMatrix, DigitSymbolsMatchZintModuleForModule)
{
    const struct {
        int digits;
        TDataMatrixFormat format;
        QStringList zintOptions;
    } cases[] = {
        {6, dmtxfAuto, {"--square"}},
        {21, dmtxfAuto, {"--square"}},
        {300, dmtxfAuto, {"--square"}},
        {1000, dmtxfAuto, {"--square"}},
        {3000, dmtxfAuto, {"--square"}},
        {4, dmtxfC8X18, {"--vers=25"}},
        {6, dmtxfC8X32, {"--vers=26"}},
        {30, dmtxfC16X48, {"--vers=30"}},
    };
    for (const auto& c : cases) {
        QString digits;
        for (int k = 0; k < c.digits; ++k)
            digits += QChar(u'0' + (k * 7 + k / 10) % 10);
        const Symbol symbol(digits, c.format);
        const oracles::ModuleRows zint = oracles::zintDump(QStringLiteral("71"), digits.toLatin1(), c.zintOptions);
        EXPECT_TRUE(oracles::sameModules(testing::ModuleRowsFor(symbol.encoder->Bars, Module, TModuleLayout::Rows), zint))
            << c.digits << " digits";
    }
}

// Text for each scheme: the look-ahead drives the encodation into it.
struct SchemeData {
    const char* name;
    int latch;
    QString pattern;
};

std::vector<SchemeData> Schemes()
{
    QString high;
    for (int c = 0x80; c <= 0xFF; c += 7)
        high += QChar(c);
    return {
        {"ASCII digits", 0, QStringLiteral("0123456789")},
        {"C40", 230, QStringLiteral("ABC DEF GHI 123 XYZ ")},
        {"Text", 239, QStringLiteral("the quick brown fox 42 ")},
        {"X12", 238, QStringLiteral("ABC*123>XYZ\r")},
        {"EDIFACT", 240, QStringLiteral("UNA:+.? 'UNB+UNOC:3+=@;[\\]^")},
        {"Base 256", 231, high},
    };
}

QString Repeat(const QString& pattern, int length)
{
    QString text;
    while (text.size() < length)
        text += pattern;
    return text.left(length);
}

// The longest repetition of the pattern whose codewords fit the capacity.
QString FillText(const QString& pattern, int capacity)
{
    const auto fits = [&](int length) {
        std::vector<int> values;
        for (QChar c : Repeat(pattern, length))
            values.push_back(c.unicode());
        try {
            return TDataMatrixEncodation(values).Encode().minimumCapacity <= capacity;
        } catch (const EBarcodeError&) {
            return false;
        }
    };
    int low = 1;
    int high = capacity * 3 + 4;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    return Repeat(pattern, low);
}

TEST(DataMatrix, EverySizeWithEveryScheme)
{
    const std::vector<SchemeData> schemes = Schemes();
    for (int index = 0; index < SizeCount; ++index) {
        const SchemeData& scheme = schemes[static_cast<std::size_t>(index) % schemes.size()];
        const TSymbolSize& size = Sizes[static_cast<std::size_t>(index)];
        const QString text = FillText(scheme.pattern, size.dataCodewords);
        // Without the square preference a full rectangle is not given up for a square.
        const Symbol symbol(text, FormatOfIndex(index), false);
        ASSERT_EQ(symbol.encoder->SizeIndex(), index) << scheme.name;
        EXPECT_EQ(std::lround(symbol.encoder->Bars.BarsSize().width() / Module), size.columns);
        EXPECT_EQ(std::lround(symbol.encoder->Bars.BarsSize().height() / Module), size.rows);
        // In the smallest sizes a latch does not pay for itself.
        if (scheme.latch != 0 && size.dataCodewords >= 12) {
            EXPECT_EQ(symbol.encoder->CodeWords()[0], scheme.latch) << scheme.name << " in " << size.rows;
        }
        ExpectDecodes(symbol, text);
    }
}

TEST(DataMatrix, Base256BeyondTwoHundredFiftyBytes)
{
    QString text;
    for (int k = 0; k < 300; ++k)
        text += QChar(0x80 + (k * 37) % 128);
    const Symbol symbol(text);
    const std::vector<int>& codewords = symbol.encoder->CodeWords();
    ASSERT_EQ(codewords[0], 231);
    const auto derandomised = [&](int position) {
        const int v = codewords[static_cast<std::size_t>(position - 1)] - ((149 * position) % 255 + 1);
        return v < 0 ? v + 256 : v;
    };
    EXPECT_EQ(derandomised(2), 300 / 250 + 249);
    EXPECT_EQ(derandomised(3), 300 % 250);
    ExpectDecodes(symbol, text);
}

// A Base 256 run that fills the symbol's data codewords to the end takes the one-codeword length 0
// (to the end of the symbol): 1,556 bytes fit 144 x 144 and 278 bytes 64 x 64, one codeword less
// than a two-codeword length would need. zxing reads them back and zint writes the same modules.
TEST(DataMatrix, Base256RunToTheEndOfTheSymbol)
{
    const struct {
        int bytes;
        int rows;
    } cases[] = {{1556, 144}, {278, 64}, {279, 72}};
    for (const auto& c : cases) {
        QString text;
        for (int k = 0; k < c.bytes; ++k)
            text += QChar(0x80 + (k * 37) % 128);
        const Symbol symbol(text);
        ASSERT_EQ(symbol.Size().rows, c.rows) << c.bytes;
        const std::vector<int>& codewords = symbol.encoder->CodeWords();
        ASSERT_EQ(codewords[0], 231);
        const int field = codewords[1] - ((149 * 2) % 255 + 1);
        const int expectedField = symbol.Size().dataCodewords == c.bytes + 2 ? 0 : c.bytes / 250 + 249;
        EXPECT_EQ(field < 0 ? field + 256 : field, expectedField) << c.bytes;
        ExpectDecodes(symbol, text);
        const oracles::ModuleRows zint = oracles::zintDump(QStringLiteral("71"), text.toLatin1(), {"--binary", "--square"});
        EXPECT_TRUE(oracles::sameModules(testing::ModuleRowsFor(symbol.encoder->Bars, Module, TModuleLayout::Rows), zint))
            << c.bytes << " bytes";
    }
    TDataMatrix refusing;
    EXPECT_FALSE(refusing.IsCodeValid(QString(1557, QChar(0xE9))));
}

// The endings of C40, Text, X12 and EDIFACT runs, in the automatic size and in every larger one up
// to four steps on, so that both exactly filled symbols and padded ones occur.
TEST(DataMatrix, EndOfDataRulesDecodeExactly)
{
    const QString cases[] = {
        QStringLiteral("ABCDEFGHIa"),          // a shifted character completes nothing: no duplicate
        QStringLiteral("ABCDEFGHIJ"),          // one value left over
        QStringLiteral("ABCDEFGHIJK"),         // two values left over
        QStringLiteral("ABCDEFGHI") + QChar(0xC4),  // upper shift at the end
        QStringLiteral("abcdefghiA"),
        QStringLiteral("abcdefghijklm!"),
        QStringLiteral("ABC*DEF>GHI*JKL"),
        QStringLiteral("ABC*DEF>GHIabc*D"),    // a character X12 lacks in the middle of a triple
        QStringLiteral("12ABC*DEF>GHI*JK"),
        QStringLiteral("UNA:+.? 'UNB+UNOC:3+"),
        QStringLiteral("UNA:+.? 'UNB+UNOC:3+X"),
        QStringLiteral("UNA:+.? 'UNB+UNOC:3+XY"),
        QStringLiteral("UNA:+.? 'UNB+UNOC:3+XYZ"),
        QStringLiteral("UNA:+.? 'UNB+UNOC:3+abc"),
        QStringLiteral("UNA:+.? 'UNB+UNOC:3") + QChar(0xE9),
    };
    for (const QString& text : cases) {
        const Symbol automatic(text);
        ExpectDecodes(automatic, text);
        for (int index = automatic.encoder->SizeIndex() + 1; index <= automatic.encoder->SizeIndex() + 4; ++index)
            ExpectDecodes(Symbol(text, FormatOfIndex(index)), text);
    }
}

// A text of runs of characters of one kind each: a kind below the number of alphabets takes its
// alphabet's characters, the other kinds any byte but NUL.
QString RandomRuns(std::mt19937& random, int length, int longestRun, const std::vector<QString>& alphabets, int kinds)
{
    QString text;
    while (text.size() < length) {
        const int run = 1 + static_cast<int>(random() % static_cast<unsigned>(longestRun));
        const int kind = static_cast<int>(random() % static_cast<unsigned>(kinds));
        for (int k = 0; k < run; ++k) {
            if (kind < static_cast<int>(alphabets.size())) {
                const QString& alphabet = alphabets[static_cast<std::size_t>(kind)];
                text += alphabet[static_cast<qsizetype>(random() % static_cast<unsigned>(alphabet.size()))];
            } else {
                text += QChar(static_cast<char16_t>(1 + random() % 255));
            }
        }
    }
    return text;
}

// Random bytes of random lengths exercise every change between schemes.
TEST(DataMatrix, RandomDataDecodesExactly)
{
    std::mt19937 random(20261214);
    const std::vector<QString> alphabets = {
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 "),
        QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789 "),
        QStringLiteral("ABCXYZ0123456789*>\r "),
        QStringLiteral(":;<=>?@[\\]^ABCZ012+-.'"),
    };
    for (int round = 0; round < 150; ++round) {
        const int length = 1 + static_cast<int>(random() % 80);
        const QString text = RandomRuns(random, length, 12, alphabets, 6);
        ExpectDecodes(Symbol(text), text);
    }
}

TEST(DataMatrix, RefusesWhatItCannotEncode)
{
    const QString fits(3116, u'7');
    TDataMatrix encoder;
    EXPECT_TRUE(encoder.IsCodeValid(fits));
    encoder.SetCode(fits);
    encoder.MakeBarcode();
    EXPECT_EQ(encoder.SizeIndex(), LargestSize);

    // 2335 capitals: 778 C40 triples fill 1557 codewords, and the last capital takes the last one in ASCII
    // with the unlatch implied.
    const QString capitals(2335, u'A');
    EXPECT_TRUE(encoder.IsCodeValid(capitals));
    const Symbol largest(capitals);
    EXPECT_EQ(largest.encoder->SizeIndex(), LargestSize);
    ExpectDecodes(largest, capitals);

    for (const QString& text :
         {QString(3117, u'7'), QString(2336, u'A'), QString(2400, u'x'), QStringLiteral("A") + QChar(0x20AC)}) {
        TDataMatrix refusing;
        EXPECT_FALSE(refusing.IsCodeValid(text)) << text.left(10).toStdString();
        refusing.SetCode(text);
        EXPECT_THROW(refusing.MakeBarcode(), EBarcodeError);
        EXPECT_TRUE(refusing.Bars.BarList.isEmpty());
    }
}

// The capacities of 144 x 144 for every mix of characters they stand for: random digits (3116),
// capitals, digits and spaces (2335, C40), small letters, digits and spaces (2335, Text), the X12
// set (2335), the EDIFACT set (2076: 519 groups of four in the 1557 codewords after the latch) and
// bytes (1556, Base 256 with the length that runs to the end of the symbol). At the limit the symbol is the largest and
// reads back; one character more is refused. The look-ahead alone would leave some of these mixes
// in ASCII for a while and need more than the largest symbol holds.
TEST(DataMatrix, EveryMixFillsTheLargestSymbolToItsCapacity)
{
    struct Mix {
        QString characters;
        int capacity;
    };
    QString bytes;
    for (char16_t c = 1; c <= 255; ++c)
        bytes += QChar(c);
    QString edifact;
    for (char16_t c = 32; c <= 94; ++c)
        edifact += QChar(c);
    const Mix mixes[] = {
        {QStringLiteral("0123456789"), 3116},
        {QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 "), 2335},
        {QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789 "), 2335},
        {QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 *>\r"), 2335},
        {edifact, 2076},
        {bytes, 1556},
    };
    std::mt19937 random(47);
    for (const Mix& mix : mixes) {
        QString text;
        for (int i = 0; i <= mix.capacity; ++i)
            text += mix.characters[static_cast<qsizetype>(random() % static_cast<unsigned>(mix.characters.size()))];
        const QString full = text.left(mix.capacity);
        const Symbol symbol(full);
        EXPECT_EQ(symbol.encoder->SizeIndex(), LargestSize) << mix.capacity;
        ExpectDecodes(symbol, full);
        EXPECT_FALSE(TDataMatrix().IsCodeValid(text)) << mix.capacity;
    }
}

// Long texts of runs of every kind: where the look-ahead's symbol is larger than the fewest
// codewords need, the shorter encodation decodes as exactly.
TEST(DataMatrix, ShortestEncodationsDecodeExactly)
{
    std::mt19937 random(4747);
    int shorter = 0;
    const std::vector<QString> alphabets = {
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 "), QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789 "),
        QStringLiteral("ABCXYZ0123456789*>\r "), QStringLiteral(":;<=>?@[\\]^ABCZ012+-.'"), QStringLiteral("0123456789"),
    };
    for (int round = 0; round < 80; ++round) {
        const int length = 1 + static_cast<int>(random() % (round < 60 ? 120 : 1400));
        const QString text = RandomRuns(random, length, 30, alphabets, 6);
        std::vector<int> values;
        for (const QChar c : text)
            values.push_back(c.unicode());
        const auto indexOf = [](TDataMatrixEncodation encodation) {
            try {
                return AutomaticIndex(encodation.Encode().minimumCapacity, true);
            } catch (const EBarcodeError&) {
                return SizeCount;
            }
        };
        const int lookAhead = indexOf(TDataMatrixEncodation(values));
        const int shortest = indexOf(TDataMatrixEncodation(values, ShortestPlan(values)));
        EXPECT_LE(shortest, lookAhead) << text.left(40).toStdString();
        shorter += shortest < lookAhead ? 1 : 0;
        const Symbol symbol(text);
        EXPECT_EQ(symbol.encoder->SizeIndex(), std::min(shortest, lookAhead)) << text.left(40).toStdString();
        ExpectDecodes(symbol, text);
    }
    // The search is exercised, not only the look-ahead.
    EXPECT_GE(shorter, 5);
}

TEST(DataMatrix, FactoryBuildsDataMatrixAndSemacode)
{
    for (TBarcodeSymbology symbology : {bsDataMatrix, bsSemacode}) {
        TBarcodeFactory factory;
        factory.SetBarcodeSymbology(symbology);
        factory.SetBarcodeUnit(buInch);
        factory.SetBarWidth(Module);
        factory.SetDataMatrixFormat(dmtxfC12X36);
        factory.SetCode(QStringLiteral("Torvane 7"));
        factory.Update();
        ASSERT_TRUE(factory.LastError.IsEmpty()) << factory.LastError.Text().toStdString();
        EXPECT_FLOAT_EQ(factory.Bars.BarsSize().width(), static_cast<float>(36 * Module));
        EXPECT_FLOAT_EQ(factory.Bars.BarsSize().height(), static_cast<float>(12 * Module));
        const oracles::Decoded decoded = oracles::decodeRects(testing::DarkRectsOf(factory.Bars), {Module, 3, 4},
                                                              {false, QStringLiteral("DataMatrix")});
        EXPECT_EQ(decoded.text, QStringLiteral("Torvane 7"));
        factory.SetCode(QString(3200, u'9'));
        factory.Update();
        EXPECT_FALSE(factory.LastError.IsEmpty());
        EXPECT_TRUE(factory.Bars.BarList.isEmpty());
    }
}

}  // namespace
}  // namespace barcode
