#pragma once

#include <QPixmap>

namespace app {

// The illustrations of the label setup wizard, drawn rather than stored.

// A sheet with one label measured across and down: setting up a label of one's own size.
QPixmap CustomLabelPicture();
// A sheet of labels beside a list: choosing a label-stock template.
QPixmap TemplateListPicture();
// A printer with a sheet coming out.
QPixmap PrinterPicture();
// 74 x 195: a plain sheet of labels above a roll of labels; the halves meet at y = 99.
QPixmap PaperTypePicture();
// 74 x 195: rectangle, round rectangle, ellipse and disc in bands of 50 pixels from the top.
QPixmap LabelShapePicture();
// An upright or a turned sheet with a letter on it.
QPixmap OrientationPicture(bool landscape);

}  // namespace app
