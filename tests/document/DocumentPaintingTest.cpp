// document::PaintDocumentToCanvas: a label drawn for output on a painter of its own, no view around.
#include "document/Document.h"
#include "document/DocumentPainting.h"
#include "document/PageOptions.h"
#include "document/RootGraph.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

constexpr int kDpi = 100;

// A label of 2 × 1 inches with the given outline setting.
std::unique_ptr<document::TDocument> makeLabel(bool printOutline)
{
    auto label = std::make_unique<document::TDocument>();
    label->PageOptions()->SetLabelWidth(2);
    label->PageOptions()->SetLabelHeight(1);
    label->PageOptions()->SetPrintLabelOutline(printOutline);
    return label;
}

// The label painted alone on a white picture at kDpi, its outline `outlineWidth` inches wide.
QImage paint(document::TDocument& label, float outlineWidth)
{
    QImage picture(2 * kDpi, kDpi, QImage::Format_RGB32);
    picture.setDotsPerMeterX(int(std::lround(kDpi / 0.0254)));
    picture.setDotsPerMeterY(picture.dotsPerMeterX());
    picture.fill(Qt::white);
    QPainter painter(&picture);
    document::PaintDocumentToCanvas(label, &painter, 0, 0, 1, outlineWidth);
    return picture;
}

bool dark(const QImage& picture, int x, int y)
{
    return qGray(picture.pixel(x, y)) < 128;
}

}  // namespace

TEST(DocumentPainting, TheOutlineIsAsWideAsGivenAndOnlyWhenTheLayoutPrintsIt)
{
    const auto outlined = makeLabel(true);
    // The pen lies on the label's edge; its inner half shows inside the clip to the label.
    const QImage wide = paint(*outlined, 0.1F);
    EXPECT_TRUE(dark(wide, 1, kDpi / 2));
    EXPECT_TRUE(dark(wide, 3, kDpi / 2));
    EXPECT_FALSE(dark(wide, 8, kDpi / 2));
    const QImage narrow = paint(*outlined, 0.04F);
    EXPECT_TRUE(dark(narrow, 0, kDpi / 2));
    EXPECT_FALSE(dark(narrow, 3, kDpi / 2));

    const auto plain = makeLabel(false);
    const QImage none = paint(*plain, 0.1F);
    EXPECT_FALSE(dark(none, 1, kDpi / 2));
    EXPECT_FALSE(dark(none, 3, kDpi / 2));
}

TEST(DocumentPainting, TheRootKeepsItsDesignMode)
{
    const auto label = makeLabel(false);
    document::TRootGraph& root = *label->GraphRoot();
    paint(*label, 0);
    EXPECT_FALSE(root.InDesignMode());
    root.SetDesignState(root.DesignState() | document::dsDesignMode);
    paint(*label, 0);
    EXPECT_TRUE(root.InDesignMode());
}
