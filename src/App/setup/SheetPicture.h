#pragma once

#include "document/PageOptions.h"

#include <QLabel>

#include <functional>

namespace app {

// The picture of a sheet layout that the setup forms show (215 x 233 pixels): the sheet with its
// shadow and the marks of what is being edited, on a background colour.
class SheetPicture : public QLabel {
    Q_OBJECT
public:
    explicit SheetPicture(QWidget* parent = nullptr);

    void Paint(const document::TPageOptions& layout, document::TPreviewHints hints, const QColor& background);
};

// A picture that reacts to the mouse (hand cursor): the point pressed goes to OnMouseDown.
class ClickablePicture : public QLabel {
    Q_OBJECT
public:
    explicit ClickablePicture(const QPixmap& picture, QWidget* parent = nullptr);

    std::function<void(const QPoint& point)> OnMouseDown;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace app
