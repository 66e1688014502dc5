#pragma once

#include "App/setup/SheetSetupForm.h"

class QLineEdit;
class QTabWidget;
class QWidget;

namespace app {

class SheetPicture;

// The label setup dialog: template, printer and paper, page (margins, grid, header and footer)
// and label (shape, size, gaps) on four tabs, with a picture of the sheet that follows every
// change. It edits a copy of the layout; the Setup command (EditLayout) hands it back only after
// OK with a change. Created once and reused: each opening starts again from the layout given.
class TForm_LabelSetup : public SheetSetupForm {
    Q_OBJECT
public:
    explicit TForm_LabelSetup(DialogProvider& dialogs, QWidget* parent = nullptr);

    // The dialog's side of the Setup command: the caption names the unit, the dialog edits a copy
    // of the layout and is shown modally. True when it was closed with OK after a change; the
    // caller then takes an undo snapshot and copies PageOptions() into the document.
    bool EditLayout(const document::TPageOptions& layout, const QString& unitLabel, const QString& unitName);
    // The caption up to its first "(" followed by " (unitLabel: unitName)"; sizes are shown with
    // the unit name from then on.
    void SetUnitCaption(const QString& unitLabel, const QString& unitName);
    // Takes a copy of the layout (with the largest labels that fit when asked) and fills every tab.
    void SetPageOptions(const document::TPageOptions& layout, bool recalcLabSize);
    // One text per output order in enumeration order; the selected order stays.
    void SetOutputOrderNames(const QStringList& names);

    void UpdatePage_Template();
    void UpdatePage_Print();
    void UpdatePage_Page();
    void UpdatePage_Label();
    // The layout is no longer a stock template: the template selection goes back to "Custom".
    void SwitchToCustom();
    void UpdatePaperSizeText();

    SheetPicture* Img_Preview;
    QLabel* Lab_LabelSiz;
    QLabel* Lab_LabelSize;
    QTabWidget* PageControl;
    QWidget* Tab_Template;
    QWidget* Tab_Print;
    QWidget* Tab_Name;
    QWidget* Tab_Label;
    QPushButton* Btn_SaveTmplt;
    QPushButton* Btn_DelTmplt;
    QComboBox* CBox_OutputOrder;
    QCheckBox* ChkBox_Header;
    QCheckBox* ChkBox_Footer;
    QLineEdit* Edt_Header;
    QLineEdit* Edt_Footer;
    QPushButton* Btn_HeaderFont;
    QPushButton* Btn_FooterFont;
    QRadioButton* RBtn_lsRect;
    QRadioButton* RBtn_lsRoundRect;
    QRadioButton* RBtn_lsEllipse;
    QRadioButton* RBtn_lsDisc;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;

protected:
    void AfterFieldEdit(NumberEdit* field) override;
    void FieldEntered(QWidget* field) override;
    void OrientationChanged() override;
    void CropMarkChanged() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* createTemplateTab();
    QWidget* createPrinterTab();
    QWidget* createPageTab();
    QWidget* createLabelTab();
    void connectHandlers();

    void preview(document::TPreviewHints hints);
    // The label size follows every edit, not only a refill of the label tab.
    void updateLabelSizeText();
    QString unitName() const;
    void syncHeaderControls();
    void refillTemplateNames(int categoryIndex);
    bool deleteAllowed() const;

    void CBox_TmpltCatChange();
    void Lst_TmpltClick();
    void Btn_SaveTmpltClick();
    void Btn_DelTmpltClick();
    void CBox_PrintersChange();
    void Btn_PrinterSetupClick();
    void CBox_PaperChange();
    void HeaderOrFooterClick(bool header);
    void FontClick(bool header);
    void RBtn_lsRectClick();

    QString m_unitName;
};

}  // namespace app
