// The binary form value by value: tags, widths, byte order, the choice of string forms.
#include "platform/streaming/BinaryReader.h"
#include "platform/streaming/BinaryWriter.h"
#include "platform/streaming/Extended.h"
#include "platform/streaming/FloatText.h"
#include "platform/streaming/StreamError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace platform;

namespace {

QByteArray Hex(const char* hex)
{
    return QByteArray::fromHex(hex);
}

struct IntegerCase {
    std::int64_t value;
    const char* bytes;
};

void PrintTo(const IntegerCase& integerCase, std::ostream* out)
{
    *out << integerCase.value;
}

class IntegerEncoding : public testing::TestWithParam<IntegerCase> {};

}  // namespace

TEST_P(IntegerEncoding, UsesTheSmallestTagThatHoldsTheValue)
{
    TBinaryWriter writer;
    writer.WriteInteger(GetParam().value);
    EXPECT_EQ(writer.Data().toHex(), QByteArray(GetParam().bytes));
    TBinaryReader reader(writer.Data());
    EXPECT_EQ(reader.ReadIntegerData(reader.ReadValueType()), GetParam().value);
    EXPECT_TRUE(reader.AtEnd());
}

INSTANTIATE_TEST_SUITE_P(
    Tags, IntegerEncoding,
    testing::Values(IntegerCase{0, "0200"}, IntegerCase{127, "027f"}, IntegerCase{-128, "0280"},
                    IntegerCase{128, "038000"}, IntegerCase{-32768, "030080"}, IntegerCase{32768, "0400800000"},
                    IntegerCase{-16777216, "04000000ff"}, IntegerCase{2147483647, "04ffffff7f"},
                    IntegerCase{2147483648LL, "130000008000000000"},
                    IntegerCase{std::numeric_limits<std::int64_t>::min(), "130000000000000080"}));

TEST(StringForm, FollowsAsciiLengthAndUtf8Rules)
{
    EXPECT_EQ(StringValueType(QString()), TValueType::vaString);
    EXPECT_EQ(StringValueType(QString(255, QLatin1Char('a'))), TValueType::vaString);
    EXPECT_EQ(StringValueType(QString(256, QLatin1Char('a'))), TValueType::vaLString);
    EXPECT_EQ(StringValueType(QString::fromUtf8("a\xC3\xA9")), TValueType::vaUTF8String);   // 3 bytes < 4
    EXPECT_EQ(StringValueType(QString::fromUtf8("\xC3\xA9")), TValueType::vaWString);       // 2 bytes, not < 2
    EXPECT_EQ(StringValueType(QString::fromUtf8("\xE6\x97\xA5\xE6\x9C\xAC")), TValueType::vaWString);
    EXPECT_EQ(StringValueType(QString(QChar(0xD800)) + QStringLiteral("abc")), TValueType::vaWString);
}

TEST(StringForm, WritesLengthsAndBytes)
{
    TBinaryWriter writer;
    writer.WriteString(QStringLiteral("ab"));
    writer.WriteString(QString::fromUtf8("a\xC3\xA9"));
    writer.WriteString(QString::fromUtf8("\xC3\xA9"));
    EXPECT_EQ(writer.Data().toHex(), QByteArray("06026162"
                                                "140300000061c3a9"
                                                "1201000000e900"));
}

TEST(Extended, KnownEncodings)
{
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(EncodeExtended(1.0L).data()), 10).toHex(),
              QByteArray("0000000000000080ff3f"));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(EncodeExtended(-2.5L).data()), 10).toHex(),
              QByteArray("00000000000000a000c0"));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(EncodeExtended(0.0L).data()), 10).toHex(),
              QByteArray("00000000000000000000"));
}

TEST(Extended, EveryDoubleAndSingleSurvivesExactly)
{
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isnan(value))
            continue;
        EXPECT_EQ(ExtendedToDouble(DecodeExtended(EncodeExtended(value))), value);
    }
    for (double value : {std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max(),
                         -std::numeric_limits<double>::infinity(), 25.4, 0.01}) {
        EXPECT_EQ(ExtendedToDouble(DecodeExtended(EncodeExtended(value))), value);
    }
    EXPECT_EQ(static_cast<float>(DecodeExtended(EncodeExtended(25.4f))), 25.4f);
    EXPECT_TRUE(std::isnan(DecodeExtended(EncodeExtended(std::numeric_limits<double>::quiet_NaN()))));
}

TEST(Extended, EveryNaNIsWrittenAsTheOneTheTextFormReads)
{
    long double fromText = 0;
    ASSERT_TRUE(ParseFloatText(FormatFloatText(-std::numeric_limits<long double>::quiet_NaN()).toStdString(), fromText));
    const TExtendedBytes quiet = EncodeExtended(fromText);
    EXPECT_EQ(EncodeExtended(-std::numeric_limits<long double>::quiet_NaN()), quiet);
    EXPECT_EQ(EncodeExtended(std::numeric_limits<long double>::signaling_NaN()), quiet);
    EXPECT_EQ(EncodeExtended(DecodeExtended({0, 0, 0, 0, 0, 0, 0xF3, 0xFF, 0xFF, 0xFF})), quiet);
}

TEST(Extended, DenormalExtendedValuesRoundTrip)
{
    const long double tiny = std::numeric_limits<long double>::denorm_min() * 12345;
    EXPECT_EQ(DecodeExtended(EncodeExtended(tiny)), tiny);
}

TEST(Extended, AnyTenBytesDecodeWithoutTrouble)
{
    std::mt19937 random(3);
    for (int i = 0; i < 10000; ++i) {
        TExtendedBytes bytes;
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(random());
        const double value = ExtendedToDouble(DecodeExtended(bytes));
        EXPECT_TRUE(std::isnan(value) || std::isinf(value) || std::isfinite(value));
    }
    // Beyond the double range: an infinity, not undefined behaviour.
    EXPECT_TRUE(std::isinf(ExtendedToDouble(std::numeric_limits<long double>::max())));
}

TEST(BinaryReader, RefusesLengthsBeyondTheEnd)
{
    TBinaryReader longString(Hex("0cffffff7f41"));
    longString.ReadValueType();
    EXPECT_THROW(longString.ReadLongBytes(), EReadError);
    TBinaryReader wide(Hex("12ffffffff4100"));
    wide.ReadValueType();
    EXPECT_THROW(wide.ReadWideData(), EReadError);
    TBinaryReader shortString(Hex("0605616263"));
    shortString.ReadValueType();
    EXPECT_THROW(shortString.ReadShortString(), EReadError);
}

TEST(BinaryReader, NamesTheFaultInItsMessage)
{
    TBinaryReader reader(Hex("fe"));
    try {
        reader.ReadValueType();
        FAIL();
    } catch (const EReadError& error) {
        EXPECT_TRUE(error.Message().startsWith("Invalid stream format")) << error.Message().toStdString();
    }
    TBinaryReader truncated(Hex("04"));
    truncated.ReadValueType();
    try {
        truncated.ReadIntegerData(TValueType::vaInt32);
        FAIL();
    } catch (const EReadError& error) {
        EXPECT_TRUE(error.Message().startsWith("Stream read error")) << error.Message().toStdString();
    }
}
