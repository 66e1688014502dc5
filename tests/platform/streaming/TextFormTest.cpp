// The text form line by line: indentation, line ends, numbers, strings, binary blocks,
// collections, and reading back what other writers produce.
#include "platform/streaming/BinaryToText.h"
#include "platform/streaming/BinaryWriter.h"
#include "platform/streaming/FloatText.h"
#include "platform/streaming/StreamError.h"
#include "platform/streaming/TextToBinary.h"

#include <gtest/gtest.h>

#include <limits>

using namespace platform;

namespace {

// A binary stream of one object "TThing" without name holding the given properties.
template <typename Fill>
QByteArray Stream(Fill fill, const QByteArray& objectName = {})
{
    TBinaryWriter writer;
    writer.WriteSignature();
    writer.WriteShortString("TThing");
    writer.WriteShortString(objectName);
    fill(writer);
    writer.WriteEndOfList();
    writer.WriteEndOfList();
    return writer.Data();
}

QByteArray OneProperty(const QByteArray& name, const std::function<void(TBinaryWriter&)>& value)
{
    return ObjectBinaryToText(Stream([&](TBinaryWriter& w) {
        w.WriteShortString(name);
        value(w);
    }));
}

}  // namespace

TEST(TextForm, ObjectHeaderWithAndWithoutName)
{
    EXPECT_EQ(ObjectBinaryToText(Stream([](TBinaryWriter&) {}, "Doc")), "object Doc: TThing\r\nend\r\n");
    EXPECT_EQ(ObjectBinaryToText(Stream([](TBinaryWriter&) {})), "object TThing\r\nend\r\n");
}

TEST(TextForm, ChildObjectsAreIndentedOneLevel)
{
    TBinaryWriter w;
    w.WriteSignature();
    w.WriteShortString("TDocument");
    w.WriteShortString("TDocument");
    w.WriteShortString("PL_DPI");
    w.WriteInteger(203);
    w.WriteEndOfList();
    w.WriteShortString("TRootGraph");
    w.WriteShortString("");
    w.WriteEndOfList();
    w.WriteShortString("TRectangle");
    w.WriteShortString("");
    w.WriteShortString("Fill.Color");
    w.WriteIdent("clWhite");
    w.WriteEndOfList();
    w.WriteEndOfList();
    w.WriteEndOfList();
    w.WriteEndOfList();
    EXPECT_EQ(ObjectBinaryToText(w.Data()),
              "object TDocument: TDocument\r\n"
              "  PL_DPI = 203\r\n"
              "  object TRootGraph\r\n"
              "    object TRectangle\r\n"
              "      Fill.Color = clWhite\r\n"
              "    end\r\n"
              "  end\r\n"
              "end\r\n");
}

TEST(TextForm, ScalarValues)
{
    EXPECT_EQ(OneProperty("A", [](TBinaryWriter& w) { w.WriteInteger(-16777216); }),
              "object TThing\r\n  A = -16777216\r\nend\r\n");
    EXPECT_EQ(OneProperty("B", [](TBinaryWriter& w) { w.WriteBoolean(false); }), "object TThing\r\n  B = False\r\nend\r\n");
    EXPECT_EQ(OneProperty("C", [](TBinaryWriter& w) { w.WriteIdent("salScale"); }),
              "object TThing\r\n  C = salScale\r\nend\r\n");
    EXPECT_EQ(OneProperty("D", [](TBinaryWriter& w) { w.WriteSet({}); }), "object TThing\r\n  D = []\r\nend\r\n");
    EXPECT_EQ(OneProperty("E", [](TBinaryWriter& w) { w.WriteSet({"dsCanResize", "dsCanRotate"}); }),
              "object TThing\r\n  E = [dsCanResize, dsCanRotate]\r\nend\r\n");
    EXPECT_EQ(OneProperty("F", [](TBinaryWriter& w) { w.WriteNil(); }), "object TThing\r\n  F = nil\r\nend\r\n");
    EXPECT_EQ(OneProperty("G", [](TBinaryWriter& w) { w.WriteString(QString()); }), "object TThing\r\n  G = ''\r\nend\r\n");
}

TEST(TextForm, FloatsInFixedNotationWithEighteenDecimals)
{
    EXPECT_EQ(FormatFloatText(0.01), "0.010000000000000000");
    EXPECT_EQ(FormatFloatText(1.0), "1.000000000000000000");
    EXPECT_EQ(FormatFloatText(0.0), "0.000000000000000000");
    EXPECT_EQ(FormatFloatText(-1.25), "-1.250000000000000000");
    EXPECT_EQ(FormatFloatText(25.4), "25.400000000000000000");
    EXPECT_EQ(FormatFloatText(0.0104166666666667), "0.010416666666666700");
    // Where 16 digits would bring back another double, more are written.
    EXPECT_EQ(FormatFloatText(0.1 + 0.2), "0.300000000000000040");
    EXPECT_EQ(FormatFloatText(25.4f), "25.399999618530273000");
    EXPECT_EQ(FormatFloatText(1e20), "1.000000000000000E+20");
    EXPECT_EQ(FormatFloatText(-std::numeric_limits<double>::infinity()), "-INF");
}

TEST(TextForm, FloatTextReadsBackToTheSameDouble)
{
    for (double value : {0.1, 1.0 / 3, 2.0 / 3 * 1e-7, 123456789.123456789, 1e300, 4.9e-324, 1.0 / 96, -0.0}) {
        long double read = 0;
        ASSERT_TRUE(ParseFloatText(FormatFloatText(value).toStdString(), read));
        EXPECT_EQ(static_cast<double>(read), value) << FormatFloatText(value).toStdString();
    }
}

TEST(TextForm, FloatSuffixesKeepSingleCurrencyAndDate)
{
    const QByteArray binary = Stream([](TBinaryWriter& w) {
        w.WriteShortString("S");
        w.WriteSingle(25.4f);
        w.WriteShortString("C");
        w.WriteCurrency(-12345678);
        w.WriteShortString("D");
        w.WriteDate(45000.5);
    });
    const QByteArray text = ObjectBinaryToText(binary);
    EXPECT_EQ(text, "object TThing\r\n"
                    "  S = 25.399999618530273000s\r\n"
                    "  C = -1234.5678c\r\n"
                    "  D = 45000.500000000000000000d\r\n"
                    "end\r\n");
    EXPECT_EQ(ObjectTextToBinary(text), binary);
}

TEST(TextForm, StringsQuoteRunsAndCodeTheRest)
{
    EXPECT_EQ(OneProperty("T", [](TBinaryWriter& w) { w.WriteString(QStringLiteral("it's\r\n")); }),
              "object TThing\r\n  T = 'it'#39's'#13#10\r\nend\r\n");
    EXPECT_EQ(OneProperty("W", [](TBinaryWriter& w) { w.WriteString(QString::fromUtf8("a\xC3\xA9\xE2\x82\xAC")); }),
              "object TThing\r\n  W = 'a'#233#8364\r\nend\r\n");
}

TEST(TextForm, LongStringsBreakEverySixtyFourCharacters)
{
    const QString text = QString(64, QLatin1Char('a')) + QString(64, QLatin1Char('b')) + QStringLiteral("'c");
    EXPECT_EQ(OneProperty("L", [&](TBinaryWriter& w) { w.WriteString(text); }),
              "object TThing\r\n"
              "  L = \r\n"
              "    '" + QByteArray(64, 'a') + "' +\r\n"
              "    '" + QByteArray(64, 'b') + "' +\r\n"
              "    #39'c'\r\n"
              "end\r\n");
    // Exactly 64 characters stay on the line.
    EXPECT_EQ(OneProperty("L", [](TBinaryWriter& w) { w.WriteString(QString(64, QLatin1Char('a'))); }),
              "object TThing\r\n  L = '" + QByteArray(64, 'a') + "'\r\nend\r\n");
}

TEST(TextForm, BinaryBlocksOfThirtyTwoBytesPerLine)
{
    EXPECT_EQ(OneProperty("P", [](TBinaryWriter& w) { w.WriteBinary(QByteArray("\x01\xAB", 2)); }),
              "object TThing\r\n  P = {01AB}\r\nend\r\n");
    EXPECT_EQ(OneProperty("P", [](TBinaryWriter& w) { w.WriteBinary({}); }), "object TThing\r\n  P = {}\r\nend\r\n");
    EXPECT_EQ(OneProperty("P", [](TBinaryWriter& w) { w.WriteBinary(QByteArray(33, '\x0F')); }),
              "object TThing\r\n  P = {\r\n    " + QByteArray(64, '0').replace("00", "0F") + "\r\n    0F}\r\nend\r\n");
}

TEST(TextForm, CollectionsAndLists)
{
    const QByteArray binary = Stream([](TBinaryWriter& w) {
        w.WriteShortString("CtrlHandles");
        w.WriteValueType(TValueType::vaCollection);
        w.WriteValueType(TValueType::vaList);
        w.WriteShortString("X");
        w.WriteExtended(0.5);
        w.WriteShortString("Name");
        w.WriteString(QStringLiteral("top"));
        w.WriteEndOfList();
        w.WriteValueType(TValueType::vaList);
        w.WriteEndOfList();
        w.WriteEndOfList();
        w.WriteShortString("Empty");
        w.WriteValueType(TValueType::vaCollection);
        w.WriteEndOfList();
        w.WriteShortString("Lines.Strings");
        w.WriteValueType(TValueType::vaList);
        w.WriteString(QStringLiteral("a"));
        w.WriteString(QStringLiteral("b"));
        w.WriteEndOfList();
    });
    const QByteArray text = ObjectBinaryToText(binary);
    EXPECT_EQ(text, "object TThing\r\n"
                    "  CtrlHandles = <\r\n"
                    "    item\r\n"
                    "      X = 0.500000000000000000\r\n"
                    "      Name = 'top'\r\n"
                    "    end\r\n"
                    "    item\r\n"
                    "    end>\r\n"
                    "  Empty = <>\r\n"
                    "  Lines.Strings = (\r\n"
                    "    'a'\r\n"
                    "    'b')\r\n"
                    "end\r\n");
    EXPECT_EQ(ObjectTextToBinary(text), binary);
}

TEST(TextForm, NonAsciiNamesBringTheByteOrderMark)
{
    const QByteArray text = ObjectBinaryToText(Stream([](TBinaryWriter&) {}, "Caf\xC3\xA9"));
    EXPECT_EQ(text, "\xEF\xBB\xBFobject Caf\xC3\xA9: TThing\r\nend\r\n");
    EXPECT_EQ(ObjectTextToBinary(text), Stream([](TBinaryWriter&) {}, "Caf\xC3\xA9"));
}

TEST(TextForm, ReaderTakesOtherWritersSpellings)
{
    const QByteArray text = "object TThing\n"
                            "  S = 'it''s' + #$41\n"
                            "    + 'x'\n"
                            "  F = 1.5E+0000\n"
                            "  H = $FF\n"
                            "  B = {\n  0102\n  }\n"
                            "  N = -9223372036854775808\n"
                            "end\n";
    const QByteArray expected = Stream([](TBinaryWriter& w) {
        w.WriteShortString("S");
        w.WriteString(QStringLiteral("it'sAx"));
        w.WriteShortString("F");
        w.WriteExtended(1.5);
        w.WriteShortString("H");
        w.WriteInteger(255);
        w.WriteShortString("B");
        w.WriteBinary(QByteArray("\x01\x02", 2));
        w.WriteShortString("N");
        w.WriteInteger(std::numeric_limits<std::int64_t>::min());
    });
    EXPECT_EQ(ObjectTextToBinary(text), expected);
}

TEST(TextForm, BinaryToTextToBinaryIsExactWithoutFloats)
{
    const QByteArray binary = Stream([](TBinaryWriter& w) {
        w.WriteShortString("I");
        w.WriteInteger(-5);
        w.WriteShortString("L");
        w.WriteString(QString(300, QLatin1Char('z')));
        w.WriteShortString("U");
        w.WriteString(QString::fromUtf8("Stra\xC3\x9F" "e"));
        w.WriteShortString("W");
        w.WriteString(QString::fromUtf8("\xE6\x97\xA5\xE6\x9C\xAC"));
        w.WriteShortString("Q");
        w.WriteInteger(1LL << 40);
    });
    EXPECT_EQ(ObjectTextToBinary(ObjectBinaryToText(binary)), binary);
}
