#include "App/setup/WizardPictures.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace app {

namespace {

const QColor kInk(70, 70, 70);
const QColor kPaper(Qt::white);
const QColor kLabel(222, 235, 252);
const QColor kMark(200, 40, 40);

QPixmap blank(int width, int height)
{
    QPixmap picture(width, height);
    picture.fill(Qt::transparent);
    return picture;
}

void begin(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kInk, 1));
}

void sheet(QPainter& painter, const QRectF& box)
{
    painter.setBrush(QColor(160, 160, 160));
    painter.setPen(Qt::NoPen);
    painter.drawRect(box.translated(3, 3));
    painter.setBrush(kPaper);
    painter.setPen(QPen(kInk, 1));
    painter.drawRect(box);
}

void labelGrid(QPainter& painter, const QRectF& area, int rows, int cols, qreal radius)
{
    const qreal gap = 3;
    const qreal width = (area.width() - gap * (cols - 1)) / cols;
    const qreal height = (area.height() - gap * (rows - 1)) / rows;
    painter.setBrush(kLabel);
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            painter.drawRoundedRect(QRectF(area.x() + col * (width + gap), area.y() + row * (height + gap), width, height),
                                    radius, radius);
}

void arrow(QPainter& painter, QPointF from, QPointF to)
{
    painter.setPen(QPen(kMark, 1.5));
    painter.drawLine(from, to);
    const QPointF direction = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF normal(-direction.y(), direction.x());
    for (const auto& [tip, back] : {std::pair{from, direction}, std::pair{to, -direction}}) {
        painter.drawLine(tip, tip + 5 * back + 3 * normal);
        painter.drawLine(tip, tip + 5 * back - 3 * normal);
    }
    painter.setPen(QPen(kInk, 1));
}

}  // namespace

QPixmap CustomLabelPicture()
{
    QPixmap picture = blank(96, 96);
    QPainter painter(&picture);
    begin(painter);
    sheet(painter, QRectF(18, 6, 62, 82));
    painter.setBrush(kLabel);
    painter.drawRoundedRect(QRectF(28, 26, 42, 28), 4, 4);
    arrow(painter, QPointF(28, 18), QPointF(70, 18));
    arrow(painter, QPointF(10, 26), QPointF(10, 54));
    return picture;
}

QPixmap TemplateListPicture()
{
    QPixmap picture = blank(96, 96);
    QPainter painter(&picture);
    begin(painter);
    sheet(painter, QRectF(6, 6, 54, 78));
    labelGrid(painter, QRectF(11, 11, 44, 68), 5, 2, 3);
    painter.setBrush(kPaper);
    painter.drawRect(QRectF(50, 40, 40, 50));
    for (int line = 0; line < 5; ++line) {
        painter.setBrush(line == 1 ? QColor(51, 153, 255) : QColor(190, 190, 190));
        painter.setPen(Qt::NoPen);
        painter.drawRect(QRectF(54, 45 + line * 9, 32, 5));
    }
    return picture;
}

QPixmap PrinterPicture()
{
    QPixmap picture = blank(96, 96);
    QPainter painter(&picture);
    begin(painter);
    sheet(painter, QRectF(28, 8, 40, 36));
    painter.setBrush(QColor(200, 200, 205));
    painter.drawRoundedRect(QRectF(10, 36, 76, 34), 6, 6);
    painter.setBrush(QColor(150, 150, 155));
    painter.drawRect(QRectF(22, 62, 52, 6));
    sheet(painter, QRectF(26, 66, 44, 24));
    labelGrid(painter, QRectF(30, 70, 36, 16), 2, 2, 2);
    painter.setBrush(QColor(60, 200, 80));
    painter.drawEllipse(QRectF(74, 42, 6, 6));
    return picture;
}

QPixmap PaperTypePicture()
{
    QPixmap picture = blank(74, 195);
    QPainter painter(&picture);
    begin(painter);
    sheet(painter, QRectF(12, 8, 48, 80));
    labelGrid(painter, QRectF(17, 13, 38, 70), 4, 2, 3);
    painter.setBrush(QColor(235, 235, 235));
    painter.drawEllipse(QRectF(10, 110, 36, 36));
    painter.setBrush(QColor(120, 120, 120));
    painter.drawEllipse(QRectF(22, 122, 12, 12));
    painter.setBrush(kPaper);
    painter.drawRect(QRectF(28, 110, 36, 80));
    painter.setBrush(kLabel);
    for (int label = 0; label < 3; ++label)
        painter.drawRoundedRect(QRectF(32, 118 + label * 24, 28, 20), 3, 3);
    return picture;
}

QPixmap LabelShapePicture()
{
    QPixmap picture = blank(74, 195);
    QPainter painter(&picture);
    begin(painter);
    painter.setBrush(kLabel);
    painter.drawRect(QRectF(14, 8, 46, 32));
    painter.drawRoundedRect(QRectF(14, 58, 46, 32), 8, 8);
    painter.drawEllipse(QRectF(14, 108, 46, 32));
    QPainterPath disc;
    disc.addEllipse(QRectF(19, 152, 36, 36));
    disc.addEllipse(QRectF(31, 164, 12, 12));
    painter.drawPath(disc);
    return picture;
}

QPixmap OrientationPicture(bool landscape)
{
    QPixmap picture = blank(48, 48);
    QPainter painter(&picture);
    begin(painter);
    const QRectF box = landscape ? QRectF(4, 10, 38, 28) : QRectF(10, 4, 28, 38);
    sheet(painter, box);
    QFont font = painter.font();
    font.setPixelSize(18);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(box, Qt::AlignCenter, QStringLiteral("A"));
    return picture;
}

}  // namespace app
