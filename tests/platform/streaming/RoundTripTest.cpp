// Objects of every stored kind survive binary -> object -> text -> object -> binary unchanged.
#include "SampleClasses.h"

#include "platform/streaming/BinaryToText.h"
#include "platform/streaming/ComponentStreams.h"
#include "platform/streaming/TextToBinary.h"

#include <gtest/gtest.h>

#include <memory>

using namespace platform;
using sample::TSample;

namespace {

class RoundTrip : public testing::Test {
protected:
    void SetUp() override { sample::RegisterSampleClasses(); }
};

std::unique_ptr<TSample> ReadSample(const QByteArray& binary)
{
    return std::unique_ptr<TSample>(qobject_cast<TSample*>(ReadComponentBinary(binary, nullptr)));
}

}  // namespace

TEST_F(RoundTrip, EveryKindSurvivesBinaryTextBinaryByteForByte)
{
    std::unique_ptr<TSample> original(sample::MakeFullSample());
    const QByteArray binary = WriteComponentBinary(*original);

    std::unique_ptr<TSample> fromBinary = ReadSample(binary);
    ASSERT_TRUE(fromBinary);
    const QByteArray text = WriteComponentText(*fromBinary);
    std::unique_ptr<TSample> fromText(qobject_cast<TSample*>(ReadComponentText(text, nullptr)));
    ASSERT_TRUE(fromText);

    EXPECT_EQ(WriteComponentBinary(*fromText), binary) << text.toStdString();
}

TEST_F(RoundTrip, ValuesReadBackAreTheValuesWritten)
{
    std::unique_ptr<TSample> original(sample::MakeFullSample());
    std::unique_ptr<TSample> copy = ReadSample(WriteComponentBinary(*original));

    EXPECT_EQ(copy->Name(), "Root");
    EXPECT_EQ(copy->Tag(), -3);
    EXPECT_EQ(copy->int8, -128);
    EXPECT_EQ(copy->int16, -32768);
    EXPECT_EQ(copy->int32, 0);
    EXPECT_EQ(copy->int64, 1234567890123456789LL);
    EXPECT_EQ(copy->byte, 0);
    EXPECT_EQ(copy->word, 65535);
    EXPECT_EQ(copy->cardinal, 0xFF000000u);
    EXPECT_FALSE(copy->flag);
    EXPECT_EQ(copy->real, 0.1 + 0.2);
    EXPECT_EQ(copy->single, 25.4f);
    EXPECT_EQ(copy->text, QString());
    EXPECT_EQ(copy->letter, QLatin1Char('Q'));
    EXPECT_EQ(copy->kind, TSample::skSecond);
    EXPECT_EQ(copy->options, TSample::soItalic | TSample::soWide | TSample::soLast);
    EXPECT_EQ(copy->color, clBtnFace);
    EXPECT_EQ(copy->fill->color, 0x123456);
    EXPECT_EQ(copy->fill->alpha, 0);
    EXPECT_EQ(copy->fill->patternColor, 0u);
    EXPECT_EQ(copy->fill->texture->bytes, QByteArray(40, '\xAB'));
    EXPECT_EQ(copy->font->Name(), "DejaVu Sans");
    EXPECT_EQ(copy->font->Size(), 12);
    EXPECT_EQ(copy->font->Style(), TFont::fsBold | TFont::fsUnderline);
    EXPECT_EQ(copy->font->Charset(), 3);
    EXPECT_EQ(copy->font->Pitch(), TFont::fpFixed);
    EXPECT_EQ(copy->font->Color(), clRed);
    EXPECT_EQ(copy->lines->Strings(), QStringList({"first line", "", "it's"}));
    ASSERT_EQ(copy->items->Count(), 2);
    const auto* item = static_cast<sample::TSampleItem*>(copy->items->Items(0));
    EXPECT_EQ(item->x, -1.25);
    EXPECT_EQ(item->name, "a");
    EXPECT_FALSE(static_cast<sample::TSampleItem*>(copy->items->Items(1))->enabled);
    EXPECT_EQ(copy->width, 3);
    EXPECT_EQ(copy->unit, TSample::suMillimeter);
    EXPECT_EQ(copy->picture, QByteArray("\x89PNG\r\n\x1A\n", 8));
    EXPECT_EQ(copy->barcode->code, "ABC-");
    EXPECT_EQ(copy->barcode->barWidth, 0);
    ASSERT_EQ(copy->children.size(), 2);
    EXPECT_EQ(copy->children[0]->text, original->children[0]->text);
    EXPECT_EQ(copy->link, copy->children[1]);
    EXPECT_EQ(copy->children[0]->link, copy.get());
}

