#pragma once

#include "App/data/DataTable.h"
#include "App/output/OutputLabel.h"
#include "App/view/DocumentViewer.h"

#include <QString>

namespace document {
class TBarcodeGraph;
}

// A shipping label on a 2 × 5 sheet of A4 (millimetres): a Code 128 and a QR symbol of the
// "Code" column and two texts of the "Name" and "City" columns, over a table of numbered rows.
namespace outputtest {

constexpr double kLabelWidth = 95;
constexpr double kLabelHeight = 55;
constexpr double kMargin = 10;

struct ShippingLabel {
    explicit ShippingLabel(int rows = 23);

    app::TDocumentViewer view;
    app::DataTable table;
    // The label as the output commands hand it to a run: its outline one pixel of the view wide.
    app::OutputLabel Output() const;
    // Binds the label's data objects to a row of the table through the data binding.
    void Bind(int row);
    // Turns the QR symbol into an Aztec symbol without its text, of modules `module` inches wide;
    // null when the label has no such symbol.
    document::TBarcodeGraph* AztecMatrix(double module);
    // The code row `row` carries.
    static QString Code(int row);
    // The table as CSV text: No,Code,Name,City.
    static QString Csv(int rows);
};

}  // namespace outputtest
