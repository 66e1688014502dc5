// A label with one object of every kind: both stored forms round-trip byte for byte, Free Pascal
// reads and writes the same bytes, and the label is drawn for a person to look at.
#include "RenderedLabel.h"
#include "SampleDocuments.h"

#include "document/Document.h"
#include "platform/gdiplus/Graphics.h"

#include "FpcConverter.h"

#include <gtest/gtest.h>

namespace document {
namespace {

TEST(AllGraphKinds, BothFormsRoundTripByteForByte)
{
    const std::unique_ptr<TDocument> document = sample::MakeEveryKind();
    const QByteArray binary = SaveDocumentBinary(*document);
    const QByteArray text = SaveDocumentText(*document);
    TDocument fromBinary;
    fromBinary.LoadFromBinary(binary);
    TDocument fromText;
    fromText.LoadFromText(text);
    sample::WriteTestFile(QStringLiteral("every-kind.txt"), text);
    sample::WriteTestFile(QStringLiteral("every-kind-reloaded.txt"), SaveDocumentText(fromText));
    EXPECT_TRUE(SaveDocumentBinary(fromBinary) == binary);
    EXPECT_TRUE(SaveDocumentText(fromBinary) == text);
    EXPECT_TRUE(SaveDocumentBinary(fromText) == binary);
    EXPECT_TRUE(SaveDocumentText(fromText) == text);
    EXPECT_TRUE(fpc::RunFpc("--to-binary", fpc::RunFpc("--to-text", binary)) == binary);
    EXPECT_EQ(fromText.GraphRoot()->GraphCount(), document->GraphRoot()->GraphCount());
    for (const char* kind : {"TRectangle", "TRoundRect", "TEllipse", "TLine", "TRegularPolygon", "TPolygon",
                             "TPolyline", "TSpline", "TFillSpline", "TBezier", "TFillBezier", "TAdvGrid",
                             "TTextGraph", "TBarcodeGraph", "TImageGraph"})
        EXPECT_TRUE(text.contains(QByteArray("object ") + kind + "\r\n")) << kind;
}

TEST(AllGraphKinds, TheLabelIsDrawn)
{
    const std::unique_ptr<TDocument> document = sample::MakeEveryKind();
    QImage image(1200, 900, QImage::Format_ARGB32);
    image.setDotsPerMeterX(int(300 / 0.0254 + 0.5));
    image.setDotsPerMeterY(int(300 / 0.0254 + 0.5));
    image.fill(Qt::white);
    {
        platform::gdiplus::TGPGraphics g(&image);
        g.SetPageUnit(platform::gdiplus::UnitInch);
        document->Draw(&g);
    }
    sample::WriteTestPicture(QStringLiteral("every-kind.png"), image);
    EXPECT_GE(sample::FindInk(image).left, 0);
}

}  // namespace
}  // namespace document
