// The text object: stretched text fills its box, paragraphs are placed as aligned, and the stored
// values survive save, undo and paste.
#include "RenderedLabel.h"

#include "document/DataGraphProblems.h"
#include "document/Document.h"
#include "document/TextGraph.h"
#include "platform/streaming/ComponentStreams.h"

#include <gtest/gtest.h>

namespace document {
namespace {

TTextGraph* AddText(TDocument& document, double left, double top, double width, double height, quint16 angle = 0)
{
    auto* text = new TTextGraph;
    document.GraphRoot()->AddGraph(text);
    text->SetGraphBounds(false, left, top, width, height, angle);
    return text;
}

TEST(TextGraph, NewTextIsBlackSampleTextWithoutOutline)
{
    TTextGraph text;
    EXPECT_EQ(text.GetDataValue(), QStringLiteral("Sample Text"));
    EXPECT_EQ(text.DrawStyle(), ttStretch);
    EXPECT_EQ(text.Fill()->Color(), platform::clBlack);
    EXPECT_EQ(text.Border()->Alpha(), 0);
    EXPECT_EQ(text.Font()->Name(), QStringLiteral("Verdana"));
    for (const int refused : {0, 7, -1})
        text.SetPL_FontScale(refused);
    EXPECT_EQ(text.PL_FontScale(), 1);
    text.SetPL_FontScale(6);
    EXPECT_EQ(text.PL_FontScale(), 6);
}

TEST(TextGraph, StretchedTextFillsItsBoxAtEveryRotation)
{
    TDocument document;
    for (const quint16 angle : {0, 30, 90, 180, 271}) {
        TTextGraph* text = AddText(document, 0, 0, 2, 0.5, angle);
        text->SetDataValue(QStringLiteral("Stretched Ég"));
        const QImage picture = sample::RenderWithMargin(*text, 0.2, 150);
        sample::WriteTestPicture(QStringLiteral("text-stretched-%1.png").arg(angle), picture);
        const TFloatRect bounds = text->GetTextBounds();
        EXPECT_NEAR(bounds.Left, 0, 1e-4) << angle;
        EXPECT_NEAR(bounds.Top, 0, 1e-4) << angle;
        EXPECT_NEAR(bounds.Right, 2, 1e-4) << angle;
        EXPECT_NEAR(bounds.Bottom, 0.5, 1e-4) << angle;
        // In a quarter turn the ink reaches the box on every side.
        const sample::InkBox ink = sample::FindInk(picture);
        ASSERT_GE(ink.left, 0);
        if (angle % 90 != 0)
            continue;
        EXPECT_NEAR(ink.left, 30, 3);
        EXPECT_NEAR(ink.top, 30, 3);
        EXPECT_NEAR(ink.right, picture.width() - 31, 3);
        EXPECT_NEAR(ink.bottom, picture.height() - 31, 3);
    }
}

TEST(TextGraph, ParagraphLinesAreAlignedInTheBox)
{
    // A 3 × 1 inch box at (0.5, 0.5) on a 4 × 2 inch picture at 100 dpi: the box spans the
    // columns 50 to 350 and the rows 50 to 150.
    struct Case {
        TTextAlignH h;
        TTextAlignV v;
        bool wrap;
    };
    const Case cases[] = {
        {TextAlignLeft, TextAlignTop, true},     {TextAlignHCenter, TextAlignVCenter, true},
        {TextAlignRight, TextAlignBottom, true}, {TextAlignLeft, TextAlignBottom, false},
        {TextAlignHCenter, TextAlignTop, false}, {TextAlignRight, TextAlignVCenter, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.h) << " " << int(c.v) << " wrap " << c.wrap);
        TDocument document;
        TTextGraph* text = AddText(document, 0.5, 0.5, 3, 1);
        text->SetDataValue(QStringLiteral("HHHH"));
        text->SetDrawStyle(ttParagraph);
        text->Font()->SetName(QStringLiteral("DejaVu Sans"));
        text->Font()->SetSize(20);
        text->SetTextAlignH(c.h);
        text->SetTextAlignV(c.v);
        text->SetWordWrap(c.wrap);
        const QImage picture = sample::RenderGraph(*text, 4, 2, 100);
        sample::WriteTestPicture(QStringLiteral("text-paragraph-%1-%2-%3.png").arg(int(c.h)).arg(int(c.v)).arg(c.wrap),
                                 picture);
        const sample::InkBox ink = sample::FindInk(picture);
        ASSERT_GE(ink.left, 0);
        // The layout's padding of a sixth of an em at each side, the side bearings, the leading.
        const int margin = 11;
        switch (c.h) {
        case TextAlignLeft:
            EXPECT_NEAR(ink.left, 50, margin);
            break;
        case TextAlignHCenter:
            EXPECT_NEAR((ink.left + ink.right) / 2.0, 200, 2);
            break;
        case TextAlignRight:
            EXPECT_NEAR(ink.right, 350, margin);
            break;
        }
        switch (c.v) {
        case TextAlignTop:
            EXPECT_NEAR(ink.top, 50, margin);
            break;
        case TextAlignVCenter:
            EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 100, 4);
            break;
        case TextAlignBottom:
            EXPECT_NEAR(ink.bottom, 150, margin);
            break;
        }
    }
}

TEST(TextGraph, AnUnwrappedCentredLineWiderThanTheBoxStaysCentred)
{
    TDocument document;
    TTextGraph* text = AddText(document, 1.75, 0.5, 0.5, 1);
    text->SetDataValue(QStringLiteral("HHHHHHHHHHHHHHHH"));
    text->SetDrawStyle(ttParagraph);
    text->Font()->SetName(QStringLiteral("DejaVu Sans"));
    text->Font()->SetSize(20);
    text->SetTextAlignH(TextAlignHCenter);
    text->SetWordWrap(false);
    const sample::InkBox ink = sample::FindInk(sample::RenderGraph(*text, 4, 2, 100));
    EXPECT_LT(ink.left, 175);
    EXPECT_GT(ink.right, 225);
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 200, 2);
}

// A text up to the bound is drawn whole; a longer one (a megabyte cell, a pasted book) is refused
// by its length, stretched or as a paragraph, and shows the error sign in its box's corner.
TEST(TextGraph, AValueBeyondTheBoundIsRefusedAndShowsTheErrorSign)
{
    TDocument document;
    TTextGraph* text = AddText(document, 0.5, 0.5, 3, 1);
    const QString atBound(TTextGraph::kMaxLength, u'W');
    text->SetDataValue(atBound);
    EXPECT_EQ(text->ValueProblem(atBound), QString());
    EXPECT_TRUE(FindDataGraphProblems(document).empty());
    const QImage whole = sample::RenderGraph(*text, 4, 2, 100);
    sample::WriteTestPicture(QStringLiteral("text-at-bound.png"), whole);
    const sample::InkBox filled = sample::FindInk(whole);
    EXPECT_NEAR(filled.left, 50, 3);
    EXPECT_NEAR(filled.right, 349, 3);

    QImage sign;
    for (const qsizetype length : {TTextGraph::kMaxLength + 1, qsizetype(1'600'000)})
        for (const TTextType style : {ttStretch, ttParagraph}) {
            SCOPED_TRACE(::testing::Message() << length << " " << int(style));
            const QString value(length, u'W');
            text->SetDrawStyle(style);
            text->SetDataValue(value);
            const QString why = QStringLiteral("The text has %1 characters; a text object shows at most 10000.").arg(length);
            EXPECT_EQ(text->ValueProblem(value), why);
            const std::vector<TDataGraphProblem> problems = FindDataGraphProblems(document);
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_EQ(problems[0].message, why);
            const QImage picture = sample::RenderGraph(*text, 4, 2, 100);
            if (sign.isNull()) {
                sign = picture;
                sample::WriteTestPicture(QStringLiteral("text-refused.png"), picture);
            }
            EXPECT_EQ(picture, sign);
            const sample::InkBox ink = sample::FindInk(picture);
            EXPECT_NEAR(ink.left, 50, 2);
            EXPECT_NEAR(ink.top, 50, 2);
            EXPECT_NEAR(ink.right, 90, 2);
            EXPECT_NEAR(ink.bottom, 90, 2);
            EXPECT_EQ(text->GetTextBounds().Width(), 0);
        }
}

TEST(TextGraph, AnEmptiedTextStaysEmptyThroughSaveUndoAndPaste)
{
    TDocument document;
    TTextGraph* text = AddText(document, 0, 0, 1, 1);
    text->SetDataValue(QString());
    TDocument fromText;
    fromText.LoadFromText(SaveDocumentText(document));
    TDocument fromUndo;
    fromUndo.LoadFromBinary(SaveDocumentBinary(document));
    for (const TDocument* loaded : {&fromText, &fromUndo})
        EXPECT_EQ(qobject_cast<TTextGraph*>(loaded->GraphRoot()->Graph(0))->GetDataValue(), QString());
    std::unique_ptr<platform::TComponent> pasted(
        platform::ReadComponentBinary(platform::WriteComponentBinary(*text), nullptr));
    EXPECT_EQ(qobject_cast<TTextGraph*>(pasted.get())->GetDataValue(), QString());
    EXPECT_EQ(text->GetTextBounds().Width(), 0);
}

TEST(TextGraph, CopyKeepsTheTargetsDrawStyleAndWrapping)
{
    TTextGraph source;
    source.SetDataValue(QStringLiteral("copied"));
    source.SetDrawStyle(ttParagraph);
    source.SetWordWrap(false);
    source.SetTextAlignH(TextAlignRight);
    source.Font()->SetSize(24);
    TTextGraph target;
    target.CopyFrom(source);
    EXPECT_EQ(target.GetDataValue(), QStringLiteral("copied"));
    EXPECT_EQ(target.TextAlignH(), TextAlignRight);
    EXPECT_EQ(target.Font()->Size(), 24);
    EXPECT_EQ(target.DrawStyle(), ttStretch);
    EXPECT_TRUE(target.WordWrap());
}

}  // namespace
}  // namespace document
