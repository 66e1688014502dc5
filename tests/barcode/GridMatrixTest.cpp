#include "BarsOracle.h"
#include "barcode/BarcodeError.h"
#include "barcode/symbologies/GridMatrix.h"
#include "platform/text/CodePage.h"

#include "oracles/GridMatrixReader.h"
#include "oracles/Zint.h"

#include <gtest/gtest.h>

#include <array>
#include <bitset>
#include <random>

namespace barcode {
namespace {

constexpr double Module = 0.01;

struct Symbol {
    std::unique_ptr<TGridMatrix> encoder = std::make_unique<TGridMatrix>();

    explicit Symbol(const QString& text)
    {
        encoder->BarWidth = Module;
        encoder->SetCode(text);
        encoder->MakeBarcode();
    }
};

// The symbol read back by the test reader, which follows the standard's decoding rules and owes
// nothing to this encoder.
::testing::AssertionResult ReadsBack(const Symbol& symbol, const QString& text)
{
    const oracles::GridMatrixRead read = oracles::readGridMatrix(testing::ModuleRowsFor(symbol.encoder->Bars, Module, TModuleLayout::Rows));
    if (!read.valid)
        return ::testing::AssertionFailure() << "unreadable: " << read.error.toStdString();
    if (read.layers != symbol.encoder->Layers() || read.level != symbol.encoder->Level())
        return ::testing::AssertionFailure() << "read as version " << read.layers << " level " << read.level;
    if (read.text != text)
        return ::testing::AssertionFailure() << "reads " << read.text.toStdString() << " in modes " << read.modes;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameAsZint(const Symbol& symbol, const QByteArray& data, const QStringList& options = {})
{
    const oracles::ModuleRows zint = oracles::zintDump(
        QStringLiteral("142"), data,
        QStringList{QStringLiteral("--vers=%1").arg(symbol.encoder->Layers()), QStringLiteral("--secure=%1").arg(symbol.encoder->Level())} +
            options);
    return oracles::sameModules(testing::ModuleRowsFor(symbol.encoder->Bars, Module, TModuleLayout::Rows), zint);
}

std::string Stream(const QString& text)
{
    return TGridMatrix::BitStream(TGridMatrix::DataOf(text)).Text();
}

std::string Ten(int value)
{
    return std::bitset<10>(static_cast<unsigned long>(value)).to_string();
}

std::string PadTo7(std::string bits)
{
    while (bits.size() % 7 != 0)
        bits += '0';
    return bits;
}

TEST(GridMatrix, BitStreamExamples)
{
    // Numeric mode: groups 123, 456 and 78 (written 780), pad field 01, end code.
    EXPECT_EQ(Stream(QStringLiteral("12345678")),
              PadTo7("0010" "01" + Ten(123) + Ten(456) + Ten(780) + "1111111010"));
    // Nine digits in the window ending on a whole group cost numeric mode 80 more: mixed wins.
    EXPECT_EQ(Stream(QStringLiteral("123456789012")).substr(0, 4), "0101");
    // Upper case: 0100, 5-bit values, space 26, end code 11011.
    std::string hello = "0100";
    for (const char c : std::string("HELLO WORLD"))
        hello += std::bitset<5>(c == ' ' ? 26 : c - 'A').to_string();
    EXPECT_EQ(Stream(QStringLiteral("HELLO WORLD")), PadTo7(hello + "11011"));
}

// Byte mode's indicator is 0111 (zint 2.11 writes 0110, which a reader following the standard
// does not take for byte mode). Latin-1 letters go as ISO 8859-1 bytes after ECI 3: readers take
// bytes as GB 2312 without an ECI.
TEST(GridMatrix, ByteModeCountsAndSegments)
{
    const std::string eci3 = "1100" "0" "0000000011";
    // Two bytes: ECI 3, 0111, the count less one in 9 bits, the bytes, end code 0000.
    EXPECT_EQ(Stream(QString::fromLatin1("\xe9\xe8")), PadTo7(eci3 + "0111" "000000001" "11101001" "11101000" "0000"));
    // 513 bytes: a full segment of 512 (count 511), then 0111 and a segment of one.
    const std::string bits = Stream(QString(513, QChar(0xE9))).substr(eci3.size());
    EXPECT_EQ(bits.substr(0, 13), "0111" "111111111");
    EXPECT_EQ(bits.substr(13 + 512 * 8, 13 + 8), "0111" "000000000" "11101001");
    // Beside Chinese, a Latin-1 character GB 2312 lacks sends the text as UTF-8 under ECI 26; without
    // Latin-1 no ECI at all.
    EXPECT_EQ(TGridMatrix::DataOf(QStringLiteral("\u00a9\u4e2d")).Eci, 26);
    EXPECT_EQ(TGridMatrix::DataOf(QStringLiteral("\u00a9\u4e2d")).Values, (std::vector<int>{0xC2, 0xA9, 0xE4, 0xB8, 0xAD}));
    EXPECT_EQ(TGridMatrix::DataOf(QStringLiteral("A\u4e2d")).Eci, 0);
    EXPECT_EQ(Stream(QStringLiteral("ABCDEFGH1IJKLMNOP")).substr(0, 4), "0100");
}

// Upper-case mode has no digits and no shift for them: a digit the look-ahead leaves in upper case
// goes out in byte mode (1111110, count 0, the byte) rather than as another character.
TEST(GridMatrix, CharactersAModeCannotHoldGoInByteMode)
{
    const std::string bits = Stream(QStringLiteral("ABCDEFGH1IJKLMNOP"));
    EXPECT_NE(bits.find("1111110" "000000000" "00110001"), std::string::npos);
}

TEST(GridMatrix, SmallestSymbolHoldsNineDataCodewords)
{
    // 26 digits take 4 + 2 + 9 x 10 + 10 bits = 106 bits: 16 codewords, beyond layer 1.
    const Symbol one(QStringLiteral("1234567"));
    EXPECT_EQ(one.encoder->Layers(), 1);
    EXPECT_EQ(one.encoder->Level(), 5);
    EXPECT_NEAR(one.encoder->Bars.BarsSize().width(), 18 * Module, 1e-6);
    EXPECT_TRUE(ReadsBack(one, QStringLiteral("1234567")));
    const Symbol two(QString(26, QChar(u'7')));
    EXPECT_EQ(two.encoder->Layers(), 2);
    EXPECT_TRUE(ReadsBack(two, QString(26, QChar(u'7'))));
}

TEST(GridMatrix, DataBeyondOneSizeGrowsAsFarAsNeeded)
{
    // 712 capitals take 4 + 3560 + 5 bits: 510 codewords. Eight layers hold 521 in absolute terms but
    // 405 at level 3, nine layers 506: the symbol needs ten.
    const Symbol symbol(QString(712, QChar(u'A')));
    EXPECT_EQ(symbol.encoder->Layers(), 10);
    EXPECT_EQ(symbol.encoder->Level(), 3);
    EXPECT_TRUE(ReadsBack(symbol, QString(712, QChar(u'A'))));
}

// Characters beyond Latin-1 go in Chinese mode where GB 2312 holds them, by GB 2312's own table:
// its A1AA is U+2015 (code page 936 gives that code to U+2014, which a reader of GB 2312 would read
// as U+2015), A1A4 is U+30FB. Any other character, and Latin-1 that GB 2312 lacks beside Chinese,
// makes the whole text UTF-8 under ECI 26; only a text that is no UTF-16 is refused.
TEST(GridMatrix, CharactersBeyondLatin1GoThroughGb2312OrUtf8)
{
    EXPECT_EQ(TGridMatrix::DataOf(QStringLiteral("\u4e2d")).Values, std::vector<int>{0xD6D0});
    EXPECT_EQ(TGridMatrix::DataOf(QStringLiteral("\u2015\u30fb")).Values, (std::vector<int>{0xA1AA, 0xA1A4}));
    EXPECT_EQ(TGridMatrix::DataOf(QStringLiteral("\u2015\u30fb")).Eci, 0);
    for (const QString& text : {QStringLiteral("A\u20ac"), QStringLiteral("\u2014"), QStringLiteral("\u00e9\u0100"),
                                QStringLiteral("\ud55c\uae00 \u4e2d\u6587"), QStringLiteral("x\U0001F600y"),
                                QStringLiteral("\u4e2d\u2014\u6587")}) {
        SCOPED_TRACE(text.toStdString());
        const TGridMatrix::TStreamData data = TGridMatrix::DataOf(text);
        EXPECT_EQ(data.Eci, 26);
        const QByteArray utf8 = text.toUtf8();
        EXPECT_EQ(data.Values, std::vector<int>(reinterpret_cast<const unsigned char*>(utf8.constData()),
                                                reinterpret_cast<const unsigned char*>(utf8.constData()) + utf8.size()));
        EXPECT_TRUE(ReadsBack(Symbol(text), text));
    }
    EXPECT_TRUE(ReadsBack(Symbol(QStringLiteral("\u2015\u30fb\u4e2d")), QStringLiteral("\u2015\u30fb\u4e2d")));
    TGridMatrix encoder;
    const QString loneSurrogate = QStringLiteral("A") + QChar(0xD800);
    EXPECT_FALSE(encoder.IsCodeValid(loneSurrogate));
    encoder.SetCode(loneSurrogate);
    EXPECT_THROW(encoder.MakeBarcode(), EBarcodeError);
}

// Beside Chinese, the Latin-1 letters GB 2312 has (its pinyin row A8: à A8A4, é A8A6, ü A8B9) go in
// Chinese mode with the hanzi: 199 hanzi and 151 such letters fit, where the whole text in UTF-8
// would not. The test reader reads our symbol and zint's as the text.
TEST(GridMatrix, Gb2312LatinLettersBesideChineseStayInChineseMode)
{
    EXPECT_EQ(TGridMatrix::DataOf(QStringLiteral("\u4e2d\u00e9\u00e0\u00fcA")).Values,
              (std::vector<int>{0xD6D0, 0xA8A6, 0xA8A4, 0xA8B9, 'A'}));
    EXPECT_EQ(TGridMatrix::DataOf(QStringLiteral("\u4e2d\u00e9")).Eci, 0);
    const QString hanzi = QStringLiteral("\u4e2d\u6587\u7f16\u7801\u6d4b\u8bd5\u5b57\u7b26\u4e32\u6761");
    const QString letters = QStringLiteral("\u00e9\u00e0\u00fc");
    QString text;
    for (int i = 0; i < 350; ++i) {
        // 151 of the 350 places (151 and 350 are coprime) hold a letter.
        const bool letter = i * 151 % 350 < 151;
        text += letter ? letters[i % 3] : hanzi[i % 10];
    }
    ASSERT_EQ(text.count(QChar(u'\u00e9')) + text.count(QChar(u'\u00e0')) + text.count(QChar(u'\u00fc')), 151);
    TGridMatrix encoder;
    ASSERT_TRUE(encoder.IsCodeValid(text));
    const Symbol ours(text);
    EXPECT_TRUE(ReadsBack(ours, text));
    const oracles::GridMatrixRead zint = oracles::readGridMatrix(oracles::zintDump(QStringLiteral("142"), text.toUtf8()));
    ASSERT_TRUE(zint.valid) << zint.error.toStdString();
    EXPECT_EQ(zint.text, text);
    EXPECT_LE(ours.encoder->Layers(), zint.layers);
}

TEST(GridMatrix, ChineseMatchesZint)
{
    const QString text = QStringLiteral("\u4e2d\u6587\u7f16\u7801\u6d4b\u8bd5");
    const Symbol symbol(text);
    EXPECT_TRUE(ReadsBack(symbol, text));
    EXPECT_TRUE(SameAsZint(symbol, text.toUtf8()));
}

// The shortest text of the kind (digits, capitals or small letters) that needs the given layers.
int ShortestFor(int layers, QChar (*character)(int))
{
    int low = 1;
    int high = 3000;
    auto layersOf = [character](int length) {
        QString text;
        for (int i = 0; i < length; ++i)
            text += character(i);
        TGridMatrix probe;
        if (!probe.IsCodeValid(text))
            return 14;
        const Symbol symbol(text);
        return symbol.encoder->Layers();
    };
    while (low < high) {
        const int middle = (low + high) / 2;
        if (layersOf(middle) >= layers)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

QChar DigitAt(int i)
{
    return QChar(u'0' + (i * 7 + i / 10) % 10);
}

QChar CapitalAt(int i)
{
    return QChar(u'A' + (i * 5) % 26);
}

QChar SmallAt(int i)
{
    return QChar(u'a' + (i * 3) % 26);
}

// Capitals and small letters at the shortest and longest length of every layer count: both levels
// of the layer counts that have two (the first ones grow from a smaller count and keep its level).
TEST(GridMatrix, EveryLayerCountAndLevelMatchesZint)
{
    for (QChar (*character)(int) : {CapitalAt, SmallAt}) {
        for (int layers = 1; layers <= 13; ++layers) {
            const int first = ShortestFor(layers, character);
            // Beyond 13 layers the text is refused, which ShortestFor counts as 14.
            const int last = ShortestFor(layers + 1, character) - 1;
            for (const int length : {first, last}) {
                QString text;
                for (int i = 0; i < length; ++i)
                    text += character(i);
                const Symbol symbol(text);
                ASSERT_EQ(symbol.encoder->Layers(), layers) << length;
                EXPECT_TRUE(ReadsBack(symbol, text)) << length;
                EXPECT_TRUE(SameAsZint(symbol, text.toLatin1()))
                    << "layers " << layers << " level " << symbol.encoder->Level() << " " << text.left(12).toStdString() << "... ("
                    << length << ")";
            }
        }
    }
}

}  // namespace
}  // namespace barcode

namespace barcode {
namespace {

// Digits: zint 2.11 chooses modes by a search over the whole text, our look-ahead over nine
// characters, which costs numeric mode 80 more when the window ends on a whole group of three
// (mixed mode then wins: 3, 6 and from 9 digits on) and takes a single digit in numeric mode, where
// zint uses mixed. Both symbols read back; they are the same for the other short numbers.
TEST(GridMatrix, NumbersReadBackAndShortOnesMatchZint)
{
    for (int length = 1; length <= 13; ++length) {
        QString text;
        for (int i = 0; i < length; ++i)
            text += DigitAt(i);
        const Symbol symbol(text);
        EXPECT_TRUE(ReadsBack(symbol, text)) << length;
        if (length == 2 || length == 4 || length == 5 || length == 7 || length == 8) {
            EXPECT_TRUE(SameAsZint(symbol, text.toLatin1())) << length;
        }
    }
}

// Bytes above 127 go in byte mode under ECI 3, in segments of up to 512. zint 2.11 is no witness
// here: it writes byte mode's indicator as 0110.
TEST(GridMatrix, BytesReadBack)
{
    for (const int length : {1, 2, 40, 512, 513, 700}) {
        QByteArray bytes;
        for (int i = 0; i < length; ++i)
            bytes.append(static_cast<char>(0x80 + (i * 37) % 128));
        const Symbol symbol(QString::fromLatin1(bytes));
        EXPECT_TRUE(ReadsBack(symbol, QString::fromLatin1(bytes))) << length;
    }
}

}  // namespace
}  // namespace barcode

namespace barcode {
namespace {

// Only the last group of a numeric segment may lack digits, so numeric non-digits that follow
// each other too closely end numeric mode rather than leave a short group inside it.
TEST(GridMatrix, NumericNonDigitsNeverShortenAnInnerGroup)
{
    for (const QString& text : {QStringLiteral("+1 555-0100"), QStringLiteral("4.- 8"), QStringLiteral("1+2+3"),
                                QStringLiteral("12+-34"), QStringLiteral("XZC05-.5"), QStringLiteral("9+.3-"),
                                QStringLiteral("+"), QStringLiteral("1,\r\n2"),
                                QStringLiteral("11111,\r\n111,111.\r\n1")}) {
        const Symbol symbol(text);
        EXPECT_TRUE(ReadsBack(symbol, text)) << text.toStdString();
    }
}

// A hanzi of GB 2312 (rows B0 to F7; row D7 ends at FA).
QChar RandomHanzi(std::mt19937& random)
{
    const int row = 0xB0 + static_cast<int>(random() % 72);
    const int cell = 0xA1 + static_cast<int>(random() % (row == 0xD7 ? 89 : 94));
    const QString hanzi = platform::DecodeText(QByteArray{static_cast<char>(row), static_cast<char>(cell)}, 936);
    return hanzi.at(0);
}

// A text of one kind: numbers with numeric non-digits and line ends, letters and punctuation,
// GB 2312 Chinese among ASCII, Latin-1 among ASCII, characters GB 2312 lacks among both; or runs of
// every kind, where each mode meets each other one.
QString RandomText(int kind, std::mt19937& random)
{
    const auto pick = [&random](QStringView characters) {
        return characters[static_cast<qsizetype>(random() % static_cast<unsigned>(characters.size()))];
    };
    const int length = random() % 50 == 0 ? 1 + static_cast<int>(random() % 1500) : 16 + static_cast<int>(random() % 55);
    QString text;
    while (text.size() < length) {
        switch (kind) {
        case 0: {
            const QChar c = pick(u"0123456789012345678901234567890123456789 +-.,\r");
            text += c == u'\r' ? QStringLiteral("\r\n") : QString(c);
            break;
        }
        case 1: text += pick(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789 !#$%&()*/:;<=>?@[]^_{|}~\t"); break;
        case 2: text += random() % 3 == 0 ? pick(u"0123456789AZaz ,.\n") : RandomHanzi(random); break;
        case 3: text += random() % 3 == 0 ? QChar(0x80 + static_cast<int>(random() % 128)) : pick(u"0123456789AZaz ,.\n"); break;
        case 4: {
            // Characters GB 2312 lacks (the euro sign, the em dash, Hangul, one beyond the BMP) among
            // ASCII, hanzi and the symbols that code page 936 maps otherwise.
            static const std::array<QString, 5> beyond = {QStringLiteral("\u20ac"), QStringLiteral("\u2014"),
                                                          QStringLiteral("\ud55c"), QStringLiteral("\uae00"),
                                                          QStringLiteral("\U0001F600")};
            const unsigned r = random() % 4;
            if (r == 0)
                text += beyond[random() % beyond.size()];
            else if (r == 1)
                text += RandomHanzi(random);
            else
                text += pick(u"0123456789AZaz ,.\u2015\u30fb");
            break;
        }
        default: {
            static const std::array<QString, 8> runs = {
                QStringLiteral("0123456789"), QStringLiteral("0123456789 +-.,"), QStringLiteral("ABCDEFXYZ "),
                QStringLiteral("abcxyz "), QStringLiteral("!#$%&()*/:;<=>?@[]^_{|}~\t\x01"), QStringLiteral("\r\n"),
                QStringLiteral("\u00e9\u00b5\u0080\u00ff"), QStringLiteral("\u4e2d\u6587\u7f16\u7801"),
            };
            const QString& run = runs[random() % runs.size()];
            for (int n = 1 + static_cast<int>(random() % 6); n > 0; --n)
                text += pick(run);
        }
        }
    }
    return text;
}

// A thousand texts of every kind read back exactly, or are refused as too long. The shortest stream
// once ended a numeric segment on a short group and began another where it stood, which read as one
// segment with zeros in the middle: "11111,\r\n111,111.\r\n1" read "11111,0\r\n111,111.\r\n1".
TEST(GridMatrix, RandomTextsReadBackOrAreRefused)
{
    std::mt19937 random(9);
    for (int i = 0; i < 1000; ++i) {
        const QString text = RandomText(i % 6, random);
        TGridMatrix probe;
        if (!probe.IsCodeValid(text)) {
            probe.SetCode(text);
            EXPECT_THROW(probe.MakeBarcode(), EBarcodeError);
            continue;
        }
        const Symbol symbol(text);
        EXPECT_TRUE(ReadsBack(symbol, text)) << i % 6 << ": " << text.toUtf8().toPercentEncoding(" ").toStdString();
    }
}

}  // namespace
}  // namespace barcode

namespace barcode {
namespace {

// Our symbols against zint's for texts of every kind: ours read back and are never the larger.
// Where they differ in size or modules, the modes do: ours keeps the look-ahead's modes where they
// fit the fewest layers and takes the shortest stream where they do not. zint's read back too
// where zint follows the standard. zint 2.11 does not in two places: it writes byte mode's
// indicator as 0110 (a symbol with a byte segment is then no symbol), and it may end a numeric
// group short before a non-digit inside a segment, where only the last group may be short (its
// symbol for "861.52+29C00" reads "861.520+00029C00").
TEST(GridMatrix, NeverLargerThanZintAndBothReadBack)
{
    struct Kind {
        QString characters;
        bool zintReadsBack;
    };
    const std::array<Kind, 7> kinds = {{
        {QStringLiteral("0123456789"), true},
        {QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 "), true},
        {QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789 "), true},
        {QStringLiteral("AB12!#$%&()*/:;<=>?@[]^_{|}~ab"), true},
        {QStringLiteral("AbCdEf0123456789 ,.-+"), false},
        {QStringLiteral("\u4e2d\u6587\u7f16\u7801\u6d4b\u8bd5AB12 \r\n"), true},
        // Beyond GB 2312: UTF-8 under ECI 26 for both.
        {QStringLiteral("\u4e2d\u6587\u20ac\ud55c\uae00AB12 \r\n"), true},
    }};
    std::vector<std::pair<QString, bool>> texts = {{QStringLiteral("9522612081829"), true},
                                                   {QStringLiteral("991632185277"), true}};
    std::mt19937 random(47);
    for (const Kind& kind : kinds) {
        for (const int length : {7, 11, 12, 23, 36, 80, 400}) {
            QString text;
            for (int i = 0; i < length; ++i)
                text += kind.characters[static_cast<qsizetype>(random() % static_cast<unsigned>(kind.characters.size()))];
            texts.emplace_back(text, kind.zintReadsBack);
        }
    }
    for (const auto& [text, zintReadsBack] : texts) {
        const Symbol ours(text);
        EXPECT_TRUE(ReadsBack(ours, text)) << text.toStdString();
        const oracles::GridMatrixRead zint = oracles::readGridMatrix(oracles::zintDump(QStringLiteral("142"), text.toUtf8()));
        const bool byteIndicatorFault = oracles::failedOnByteIndicator0110(zint);
        ASSERT_TRUE(zint.valid || byteIndicatorFault) << text.toStdString() << ": " << zint.error.toStdString();
        if (zintReadsBack && !byteIndicatorFault) {
            EXPECT_EQ(zint.text.toStdString(), text.toStdString()) << zint.modes;
        }
        EXPECT_LE(ours.encoder->Layers(), zint.layers) << text.toStdString() << " zint's modes " << zint.modes;
    }
}

}  // namespace
}  // namespace barcode
