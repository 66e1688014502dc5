#pragma once

class QGroupBox;
class QRadioButton;
class QSpinBox;
class QWidget;

namespace app {

// The labels a run takes: identical copies of the shown label, a range of table rows or all rows.
// The controls carry the names the language texts know them by.
struct RowChoiceBox {
    QGroupBox* Box;
    QRadioButton* DupeCopies;
    QSpinBox* Quantity;
    QRadioButton* RowRange;
    QSpinBox* From;
    QSpinBox* To;
    QRadioButton* AllRows;
};

// Identical copies chosen, one copy, the row range 1 to 1.
RowChoiceBox CreateRowChoiceBox(QWidget* parent);

}  // namespace app
