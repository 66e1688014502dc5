#include "App/setup/SheetPicture.h"

#include "document/SheetPreview.h"

#include <QMouseEvent>

namespace app {

SheetPicture::SheetPicture(QWidget* parent) : QLabel(parent)
{
    setFixedSize(215, 233);
}

void SheetPicture::Paint(const document::TPageOptions& layout, document::TPreviewHints hints, const QColor& background)
{
    QImage image(size(), QImage::Format_RGB32);
    // The colour as the layout's drawing takes it: red in the low byte.
    const auto colour = platform::TColor(background.red() | background.green() << 8 | background.blue() << 16);
    document::DrawPageOptionsPreview(&layout, image, true, hints, colour);
    setPixmap(QPixmap::fromImage(image));
}

ClickablePicture::ClickablePicture(const QPixmap& picture, QWidget* parent) : QLabel(parent)
{
    setPixmap(picture);
    setFixedSize(picture.deviceIndependentSize().toSize());
    setCursor(Qt::PointingHandCursor);
}

void ClickablePicture::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    if (OnMouseDown && event->button() == Qt::LeftButton)
        OnMouseDown(event->position().toPoint());
}

}  // namespace app
