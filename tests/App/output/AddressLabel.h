#pragma once

#include "App/data/DataTable.h"
#include "App/output/OutputLabel.h"
#include "App/view/DocumentViewer.h"

#include <QString>

// An address label on Avery 5160 stock (letter paper, 3 × 10 labels of 2.625 × 1 inches, an inch
// document): a Code 128 symbol of the "Code" column, a QR symbol of the "Url" column and two
// stretched texts of the "Name" and "City" columns, over a table of numbered rows.
namespace outputtest {

struct AddressLabel {
    explicit AddressLabel(int rows = 30);

    app::TDocumentViewer view;
    app::DataTable table;
    // The label as the output commands hand it to a run: its outline one pixel of the view wide.
    app::OutputLabel Output() const;
    // Binds the label's data objects to a row of the table through the data binding.
    void Bind(int row);
    // What row `row` carries in each column.
    static QString Code(int row);
    static QString Url(int row);
    // The table as CSV text: Code,Url,Name,City.
    static QString Csv(int rows);
};

}  // namespace outputtest
