#include "BarsOracle.h"

#include "barcode/BarcodeError.h"
#include "barcode/symbologies/MaxiCode.h"
#include "oracles/Zint.h"
#include "oracles/ZxingDecoder.h"

#include <gtest/gtest.h>

#include <memory>

namespace barcode {
namespace {

struct Settings {
    int mode = 4;
    QString zip;
    QString country = QStringLiteral("840");
    QString service = QStringLiteral("001");
    int index = 1;
    int count = 1;
    bool tilde = false;

    Settings& Zip(const QString& value) { zip = value; return *this; }
    Settings& Country(const QString& value) { country = value; return *this; }
    Settings& Service(const QString& value) { service = value; return *this; }
    Settings& Sequence(int i, int n) { index = i; count = n; return *this; }
    Settings& Tilde() { tilde = true; return *this; }
};

Settings Mode(int mode)
{
    Settings settings;
    settings.mode = mode;
    return settings;
}

std::unique_ptr<TMaxiCode> Encoder(const QString& text, const Settings& settings = {})
{
    auto encoder = std::make_unique<TMaxiCode>();
    encoder->Mode = settings.mode;
    encoder->ZipCode = settings.zip;
    encoder->CountryCode = settings.country;
    encoder->ServiceClass = settings.service;
    encoder->SetSymbolCount(settings.count);
    encoder->SetSymbolIndex(settings.index);
    encoder->HandleTilde = settings.tilde;
    encoder->SetCode(text);
    return encoder;
}

oracles::Decoded Decoded(const TMaxiCode& encoder)
{
    return oracles::decodeRects(testing::DarkRectsOf(encoder.Bars), {encoder.BarWidth, 12, 4},
                                {true, QStringLiteral("MaxiCode")});
}

// The 33 rows of 30 module positions, as zint dumps them.
oracles::ModuleRows Grid(const TBars& bars)
{
    oracles::ModuleRows rows(TMaxiCode::Rows, std::string(TMaxiCode::Columns, '0'));
    for (qsizetype i = 0; i < bars.BarList.size(); ++i)
        if (bars.BarList[i].FIsBlackBar)
            rows[i / TMaxiCode::Columns][i % TMaxiCode::Columns] = '1';
    return rows;
}

TEST(MaxiCode, EveryModeDecodesWithZxing)
{
    const QString text = QStringLiteral("Torvane label 0042, lot 123456789: \"OK\" {a|b}");
    // zxing-cpp gives the carrier fields of modes 2 and 3 first, each ended by GS.
    const auto carrier = [&](const char* zip) {
        return QString::fromLatin1(zip) + QStringLiteral("\x1d" "840\x1d" "001\x1d") + text;
    };
    struct Case {
        Settings settings;
        QString expected;
    };
    const Case cases[] = {
        {Mode(2).Zip(QStringLiteral("123456789")), carrier("123456789")},
        {Mode(2).Zip(QStringLiteral("12345")), carrier("12345")},
        {Mode(3).Zip(QStringLiteral("B1050")), carrier("B1050 ")},
        {Mode(2).Zip(QStringLiteral("W1J0LA")), carrier("W1J0LA")},
        {Mode(4), text},
        {Mode(5), text},
        {Mode(6), text},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings.mode);
        const auto encoder = Encoder(text, c.settings);
        encoder->MakeBarcode();
        ASSERT_EQ(encoder->Bars.BarList.size(), TMaxiCode::Rows * TMaxiCode::Columns);
        const oracles::Decoded decoded = Decoded(*encoder);
        EXPECT_TRUE(decoded.valid) << decoded.error.toStdString();
        EXPECT_EQ(decoded.text, c.expected);
    }
}

// Every character from 128 to 255 lies in code set C, D or E (0x85 in C) and reads back.
TEST(MaxiCode, UpperHalfOfLatin1Decodes)
{
    for (int first = 128; first < 256; first += 16) {
        QString text;
        for (int c = first; c < first + 16; ++c)
            text += QChar(c);
        SCOPED_TRACE(first);
        const auto encoder = Encoder(text, Mode(4));
        encoder->MakeBarcode();
        const oracles::Decoded decoded = Decoded(*encoder);
        EXPECT_TRUE(decoded.valid) << decoded.error.toStdString();
        EXPECT_EQ(decoded.text, text);
    }
}

TEST(MaxiCode, RatioTakesValuesFromAlmost07To3)
{
    TMaxiCode encoder;
    EXPECT_EQ(encoder.Ratio(), 1.0);
    for (const auto& [written, kept] : {std::pair{0.6999, 0.6999}, {3.0, 3.0}, {0.69, 3.0}, {3.01, 3.0}, {1.5, 1.5}}) {
        encoder.SetRatio(written);
        EXPECT_EQ(encoder.Ratio(), kept) << written;
    }
}

TEST(MaxiCode, StructuredAppendDecodes)
{
    for (int index = 1; index <= 3; ++index) {
        const auto encoder = Encoder(QStringLiteral("PART %1").arg(index), Mode(4).Sequence(index, 3));
        EXPECT_EQ(encoder->Message().mid(1, 2), (QList<int>{33, (index - 1) * 8 + 2}));
        encoder->MakeBarcode();
        const oracles::Decoded decoded = Decoded(*encoder);
        EXPECT_EQ(decoded.text, QStringLiteral("PART %1").arg(index));
        EXPECT_EQ(decoded.sequenceIndex, index - 1);
        EXPECT_EQ(decoded.sequenceSize, 3);
    }
}

// A count outside 1 to 8 and a position outside 1 to the count are ignored: the symbol keeps the
// values it had, the single symbol and the first position, and reads as such.
TEST(MaxiCode, SequenceValuesOutOfRangeAreIgnored)
{
    const struct {
        int index;
        int count;
        int readIndex;  // zxing-cpp counts from 0; -1 without structured append
        int readSize;
    } cases[] = {
        {1, 9, -1, -1}, {1, 0, -1, -1}, {1, -3, -1, -1}, {4, 3, 0, 3}, {0, 3, 0, 3}, {8, 8, 7, 8}, {3, 256, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("index %1 of %2").arg(c.index).arg(c.count).toStdString());
        const auto encoder = Encoder(QStringLiteral("PART"), Mode(4).Sequence(c.index, c.count));
        encoder->MakeBarcode();
        const oracles::Decoded decoded = Decoded(*encoder);
        EXPECT_TRUE(decoded.valid) << decoded.error.toStdString();
        EXPECT_EQ(decoded.text, QStringLiteral("PART"));
        EXPECT_EQ(decoded.sequenceIndex, c.readIndex);
        EXPECT_EQ(decoded.sequenceSize, c.readSize);
    }
}

// A lower count set after the position takes the position back to the first.
TEST(MaxiCode, LowerCountResetsAPositionBeyondIt)
{
    TMaxiCode encoder;
    encoder.SetSymbolCount(5);
    encoder.SetSymbolIndex(4);
    encoder.SetSymbolCount(3);
    EXPECT_EQ(encoder.SymbolIndex(), 1);
    encoder.SetSymbolIndex(3);
    encoder.SetSymbolCount(6);
    EXPECT_EQ(encoder.SymbolIndex(), 3);
}

// Data that fills the symbol leaves no room for padding, where zint pads differently: the whole
// symbol, check codewords included, is then zint's.
TEST(MaxiCode, FullSymbolsEqualZint)
{
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ").repeated(4);
    struct Case {
        Settings settings;
        QString text;
        QStringList zintArguments;
    };
    const Case cases[] = {
        {Mode(4), letters.left(93), {QStringLiteral("--mode=4")}},
        {Mode(5), letters.left(77), {QStringLiteral("--mode=5")}},
        {Mode(6), letters.left(93), {QStringLiteral("--mode=6")}},
        {Mode(2).Zip(QStringLiteral("123456789")), letters.left(84),
         {QStringLiteral("--mode=2"), QStringLiteral("--primary=123456789840001")}},
        {Mode(3).Zip(QStringLiteral("B1050")), letters.left(84), {QStringLiteral("--mode=3"), QStringLiteral("--primary=B1050 840001")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings.mode);
        const auto encoder = Encoder(c.text, c.settings);
        encoder->MakeBarcode();
        EXPECT_TRUE(oracles::sameModules(Grid(encoder->Bars),
                                         oracles::zintDump(QStringLiteral("MAXICODE"), c.text.toLatin1(), c.zintArguments)));
    }
}

TEST(MaxiCode, DataCodewords)
{
    const QList<int> twelve = Encoder(QStringLiteral("12"))->Message();
    EXPECT_EQ(twelve.mid(0, 5), (QList<int>{4, 49, 50, 63, 33}));
    // Nine digits in a row become one numeric shift and five codewords; eight stay characters.
    EXPECT_EQ(Encoder(QStringLiteral("123456789"))->Message().mid(0, 7), (QList<int>{4, 31, 7, 22, 60, 52, 21}));
    EXPECT_EQ(Encoder(QStringLiteral("12345678"))->Message().mid(1, 8), (QList<int>{49, 50, 51, 52, 53, 54, 55, 56}));
    // A lone small letter is shifted, two in a row latch set B.
    EXPECT_EQ(Encoder(QStringLiteral("AbC"))->Message().mid(1, 4), (QList<int>{1, 59, 2, 3}));
    EXPECT_EQ(Encoder(QStringLiteral("Abc"))->Message().mid(1, 4), (QList<int>{1, 63, 2, 3}));
    // "~d065" is "A" when escapes are on, four characters when they are off.
    EXPECT_EQ(Encoder(QStringLiteral("~d065"), Mode(4).Tilde())->Message().mid(1, 2), (QList<int>{1, 63}));
}

TEST(MaxiCode, CarrierFields)
{
    // Mode 2: the postal code's length and value, the country code and class of service.
    const QList<int> primary = Encoder(QStringLiteral("X"), Mode(2).Zip(QStringLiteral("12345")))->Message().mid(0, 10);
    QString bits;
    for (qsizetype i = 9; i >= 0; --i)
        bits += QString::number(primary[i], 2).rightJustified(6, QLatin1Char('0'));
    EXPECT_EQ(bits.mid(0, 10).toInt(nullptr, 2), 1);
    EXPECT_EQ(bits.mid(10, 10).toInt(nullptr, 2), 840);
    EXPECT_EQ(bits.mid(20, 6).toInt(nullptr, 2), 5);
    EXPECT_EQ(bits.mid(26, 30).toInt(nullptr, 2), 12345);
    EXPECT_EQ(bits.mid(56, 4), QStringLiteral("0010"));
    // A postal code with a letter makes it mode 3.
    EXPECT_EQ(Encoder(QStringLiteral("X"), Mode(2).Zip(QStringLiteral("AB123")))->Message()[0] & 15, 3);

    // Without a postal code the fields come from the message header and leave the data.
    const QString header = QStringLiteral("[)>\x1e" "01\x1d" "96");
    const auto extracted = Encoder(header + QStringLiteral("152382802\x1d" "840\x1d" "001\x1d" "REST"), Mode(2));
    extracted->MakeBarcode();
    const oracles::Decoded decoded = Decoded(*extracted);
    EXPECT_TRUE(decoded.valid);
    EXPECT_TRUE(decoded.text.contains(QStringLiteral("152382802"))) << decoded.text.toStdString();
    EXPECT_TRUE(decoded.text.endsWith(QStringLiteral("REST"))) << decoded.text.toStdString();
}

// Each refusal names its reason: too long for the symbol, the carrier field that is wrong, a
// character no code set holds.
TEST(MaxiCode, RefusesWhatItCannotCarryWithTheReason)
{
    const platform::Reason tooLong(BarcodeFailure::DataTooLong, {QStringLiteral("MaxiCode")});
    const platform::Reason zip(BarcodeFailure::MaxiCodeZipCode);
    const platform::Reason country(BarcodeFailure::MaxiCodeCountryCode);
    const platform::Reason service(BarcodeFailure::MaxiCodeServiceClass);
    const platform::Reason character(BarcodeFailure::InvalidCharacter);
    const struct {
        const char* what;
        QString text;
        Settings settings;
        platform::Reason reason;
    } cases[] = {
        {"more than mode 4 holds", QString(94, QLatin1Char('A')), Mode(4), tooLong},
        {"more than mode 5 holds", QString(78, QLatin1Char('A')), Mode(5), tooLong},
        {"more than mode 2 holds", QString(85, QLatin1Char('A')), Mode(2).Zip(QStringLiteral("12345")), tooLong},
        {"no postal code in mode 2", QStringLiteral("DATA"), Mode(2), zip},
        {"ten-digit postal code", QStringLiteral("DATA"), Mode(2).Zip(QStringLiteral("1234567890")), zip},
        {"seven-character postal code", QStringLiteral("DATA"), Mode(3).Zip(QStringLiteral("AB12345")), zip},
        {"small letters in the postal code", QStringLiteral("DATA"), Mode(3).Zip(QStringLiteral("ab1")), zip},
        {"four-digit country", QStringLiteral("DATA"), Mode(2).Zip(QStringLiteral("12345")).Country(QStringLiteral("8400")), country},
        {"letters in the country", QStringLiteral("DATA"), Mode(3).Zip(QStringLiteral("AB1")).Country(QStringLiteral("US")), country},
        {"letters in the class", QStringLiteral("DATA"), Mode(2).Zip(QStringLiteral("12345")).Country(QStringLiteral("840")).Service(QStringLiteral("A1")), service},
        {"four-digit class", QStringLiteral("DATA"), Mode(2).Zip(QStringLiteral("12345")).Service(QStringLiteral("0001")), service},
        {"a character no code set holds", QString(QChar(0x0100)), Mode(4), character},
        {"an escape above 255", QStringLiteral("~d300"), Mode(4).Tilde(), character},
    };
    for (const auto& c : cases) {
        try {
            Encoder(c.text, c.settings)->MakeBarcode();
            ADD_FAILURE() << c.what << " is encoded";
        } catch (const EBarcodeError& error) {
            EXPECT_EQ(error.GetReason(), c.reason) << c.what << ": " << error.GetReason().Key().toStdString();
        }
    }
}

}  // namespace
}  // namespace barcode
