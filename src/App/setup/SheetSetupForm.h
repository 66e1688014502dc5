#pragma once

#include "App/ui/DialogProvider.h"
#include "App/ui/NumberEdit.h"
#include "document/AppDefines.h"
#include "document/LabelSetupRoutines.h"
#include "document/PageOptions.h"

#include <QDialog>
#include <QGroupBox>
#include <QGridLayout>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace app {

// What the label setup dialog and the label setup wizard share: a working copy of a sheet layout
// that nothing outside sees before the caller takes it, the papers of the chosen printer, and the
// controls for printer, paper, margins, grid, label size and gaps with the rules that keep the
// layout whole while they are edited (the label grows or shrinks to fill what margins, gaps,
// rows and columns leave; a new label size takes the largest gap that fits).
//
// Lengths are shown in the layout's unit; a Centimeter layout holds millimetres and shows them
// divided by 10. Every write the form makes into its own controls happens with FUpdating set, and
// the handlers then do nothing.
class SheetSetupForm : public QDialog {
    Q_OBJECT
public:
    ~SheetSetupForm() override;

    // The working layout; the caller copies it after OK.
    document::TPageOptions* PageOptions() const { return FPageOptions; }
    // The paper list of the printer in view, in the driver's order.
    const QList<document::TPaperInfo>& PaperList() const { return FPaperList; }

    // The texts of the user messages; English until the program's language gives its own.
    std::function<QString(document::AppDefines::TDlgMessage)> MessageText;

    QComboBox* CBox_TmpltCat;
    QListWidget* Lst_Tmplt;
    QComboBox* CBox_Printers;
    QPushButton* Btn_PrinterSetup;
    QComboBox* CBox_Paper;
    QRadioButton* RBtn_Portrait;
    QRadioButton* RBtn_Landscape;
    QCheckBox* CKBox_CropMark;
    QCheckBox* CKBox_Outline;
    NumberEdit* Spin_MarginLeft;
    NumberEdit* Spin_MarginRight;
    NumberEdit* Spin_MarginTop;
    NumberEdit* Spin_MarginBottom;
    NumberEdit* Spin_Rows;
    NumberEdit* Spin_Cols;
    NumberEdit* Spin_LabWidth;
    NumberEdit* Spin_LabHeight;
    NumberEdit* Spin_LabRadius;
    NumberEdit* Spin_HGap;
    NumberEdit* Spin_VGap;
    QLabel* Lab_LabWidth;
    QLabel* Lab_LabHeight;
    QLabel* Lab_Radius;
    QLabel* Lab_PaperSiz;
    QLabel* Lab_PaperSize;

protected:
    SheetSetupForm(DialogProvider& dialogs, QWidget* parent);
    // The user's own category and template are named again in the new language.
    void changeEvent(QEvent* event) override;

    // Sets FUpdating for its lifetime and puts back what it was.
    class Updating {
    public:
        explicit Updating(SheetSetupForm* form) : m_form(form), m_was(form->FUpdating) { form->FUpdating = true; }
        ~Updating() { m_form->FUpdating = m_was; }
        Updating(const Updating&) = delete;
        Updating& operator=(const Updating&) = delete;

    private:
        SheetSetupForm* m_form;
        bool m_was;
    };

    // Lay out the captions and fields of the margins (two rows), the label size (three rows) or the
    // gaps (two rows) in the given group box; the dialog and the wizard title and stretch the
    // returned grid each their own way.
    QGridLayout* MarginsGrid(QGroupBox* box);
    QGridLayout* LabelSizeGrid(QGroupBox* box);
    QGridLayout* GapsGrid(QGroupBox* box);

    // Copies the layout in and takes its unit's divisor and step.
    void TakeLayout(const document::TPageOptions& layout);
    // Fills the template categories and selects the layout's template.
    void FillTemplates();
    // The chosen category and a template of the list as the catalogue names them; the lists show
    // the user's own category and template ("Custom") in the program's language.
    QString TemplateCategoryKey() const;
    static QString TemplateKey(const QListWidgetItem* item);
    // Shows the templates of the chosen category, none selected. A template file that cannot be
    // read is said so once, here, and lists the layout's own entry only.
    void FillTemplateNames();
    // The keys of the templates the list shows, in its order.
    QStringList ListedTemplateKeys() const;
    // Fills the printers and the selected printer's papers; returns whether it has papers.
    bool FillPrinters();
    void FillOrientation();
    // Margins, rows and columns (a disc layout first takes as many rows and columns as fit).
    void FillMargins();
    // Label size, corner or hole, and gaps, with the captions of the shape.
    void FillLabelSize();
    // The captions and fields of the layout's label shape: a disc has a diameter and a hole, a
    // round rectangle a corner radius.
    void ShowShapeFields();
    // The corner share of a round rectangle (0 to 0.5) or the hole of a disc (up to 90 % of the
    // diameter shown) in the radius field.
    void ShowCornerRadius();
    void ShowHole(double diameterShown);
    // "width x height" of two layout lengths as shown, in the user's locale.
    QString SizeNumbers(double width, double height) const;

    // The largest label across (a disc: the largest circle) for the margins, gaps and columns;
    // where they leave less room than the smallest label, the smallest label: a label's size
    // never reaches zero.
    void WidthRule();
    // The same down, with rows.
    void HeightRule();
    // With the other values as they are, the most a margin or gap may be (in the layout's unit),
    // or how many rows or columns there may be, so that every label keeps the smallest size.
    double RoomFor(const NumberEdit* field) const;
    // Takes the paper at that index of the paper list: orientation, code, name and size.
    void TakePaper(int index);
    // Reads the papers of the printer selected in CBox_Printers; false (the list unchanged) when
    // it has none.
    bool ReadPrinterPapers();
    // The printer's setup dialog on the selected printer and paper; the paper chosen there is
    // selected in CBox_Paper. True when it was confirmed.
    bool RunPrinterSetup();

    // Every road out of the form with OK ends in a layout that fits its paper: a number typed
    // and confirmed without leaving its field is fitted too.
    void done(int result) override;

    // What each length field changes in the layout, then AfterFieldEdit.
    void FieldChanged(NumberEdit* field, double value);
    virtual void AfterFieldEdit(NumberEdit* field) = 0;
    // The mark a field's dimension gets in the preview.
    document::TPreviewHints HintOf(const QWidget* field) const;
    // A field got the focus.
    virtual void FieldEntered(QWidget* field) = 0;
    virtual void OrientationChanged() = 0;
    virtual void CropMarkChanged() = 0;

    // Runs a handler unless the form is filling its controls; a failure is shown as a message.
    void Handle(const std::function<void()>& handler);
    // The same for handlers that run while the form fills its controls too.
    void HandleAlways(const std::function<void()>& handler);
    // A handler for every change of one of the shared controls.
    void ConnectSharedControls();

    DialogProvider& FDialogs;
    document::TPageOptions* FPageOptions;
    QList<document::TPaperInfo> FPaperList;
    int LUnitDiv = 1;
    float LIncrement = 0.1f;
    bool FUpdating = false;

private:
    void connectField(NumberEdit* field);
    // A margin or gap typed: its field's most becomes what leaves the labels room, and the layout
    // takes no more than that (the text keeps what is typed until the field is left).
    double withinRoom(NumberEdit* field, double value);
    // Rows or columns stepped beyond the room are taken back to the most that fits.
    int countWithinRoom(NumberEdit* field, double value);
};

}  // namespace app
