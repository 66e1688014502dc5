#pragma once

#include "App/setup/SheetSetupForm.h"
#include "App/ui/WizardControl.h"

class QButtonGroup;
class QGroupBox;

namespace app {

class ClickablePicture;
class SheetPicture;

// The label setup wizard: a new label's sheet set up step by step, either by choosing a stock or
// custom template, or through paper type and label shape, printer and paper, margins and grid,
// and label size and gaps. It edits a copy of the layout like the setup dialog, without template
// switching, header, footer or output order. Created once and reused: a later opening shows the
// page on which it was last closed, filled from the layout given.
class TForm_LabSetupWizard : public SheetSetupForm {
    Q_OBJECT
public:
    explicit TForm_LabSetupWizard(DialogProvider& dialogs, QWidget* parent = nullptr);

    // The New command's use: the layout with the largest labels that fit is set up in the
    // wizard; true when it was finished, with the result in PageOptions().
    bool SetUpNewLayout(const document::TPageOptions& layout);
    // Takes a copy of the layout (with the largest labels that fit when asked) and fills every
    // page; the page in view stays.
    void SetPageOptions(const document::TPageOptions& layout, bool recalcLabSize);
    void CalcMaxLabelSize();

    void UpdateTemplates();
    void UpdateSetupMode();
    void UpdateLabelType();
    void UpdatePaper();
    void UpdateMargins();
    void UpdateLabelSize();

    TQWizard* QWizard_LabelSetup;
    TQWizardInteriorPage* WPage_SetupMode;
    TQWizardInteriorPage* WPage_LabelType;
    TQWizardInteriorPage* WPage_Paper;
    TQWizardInteriorPage* WPage_Margins;
    TQWizardInteriorPage* WPage_LabelSize;
    TQWizardInteriorPage* WPage_Templates;

    ClickablePicture* Image1;
    ClickablePicture* Image2;
    QRadioButton* RBtn_CusLab;
    QRadioButton* RBtn_Tmplt;
    QGroupBox* RBtn_PaperType;
    QButtonGroup* PaperTypeItems;
    QGroupBox* RBtn_LabeShape;
    QButtonGroup* LabelShapeItems;
    ClickablePicture* Img_PaperType;
    ClickablePicture* Img_LabelShape;
    ClickablePicture* Image5;
    ClickablePicture* Img_Portrait;
    ClickablePicture* Img_Landscape;
    SheetPicture* Img_Margins;
    SheetPicture* Img_LabelSize;
    SheetPicture* Img_Template;

protected:
    void AfterFieldEdit(NumberEdit* field) override;
    void FieldEntered(QWidget* field) override;
    void OrientationChanged() override;
    void CropMarkChanged() override;

private:
    TQWizardInteriorPage* createPage(const char* name, const QString& title, const QString& subtitle,
                                     TQWizardButtonSet buttons);
    void createSetupModePage();
    void createLabelTypePage();
    void createPaperPage();
    void createMarginsPage();
    void createLabelSizePage();
    void createTemplatesPage();
    void connectHandlers();
    // Back from the page goes to `back`.
    void backTo(TQWizardCustomPage* page, TQWizardCustomPage* back);

    SheetPicture* pictureOf(const QWidget* field) const;
    void preview(SheetPicture* picture, document::TPreviewHints hints);
    void showPaperSize();
    void rowsFollowPaperType();

    void WPage_SetupModeNext();
    void WPage_PaperNext();
    void RBtn_PaperTypeClick();
    void CBox_PrintersChange();
    void CBox_PaperChange();
};

}  // namespace app
