#pragma once

#include "App/data/DataTable.h"
#include "App/view/DocumentViewer.h"

#include "oracles/ZxingDecoder.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <memory>

// A shipping label on a 2 × 5 sheet of A4 (millimetres): a Code 128 and a QR symbol of the
// "Code" column and two texts of the "Name" and "City" columns, over a table of numbered rows.
namespace outputtest {

constexpr double kLabelWidth = 95;
constexpr double kLabelHeight = 55;
constexpr double kMargin = 10;

struct ShippingLabel {
    ShippingLabel(int rows = 23);

    app::TDocumentViewer view;
    app::DataTable table;
    // Binds the label's data objects to a row of the table, as the data binding does.
    void Bind(int row);
    // The code row `row` carries.
    static QString Code(int row);
};

QString OutputPath(const QString& name);

// The symbol of that zxing-cpp format in a part of a picture (pixels).
oracles::Decoded DecodeIn(const QImage& picture, const QRect& area, const QString& format);

// The box of the dark pixels in a part of a picture; empty when it has none.
QRect DarkBox(const QImage& picture, const QRect& area);

// The label drawn alone at the resolution, as the layout draws it: where its ink lies.
QImage RenderLabel(const ShippingLabel& label, int dpi);

}  // namespace outputtest
