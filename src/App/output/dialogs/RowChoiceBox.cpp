#include "App/output/dialogs/RowChoiceBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

#include <climits>

namespace app {

namespace {

QSpinBox* spin(QWidget* parent, const char* name, int maximum)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(1, maximum);
    box->setValue(1);
    return box;
}

QRadioButton* radio(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

}  // namespace

RowChoiceBox CreateRowChoiceBox(QWidget* parent)
{
    RowChoiceBox c;
    c.Box = new QGroupBox(parent);
    c.DupeCopies = radio(c.Box, "RBtn_DupeCopies", QStringLiteral("Identical copies of current displayed label"));
    c.DupeCopies->setChecked(true);
    c.Quantity = spin(c.Box, "SEdit_Quantity", INT_MAX);
    c.RowRange = radio(c.Box, "RBtn_RowRange", QStringLiteral("Variable label from the data table"));
    c.From = spin(c.Box, "SEdit_From", 1);
    c.To = spin(c.Box, "SEdit_To", 1);
    c.AllRows = radio(c.Box, "RBtn_AllRows", QStringLiteral("All variable label from the data table"));
    auto* grid = new QGridLayout(c.Box);
    grid->addWidget(c.DupeCopies, 0, 0);
    grid->addWidget(c.Quantity, 0, 1, 1, 3);
    grid->addWidget(c.RowRange, 1, 0);
    grid->addWidget(c.From, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("-"), c.Box), 1, 2);
    grid->addWidget(c.To, 1, 3);
    grid->addWidget(c.AllRows, 2, 0, 1, 4);
    return c;
}

}  // namespace app
