#include "BarsOracle.h"
#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"
#include "barcode/symbologies/QrCode.h"
#include "barcode/symbologies/QrTables.h"

#include "oracles/Tool.h"
#include "oracles/Zint.h"
#include "oracles/ZxingDecoder.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>

namespace barcode {
namespace {

using qr::Mode;

constexpr double Module = 0.01;
const char* const LevelNames[] = {"L", "M", "Q", "H"};

std::vector<oracles::DarkRect> Rects(const TAbstractBarcode& encoder)
{
    return testing::DarkRectsOf(encoder.Bars);
}

oracles::Decoded Decode(const TAbstractBarcode& encoder)
{
    const oracles::RasterOptions raster{Module, 3, 4};
    return oracles::decodeRects(Rects(encoder), raster, {false, QStringLiteral("QRCode")});
}

// The side of the symbol in modules, from the bars.
int SymbolModules(const TAbstractBarcode& encoder)
{
    return static_cast<int>(std::lround(encoder.Bars.BarsSize().width() / Module));
}

struct Symbol {
    std::unique_ptr<TQRCode> encoder = std::make_unique<TQRCode>();

    Symbol(const QString& text, TQRCodeEncoding encoding, int level, int version = 1)
    {
        encoder->QRCodeEncoding = encoding;
        encoder->QRCodeErrorCorrectionLevel = static_cast<TQRCodeErrorCorrectionLevel>(level);
        encoder->QRCodeVersion = version;
        encoder->BarWidth = Module;
        encoder->SetCode(text);
        encoder->MakeBarcode();
    }
};

constexpr TQRCodeEncoding Alpha = qrecdAlphaNumeric, Bytes = qrecdByte, Numeric = qrecdNumeric, Kanji = qrecdKanji,
                          Auto = qrecdAuto;

QString Repeat(const QString& pattern, int length)
{
    QString text;
    while (text.size() < length)
        text += pattern;
    return text.left(length);
}

TEST(QrTables, SizesAndAlignmentCentresFollowTheStandard)
{
    EXPECT_EQ(qr::SymbolSize(1), 21);
    EXPECT_EQ(qr::SymbolSize(40), 177);
    EXPECT_TRUE(qr::AlignmentCentres(1).empty());
    EXPECT_EQ(qr::AlignmentCentres(2), (std::vector<int>{6, 18}));
    EXPECT_EQ(qr::AlignmentCentres(7), (std::vector<int>{6, 22, 38}));
    EXPECT_EQ(qr::AlignmentCentres(15), (std::vector<int>{6, 26, 48, 70}));
    EXPECT_EQ(qr::AlignmentCentres(32), (std::vector<int>{6, 34, 60, 86, 112, 138}));
    EXPECT_EQ(qr::AlignmentCentres(36), (std::vector<int>{6, 24, 50, 76, 102, 128, 154}));
    EXPECT_EQ(qr::AlignmentCentres(40), (std::vector<int>{6, 30, 58, 86, 114, 142, 170}));
    for (int version = 2; version <= 40; ++version) {
        const std::vector<int> centres = qr::AlignmentCentres(version);
        // All gaps but the first are equal and even.
        for (std::size_t i = 2; i < centres.size(); ++i) {
            EXPECT_EQ(centres[i] - centres[i - 1], centres.back() - centres[centres.size() - 2]) << version;
            EXPECT_EQ((centres[i] - centres[i - 1]) % 2, 0) << version;
        }
        EXPECT_EQ(centres.back(), qr::SymbolSize(version) - 7);
    }
}

// The codeword count computed from the structure equals the data modules the matrix leaves free,
// and the block table gives the standard's data capacities.
TEST(QrTables, CodewordCountsMatchTheMatrixAndTheStandard)
{
    for (int version = 1; version <= 40; ++version) {
        const int size = qr::SymbolSize(version);
        const TQRBitMap matrix(size, size, version);
        EXPECT_EQ(qr::TotalCodewords(version), matrix.DataModuleCount() / 8) << version;
        EXPECT_LT(matrix.DataModuleCount() % 8, 8);
        for (int level = 0; level < 4; ++level) {
            const qr::BlockLayout layout = qr::Blocks(version, level);
            EXPECT_GT(layout.shortBlocks, 0);
            EXPECT_EQ(layout.shortData * layout.blocks + (layout.blocks - layout.shortBlocks),
                      qr::DataCodewords(version, level));
            if (version > 1) {
                EXPECT_GT(qr::DataCodewords(version, level), qr::DataCodewords(version - 1, level));
            }
            if (level > 0) {
                EXPECT_LT(qr::DataCodewords(version, level), qr::DataCodewords(version, level - 1));
            }
        }
    }
    EXPECT_EQ(qr::TotalCodewords(1), 26);
    EXPECT_EQ(qr::TotalCodewords(7), 196);
    EXPECT_EQ(qr::TotalCodewords(40), 3706);
    const int data1[] = {19, 16, 13, 9};
    const int data40[] = {2956, 2334, 1666, 1276};
    for (int level = 0; level < 4; ++level) {
        EXPECT_EQ(qr::DataCodewords(1, level), data1[level]);
        EXPECT_EQ(qr::DataCodewords(40, level), data40[level]);
    }
    const qr::BlockLayout fiveQ = qr::Blocks(5, qr::LevelQ);
    EXPECT_EQ(fiveQ.blocks, 4);
    EXPECT_EQ(fiveQ.shortBlocks, 2);
    EXPECT_EQ(fiveQ.shortData, 15);
    EXPECT_EQ(fiveQ.checkPerBlock, 18);
}

TEST(QrTables, CharacterCapacitiesOfTheStandard)
{
    struct Case {
        int version, level;
        int numeric, alphanumeric, byte, kanji;
    };
    const Case cases[] = {
        {1, qr::LevelL, 41, 25, 17, 10},
        {1, qr::LevelH, 17, 10, 7, 4},
        {10, qr::LevelM, 513, 311, 213, 131},
        {40, qr::LevelL, 7089, 4296, 2953, 1817},
        {40, qr::LevelH, 3057, 1852, 1273, 784},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qr::CharacterCapacity(Mode::Numeric, c.version, c.level), c.numeric) << c.version;
        EXPECT_EQ(qr::CharacterCapacity(Mode::Alphanumeric, c.version, c.level), c.alphanumeric) << c.version;
        EXPECT_EQ(qr::CharacterCapacity(Mode::Byte, c.version, c.level), c.byte) << c.version;
        EXPECT_EQ(qr::CharacterCapacity(Mode::Kanji, c.version, c.level), c.kanji) << c.version;
    }
}

// The BCH codes: known words, and any two words far enough apart to correct three (format) or
// three (version) bit errors.
TEST(QrTables, FormatAndVersionWordsAreBchCodewords)
{
    EXPECT_EQ(qr::FormatWord(qr::LevelL, 0), 0b111011111000100);
    EXPECT_EQ(qr::FormatWord(qr::LevelH, 7), 0b000100000111011);
    EXPECT_EQ(qr::VersionWord(7), 0x07C94);
    EXPECT_EQ(qr::VersionWord(40), 0x28C69);
    std::vector<int> formats;
    for (int level = 0; level < 4; ++level)
        for (int mask = 0; mask < 8; ++mask)
            formats.push_back(qr::FormatWord(level, mask));
    for (std::size_t i = 0; i < formats.size(); ++i)
        for (std::size_t j = i + 1; j < formats.size(); ++j)
            EXPECT_GE(std::popcount(static_cast<unsigned>(formats[i] ^ formats[j])), 7);
    for (int a = 7; a <= 40; ++a)
        for (int b = a + 1; b <= 40; ++b)
            EXPECT_GE(std::popcount(static_cast<unsigned>(qr::VersionWord(a) ^ qr::VersionWord(b))), 8);
    EXPECT_EQ(qr::AlphanumericValue(' '), 36);
    EXPECT_EQ(qr::AlphanumericValue(':'), 44);
    EXPECT_EQ(qr::AlphanumericValue('a'), -1);
}

TEST(QrCode, HelloWorldCodewordsAtLevelM)
{
    TQRCode encoder;
    encoder.QRCodeEncoding = Alpha;
    const TIntegerDynArray values = encoder.CodeValues(QStringLiteral("HELLO WORLD"));
    TBitString bs;
    encoder.EncodeAlpha(values, 0, static_cast<int>(values.size()), 1, bs);
    const TIntegerDynArray codewords = encoder.CreateCodewords(bs, 1, qr::LevelM);
    EXPECT_EQ(codewords, (TIntegerDynArray{32, 91, 11, 120, 209, 114, 220, 77, 67, 64, 236, 17, 236, 17, 236, 17,
                                           196, 35, 39, 119, 235, 215, 231, 226, 93, 23}));
}

TEST(QrCode, HelloWorldAtLevelQIsVersionOne)
{
    const Symbol symbol(QStringLiteral("HELLO WORLD"), Alpha, qr::LevelQ);
    EXPECT_EQ(symbol.encoder->SelectedVersion(), 1);
    const oracles::Decoded decoded = Decode(*symbol.encoder);
    EXPECT_EQ(decoded.text, QStringLiteral("HELLO WORLD")) << decoded.error.toStdString();
    EXPECT_EQ(decoded.ecLevel, QStringLiteral("Q"));
}

class QrEveryVersion : public ::testing::TestWithParam<int> {};

// Every version at this level, filled to its capacity, alternating numeric, alphanumeric and byte data.
TEST_P(QrEveryVersion, DecodesExactlyWithZxing)
{
    const int level = GetParam();
    for (int version = 1; version <= 40; ++version) {
        const int kind = version % 3;
        const Mode mode = kind == 0 ? Mode::Numeric : kind == 1 ? Mode::Alphanumeric : Mode::Byte;
        const TQRCodeEncoding encoding = kind == 0 ? Numeric : kind == 1 ? Alpha : Bytes;
        const QString pattern = kind == 0 ? QStringLiteral("3141592653") : kind == 1
            ? QStringLiteral("QR CODE $%*+-./: 0123456789") : QStringLiteral("Torvane label 7, Seite {1}; ");
        const QString text = Repeat(pattern, qr::CharacterCapacity(mode, version, level));
        const Symbol symbol(text, encoding, level, version);
        ASSERT_EQ(symbol.encoder->SelectedVersion(), version);
        EXPECT_EQ(SymbolModules(*symbol.encoder), qr::SymbolSize(version));
        const oracles::Decoded decoded = Decode(*symbol.encoder);
        EXPECT_EQ(decoded.text, text) << "version " << version << ": " << decoded.error.toStdString();
        EXPECT_EQ(decoded.ecLevel, QLatin1String(LevelNames[level])) << "version " << version;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, QrEveryVersion, ::testing::Values(0, 1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(LevelNames[info.param]); });

// With digits in numeric mode zint builds the same data codewords; given the mask we chose, its symbol
// shows our check codewords, interleaving, placement, format and version information module for module.
TEST(QrCode, NumericSymbolsMatchZintModuleForModule)
{
    const struct {
        int version, level, digits;
    } cases[] = {{1, qr::LevelM, 8}, {2, qr::LevelL, 40}, {7, qr::LevelQ, 150}, {10, qr::LevelH, 200},
                 {22, qr::LevelM, 1500}, {40, qr::LevelL, 7089}};
    for (const auto& c : cases) {
        QString digits;
        for (int k = 0; k < c.digits; ++k)
            digits += QChar(u'0' + (k * 3 + k / 7) % 10);
        const Symbol symbol(digits, Numeric, c.level, c.version);
        ASSERT_EQ(symbol.encoder->SelectedVersion(), c.version);
        const QStringList options = {QStringLiteral("--secure=%1").arg(c.level + 1), QStringLiteral("--vers=%1").arg(c.version),
                                     QStringLiteral("--mask=%1").arg(symbol.encoder->SelectedMask())};
        const oracles::ModuleRows zint = oracles::zintDump(QStringLiteral("58"), digits.toLatin1(), options);
        EXPECT_TRUE(oracles::sameModules(testing::ModuleRowsFor(symbol.encoder->Bars, Module, TModuleLayout::Rows), zint))
            << "version " << c.version << " level " << LevelNames[c.level];
    }
}

TEST(QrCode, EveryModeDecodesExactly)
{
    struct Case {
        TQRCodeEncoding encoding;
        QString text;
        QByteArray bytes;  // what the symbol carries, when it is not the text in UTF-8
    };
    const Case cases[] = {
        {Numeric, QStringLiteral("01234567890123456789"), {}},
        {Alpha, QStringLiteral("AC-42 $5.00 */+:%"), {}},
        {Bytes, QString::fromUtf8("Grüße aus Köln, 東京 & €"), {}},
        {Kanji, QString::fromUtf8("漢字テスト点茗"), QByteArray("\x8a\xbf\x8e\x9a\x83\x65\x83\x58\x83\x67\x93\x5f\xe4\xaa")},
        {Auto, QString::fromUtf8("ABC123 hello 0123456789012345 ÄÖÜ HTTP://X.Y/Z"), {}},
        {Auto, QStringLiteral("01234567"), {}},
        {Auto, QString(), {}},
        // Short UTF-8 that a reader would otherwise take for Shift JIS or ISO/IEC 8859-1: the ECI says which.
        {Bytes, QString::fromUtf8("é"), {}},
        {Auto, QString::fromUtf8("Ã©ï»¿"), {}},
    };
    for (const Case& c : cases) {
        const Symbol symbol(c.text, c.encoding, qr::LevelM);
        const oracles::Decoded decoded = Decode(*symbol.encoder);
        EXPECT_TRUE(decoded.valid) << c.text.toStdString() << ": " << decoded.error.toStdString();
        EXPECT_EQ(decoded.text, c.text);
        EXPECT_EQ(decoded.bytes, c.bytes.isEmpty() ? c.text.toUtf8() : c.bytes) << c.text.toStdString();
    }
}

// Random mixtures of digits, capitals, other text and non-ASCII characters drive the automatic
// mode choice through every change of mode, in all three version groups.
TEST(QrCode, RandomTextInAutomaticModeDecodesExactly)
{
    std::mt19937 random(20261214);
    const QString alphabets[] = {
        QStringLiteral("0123456789"),
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:"),
        QStringLiteral("abcdefghijklmnopqrstuvwxyz,;!?#"),
        QString::fromUtf8("äöüßéèñ€東京"),
    };
    for (int round = 0; round < 60; ++round) {
        const bool longText = round % 10 == 9;
        const int length = longText ? 250 + static_cast<int>(random() % 350) : 1 + static_cast<int>(random() % 120);
        QString text;
        while (text.size() < length) {
            const QString& alphabet = alphabets[random() % 4];
            const int run = 1 + static_cast<int>(random() % 20);
            for (int k = 0; k < run; ++k)
                text += alphabet[static_cast<qsizetype>(random() % static_cast<unsigned>(alphabet.size()))];
        }
        const int level = static_cast<int>(random() % (longText ? 2 : 4));  // long texts fit L and M
        const Symbol symbol(text, Auto, level);
        const oracles::Decoded decoded = Decode(*symbol.encoder);
        EXPECT_EQ(decoded.bytes, text.toUtf8()) << "version " << symbol.encoder->SelectedVersion() << ": "
                                                << decoded.error.toStdString();
        EXPECT_EQ(decoded.ecLevel, QLatin1String(LevelNames[level]));
    }
}

TEST(QrCode, ZbarReadsASample)
{
    const QString text = QString::fromUtf8("Torvane 7 – QR sample 0123456789");
    const Symbol symbol(text, Auto, qr::LevelH, 3);
    const QString path = testing::WritePng(symbol.encoder->Bars, Module, QStringLiteral("qr-zbar-sample"));
    ASSERT_FALSE(path.isEmpty());
    const oracles::ToolResult result = oracles::runTool(QStringLiteral("zbarimg"), {"--raw", "-q", path});
    ASSERT_TRUE(result.ok()) << result.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(result.out).trimmed(), text);
}

TEST(QrCode, AutomaticModeChoice)
{
    struct Case {
        QString text;
        std::string firstBits;  // mode indicator and count
        int length;
    };
    const Case cases[] = {
        {QStringLiteral("01234567"), "0001" "0000001000", 4 + 10 + 10 + 10 + 7},
        {QStringLiteral("AB-CD"), "0010" "000000101", 4 + 9 + 11 + 11 + 6},
        {QStringLiteral("ABC123"), "0100" "00000110", 4 + 8 + 48},
    };
    for (const Case& c : cases) {
        TQRCode encoder;
        TBitString bs;
        encoder.EncodeAuto(encoder.CodeValues(c.text), 1, bs);
        EXPECT_EQ(bs.StringValue().substr(0, c.firstBits.size()), c.firstBits) << c.text.toStdString();
        EXPECT_EQ(bs.GetLength(), c.length) << c.text.toStdString();
    }
}

TEST(QrCode, EmptyCodeGivesTerminatorAndPadCodewords)
{
    TQRCode encoder;
    TBitString bs;
    encoder.EncodeAuto({}, 1, bs);
    const TIntegerDynArray codewords = encoder.CreateCodewords(bs, 1, qr::LevelL);
    const TIntegerDynArray data(codewords.begin(), codewords.begin() + 19);
    EXPECT_EQ(data, (TIntegerDynArray{0, 236, 17, 236, 17, 236, 17, 236, 17, 236, 17, 236, 17, 236, 17, 236, 17,
                                      236, 17}));
}

TEST(QrCode, VersionIsTheSmallestThatFitsFromThePreferredOne)
{
    const Symbol five(QStringLiteral("HI"), Auto, qr::LevelL, 5);
    EXPECT_EQ(five.encoder->SelectedVersion(), 5);
    EXPECT_EQ(SymbolModules(*five.encoder), 37);
    const QString digits = Repeat(QStringLiteral("9876543210"), qr::CharacterCapacity(Mode::Numeric, 9, 0) + 1);
    const Symbol ten(digits, Numeric, qr::LevelL, 1);
    EXPECT_EQ(ten.encoder->SelectedVersion(), 10);
    EXPECT_EQ(Decode(*ten.encoder).text, digits);
    for (int version : {6, 7}) {
        const Symbol symbol(QStringLiteral("X"), Auto, qr::LevelL, version);
        const TQRBitMap& map = *symbol.encoder->BitMap();
        const int n = map.GetMaxX();
        int versionModules = 0;
        for (int i = 0; i < 18; ++i)
            for (int code : {map.GetBit(i / 3, n - 11 + i % 3), map.GetBit(n - 11 + i % 3, i / 3)})
                versionModules += code == TQRBitMap::VersionLight || code == TQRBitMap::VersionDark ? 1 : 0;
        EXPECT_EQ(versionModules, version >= 7 ? 36 : 0) << version;
    }
}

TEST(QrCode, ChosenMaskIsTheFirstOfLeastPenalty)
{
    for (const QString& text : {QStringLiteral("A"), QStringLiteral("HELLO WORLD"), QString(300, u'7')}) {
        TQRCode encoder;
        encoder.SetCode(text);
        encoder.MakeBarcode();
        const int size = qr::SymbolSize(encoder.SelectedVersion());
        TQRBitMap fresh(size, size, encoder.SelectedVersion());
        TBitString bs;
        encoder.EncodeAuto(encoder.CodeValues(text), encoder.SelectedVersion(), bs);
        fresh.PlaceCodewords(encoder.CreateCodewords(bs, encoder.SelectedVersion(), qr::LevelL));
        std::vector<int> penalties;
        for (int mask = 0; mask < 8; ++mask)
            penalties.push_back(fresh.MaskPenalty(mask));
        const int expected = static_cast<int>(std::min_element(penalties.begin(), penalties.end()) - penalties.begin());
        EXPECT_EQ(fresh.PlaceMask(qr::LevelL), expected);
    }
}

// Input a mode cannot carry, and data beyond the largest version, are refused: the input check
// fails and encoding raises instead of giving an empty symbol.
TEST(QrCode, RefusesWhatItCannotEncode)
{
    struct Case {
        TQRCodeEncoding encoding;
        QString text;
        int version;
        bool autoConfigurate;
    };
    const Case cases[] = {
        {Numeric, QStringLiteral("12a"), 1, true},
        {Alpha, QStringLiteral("abc"), 1, true},
        {Kanji, QString::fromUtf8("漢A"), 1, true},
        {Kanji, QString::fromUtf8("\xef\xbd\xb1漢"), 1, true},  // half-width katakana: one byte, not a pair
        {Bytes, QString(QChar(0xD800)), 1, true},                // a lone surrogate has no UTF-8 form
        {Numeric, QString(7090, u'1'), 1, true},
        {Bytes, QString(2954, u'x'), 1, true},
        {Bytes, QString(18, u'x'), 1, false},
    };
    for (const Case& c : cases) {
        TQRCode encoder;
        encoder.QRCodeEncoding = c.encoding;
        encoder.QRCodeVersion = c.version;
        encoder.AutoConfigurate = c.autoConfigurate;
        EXPECT_FALSE(encoder.IsCodeValid(c.text)) << c.text.left(20).toStdString();
        encoder.SetCode(c.text);
        EXPECT_THROW(encoder.MakeBarcode(), EBarcodeError) << c.text.left(20).toStdString();
    }
    TQRCode largest;
    EXPECT_TRUE(largest.IsCodeValid(QString(7089, u'1')));
}

TEST(QrCode, KanjiPairsOnlyAfterLeadBytes)
{
    TQRCode encoder;
    encoder.QRCodeEncoding = Kanji;
    EXPECT_EQ(encoder.CodeValues(QString::fromUtf8("\xef\xbd\xb1漢A")), (TIntegerDynArray{0xB1, 0x8ABF, 'A'}));
    EXPECT_THROW(encoder.CodeValues(QString::fromUtf8("\xf0\x9f\x98\x80")), EBarcodeError);  // not in CP932
}

TEST(QrCode, TildeEscapes)
{
    EXPECT_EQ(TQRCode::PrepareCode(QStringLiteral("a~~b~d065~d999~")), QStringLiteral("a~bA") + QChar(255));
    EXPECT_THROW(TQRCode::PrepareCode(QStringLiteral("~e000026")), EBarcodeError);
}

TEST(QrCode, Fnc1AndStructuredAppendHeaders)
{
    TQRCode gs1;
    gs1.Fnc1Mode = 1;
    gs1.BarWidth = Module;
    gs1.SetCode(QStringLiteral("0104912345123459"));
    gs1.MakeBarcode();
    const oracles::Decoded decoded = Decode(gs1);
    EXPECT_EQ(decoded.symbologyIdentifier, QStringLiteral("]Q3"));
    EXPECT_EQ(decoded.text, QStringLiteral("0104912345123459"));

    TQRCode part;
    part.StructuredAppend = true;
    part.StructuredAppendCounter = 3;
    part.StructuredAppendIndex = 2;
    part.BarWidth = Module;
    part.SetCode(QStringLiteral("PART TWO"));
    part.MakeBarcode();
    EXPECT_EQ(Decode(part).text, QStringLiteral("PART TWO"));
    part.StructuredAppendIndex = 4;
    EXPECT_THROW(part.MakeBarcode(), EBarcodeError);
}

// Structured append: every symbol of a set carries the parity of the whole message (the exclusive or
// of all its bytes), which zxing-cpp takes as the set's id and joins the symbols by. A Kanji part
// counts with its two Shift JIS bytes.
TEST(QrCode, StructuredAppendSetsShareTheParityOfTheWholeMessage)
{
    const struct {
        TQRCodeEncoding encoding;
        QStringList parts;
    } sets[] = {
        {qrecdAuto, {QStringLiteral("STRUCTURED APPEND "), QStringLiteral("across three symbols, 12345 "),
                     QStringLiteral("and the last part \u00e9t\u00e9")}},
        {qrecdAuto, {QStringLiteral("A"), QStringLiteral("B")}},
        {qrecdKanji, {QString::fromUtf8("漢字"), QString::fromUtf8("かな")}},
    };
    for (const auto& set : sets) {
        const QString message = set.parts.join(QString());
        SCOPED_TRACE(message.toStdString());
        TQRCode whole;
        whole.QRCodeEncoding = set.encoding;
        int parity = 0;
        for (const QString& part : set.parts)
            parity ^= whole.MessageParity(part);
        EXPECT_EQ(parity, whole.MessageParity(message));
        std::vector<oracles::GrayImage> pictures;
        for (qsizetype i = 0; i < set.parts.size(); ++i) {
            TQRCode symbol;
            symbol.QRCodeEncoding = set.encoding;
            symbol.StructuredAppend = true;
            symbol.StructuredAppendCounter = static_cast<int>(set.parts.size());
            symbol.StructuredAppendIndex = static_cast<int>(i) + 1;
            symbol.StructuredAppendParity = parity;
            symbol.BarWidth = Module;
            symbol.SetCode(set.parts[i]);
            symbol.MakeBarcode();
            const oracles::Decoded decoded = Decode(symbol);
            EXPECT_EQ(decoded.text, set.parts[i]);
            EXPECT_EQ(decoded.sequenceIndex, i);
            EXPECT_EQ(decoded.sequenceSize, set.parts.size());
            EXPECT_EQ(decoded.sequenceId, QString::number(parity));
            pictures.push_back(oracles::rasterise(Rects(symbol), {Module, 3, 4}));
        }
        EXPECT_EQ(oracles::joinedSequences(pictures, {false, QStringLiteral("QRCode")}), QStringList{message});
    }
    TQRCode outOfRange;
    outOfRange.StructuredAppend = true;
    outOfRange.StructuredAppendParity = 256;
    outOfRange.SetCode(QStringLiteral("A"));
    EXPECT_THROW(outOfRange.MakeBarcode(), EBarcodeError);
}

TEST(QrCode, FactoryPassesItsOptionsAndReportsFailure)
{
    TBarcodeFactory factory;
    factory.SetBarcodeSymbology(bsQRCode);
    factory.SetBarcodeUnit(buInch);
    factory.SetBarWidth(Module);
    factory.SetQRCodeErrorCorrectionLevel(qrlH);
    factory.SetQRCodeVersion(qrvV05);
    factory.SetCode(QStringLiteral("FACTORY 42"));
    factory.Update();
    ASSERT_TRUE(factory.LastError.IsEmpty()) << factory.LastError.Text().toStdString();
    EXPECT_EQ(static_cast<int>(std::lround(factory.Bars.BarsSize().width() / Module)), 37);
    const oracles::Decoded decoded =
        oracles::decodeRects(testing::DarkRectsOf(factory.Bars), {Module, 3, 4}, {false, QStringLiteral("QRCode")});
    EXPECT_EQ(decoded.text, QStringLiteral("FACTORY 42"));
    EXPECT_EQ(decoded.ecLevel, QStringLiteral("H"));

    factory.SetQRCodeEncoding(qrecdNumeric);
    factory.Update();
    EXPECT_TRUE(factory.Bars.BarList.isEmpty());
    EXPECT_FALSE(factory.LastError.IsEmpty());
}

}  // namespace
}  // namespace barcode
