#pragma once

#include "document/GraphDefines.h"

#include <QDialog>
#include <QPoint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace app {

class DialogProvider;
class NumberEdit;
class TAppState;

// What the Options dialog edits.
struct OptionsValues {
    int Language = 0;
    document::TUnitType Unit = document::Centimeter;
    int NewDocMode = 0;
    int RecentFileCount = 10;
    bool ShowSplash = true;
    // The print position adjustment in millimetres.
    double AdjustX = 0.0;
    double AdjustY = 0.0;
};

// The crop-mark test page on one printer: the corner lies 1 cm from the paper's left and top
// edges, moved by the stored adjustment, and each arm is half an inch long.
struct CropMarkGeometry {
    QPoint Corner;  // in device pixels of the printable area
    int HorizontalArm = 0;
    int VerticalArm = 0;
};
CropMarkGeometry CropMarkOnPrinter(double adjustXmm, double adjustYmm, int dpiX, int dpiY, QPoint physicalOffset);
// Prints the page; false when the printer could not start the job.
bool PrintCropMark(QPrinter& printer, double adjustXmm, double adjustYmm);

// The Options dialog: language, unit, splash, how New starts, the length of the recent list and
// the print position adjustment with its test page. The adjustment is shown in the unit chosen
// when the dialog opened (centimetres for Centimeter) and read back in it.
class TForm_Options : public QDialog {
    Q_OBJECT
public:
    TForm_Options(DialogProvider& dialogs, const TAppState& state, QWidget* parent = nullptr);

    // Fills the fields; `languages` and `unitNames` (Inch, Millimeter, Centimeter) as shown.
    void Fill(const OptionsValues& values, const QStringList& languages, const QStringList& unitNames);
    OptionsValues Values() const;

    void Btn_CropMarkClick();

    QComboBox* CBox_Language;
    QComboBox* CBox_Unit;
    QCheckBox* CKBox_Splash;
    QGroupBox* GBox_NewDoc;
    QRadioButton* RBtn_Wizard;
    QRadioButton* RBtn_Expert;
    QSpinBox* SEdt_RecentFiles;
    QGroupBox* GBox_AdjustPrint;
    NumberEdit* Sedt_left;
    NumberEdit* SEdt_Top;
    QPushButton* Btn_CropMark;
    QLabel* Lab_Language;
    QLabel* Lab_Unit;
    QLabel* Lab_RecentFiles;
    QLabel* Lab_Left;
    QLabel* Lab_Top;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;

private:
    double divisor() const;

    DialogProvider& m_dialogs;
    const TAppState& m_state;
    document::TUnitType m_shownUnit = document::Centimeter;
};

}  // namespace app
