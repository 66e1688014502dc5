// The persistent classes themselves: collections, fonts, string lists and assignment.
#include "SampleClasses.h"

#include "platform/text/ConvertError.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Collection, AddDeleteAndIndex)
{
    TCollection items([](TCollection* c) { return new sample::TSampleItem(c); });
    TCollectionItem* first = items.Add();
    TCollectionItem* second = items.Add();
    EXPECT_EQ(items.Count(), 2);
    EXPECT_EQ(first->Index(), 0);
    EXPECT_EQ(second->Index(), 1);
    EXPECT_EQ(second->Collection(), &items);
    items.Delete(0);
    EXPECT_EQ(items.Count(), 1);
    EXPECT_EQ(second->Index(), 0);
    items.Delete(5);
    EXPECT_EQ(items.Count(), 1);
    EXPECT_EQ(items.Items(1), nullptr);
    EXPECT_EQ(items.CreateDetachedItem()->Index(), -1);
    items.Clear();
    EXPECT_EQ(items.Count(), 0);
}

TEST(Font, SizeAndHeightAtNinetySixPixelsPerInch)
{
    TFont font;
    EXPECT_EQ(font.Name(), "Tahoma");
    EXPECT_EQ(font.Height(), -11);
    EXPECT_EQ(font.Size(), 8);
    font.SetSize(10);
    EXPECT_EQ(font.Height(), -13);
    font.SetSize(12);
    EXPECT_EQ(font.Height(), -16);
    EXPECT_EQ(font.Size(), 12);
}

TEST(Font, AssignCopiesEveryAttribute)
{
    TFont source;
    source.SetName(QStringLiteral("Liberation Sans"));
    source.SetHeight(-20);
    source.SetStyle(TFont::fsItalic);
    source.SetColor(clNavy);
    source.SetCharset(SYMBOL_CHARSET);
    source.SetPitch(TFont::fpVariable);
    source.SetOrientation(900);
    TFont target;
    target.Assign(source);
    EXPECT_EQ(target.Name(), source.Name());
    EXPECT_EQ(target.Height(), -20);
    EXPECT_EQ(target.Style(), TFont::fsItalic);
    EXPECT_EQ(target.Color(), clNavy);
    EXPECT_EQ(target.Charset(), SYMBOL_CHARSET);
    EXPECT_EQ(target.Pitch(), TFont::fpVariable);
    EXPECT_EQ(target.Orientation(), 900);
}

TEST(Persistent, AssigningFromAnotherClassFails)
{
    TFont font;
    TStringList lines;
    try {
        font.Assign(lines);
        FAIL();
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.GetReason(), Reason(ConvertFailure::WrongClassAssigned, {QStringLiteral("TStringList"), QStringLiteral("TFont")}));
    }
    lines.SetStrings({QStringLiteral("a")});
    TStringList copy;
    copy.Assign(lines);
    EXPECT_EQ(copy.Strings(), lines.Strings());
}
