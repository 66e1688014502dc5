#include "App/setup/LabelSetupWizard.h"

#include "App/setup/SheetPicture.h"
#include "App/setup/WizardPictures.h"
#include "App/ui/FormControls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace app {

using document::TPageOptions;

namespace {

const QColor kFaceColour(240, 240, 240);
const QColor kHeaderColour(190, 218, 254);

// A group of radio buttons that acts as one control: the selected index, one click event.
QGroupBox* radioGroup(const char* name, const QString& title, const QStringList& items, QButtonGroup*& group)
{
    auto* box = Named(new QGroupBox(title), name);
    auto* column = new QVBoxLayout(box);
    group = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], box);
        button->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(i));
        group->addButton(button, i);
        column->addWidget(button);
    }
    column->addStretch();
    return box;
}

}  // namespace

TForm_LabSetupWizard::TForm_LabSetupWizard(DialogProvider& dialogs, QWidget* parent) : SheetSetupForm(dialogs, parent)
{
    setObjectName(QStringLiteral("Form_LabSetupWizard"));
    setWindowTitle(QStringLiteral("Label Setup Wizard"));
    Btn_PrinterSetup->setText(QStringLiteral("Setup ..."));
    CKBox_CropMark->setText(QStringLiteral("Print crop mark"));
    QWizard_LabelSetup = Named(new TQWizard(this), "QWizard_LabelSetup");
    QWizard_LabelSetup->SetColor(kFaceColour);
    QWizard_LabelSetup->Button(bkFinish).SetModalResult(mrOk);
    QWizard_LabelSetup->Button(bkCancel).SetModalResult(mrCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(QWizard_LabelSetup);
    resize(652, 391);
    setMinimumSize(652, 391);

    createSetupModePage();
    createLabelTypePage();
    createPaperPage();
    createMarginsPage();
    createLabelSizePage();
    createTemplatesPage();
    FillTemplates();
    connectHandlers();
    QWizard_LabelSetup->Loaded();
    RBtn_Tmplt->setFocus();
}

TQWizardInteriorPage* TForm_LabSetupWizard::createPage(const char* name, const QString& title,
                                                       const QString& subtitle, TQWizardButtonSet buttons)
{
    auto* page = Named(new TQWizardInteriorPage, name);
    page->SetColor(kFaceColour);
    page->SetVisibleButtons(buttons);
    TQWizardPageHeader& header = page->Header();
    header.SetColor(kHeaderColour);
    header.SetHeight(70);
    header.SetImageAlignment(iaRight);
    header.SetShowDivider(true);
    header.Title().SetText(title);
    header.Subtitle().SetText(subtitle);
    page->SetWizard(QWizard_LabelSetup);
    return page;
}

void TForm_LabSetupWizard::createSetupModePage()
{
    WPage_SetupMode = createPage("WPage_SetupMode", QStringLiteral("Label Setup"),
                                 QStringLiteral("You can setup a custom size label or choose an existing label "
                                                "template from the list"),
                                 {bkNext, bkCancel});
    Image1 = Named(new ClickablePicture(CustomLabelPicture()), "Image1");
    Image2 = Named(new ClickablePicture(TemplateListPicture()), "Image2");
    RBtn_CusLab = Named(new QRadioButton(QStringLiteral("Setup a custom size label")), "RBtn_CusLab");
    RBtn_Tmplt = Named(new QRadioButton(QStringLiteral("Exist label templates")), "RBtn_Tmplt");
    RBtn_Tmplt->setChecked(true);
    auto* grid = new QGridLayout(WPage_SetupMode);
    grid->setContentsMargins(40, 16, 40, 16);
    grid->addWidget(Image1, 0, 0);
    grid->addWidget(RBtn_CusLab, 0, 1);
    grid->addWidget(Image2, 1, 0);
    grid->addWidget(RBtn_Tmplt, 1, 1);
    grid->setColumnStretch(1, 1);
    grid->setHorizontalSpacing(24);
}

void TForm_LabSetupWizard::createLabelTypePage()
{
    WPage_LabelType = createPage("WPage_LabelType", QStringLiteral("Paper type"),
                                 QStringLiteral("Please set the label paper type and the label shape"),
                                 {bkBack, bkNext, bkCancel});
    RBtn_PaperType = radioGroup("RBtn_PaperType", QStringLiteral("Paper Type"),
                                {QStringLiteral("Normal plain paper"), QStringLiteral("Roll paper")}, PaperTypeItems);
    RBtn_LabeShape = radioGroup("RBtn_LabeShape", QStringLiteral("Label Shape"),
                                {QStringLiteral("Rectangle"), QStringLiteral("Round Rectangle"),
                                 QStringLiteral("Ellipse/Circle"), QStringLiteral("Disc")},
                                LabelShapeItems);
    PaperTypeItems->button(0)->setChecked(true);
    LabelShapeItems->button(TPageOptions::lsRoundRect)->setChecked(true);
    Img_PaperType = Named(new ClickablePicture(PaperTypePicture()), "Img_PaperType");
    Img_LabelShape = Named(new ClickablePicture(LabelShapePicture()), "Img_LabelShape");
    auto* row = new QHBoxLayout(WPage_LabelType);
    row->setContentsMargins(24, 8, 24, 8);
    row->addWidget(Img_PaperType);
    row->addWidget(RBtn_PaperType, 1);
    row->addSpacing(16);
    row->addWidget(Img_LabelShape);
    row->addWidget(RBtn_LabeShape, 1);
}

void TForm_LabSetupWizard::createPaperPage()
{
    WPage_Paper = createPage("WPage_Paper", QStringLiteral("Select Printer && Paper"),
                             QStringLiteral("Please select the printer that you want to print. And then set the "
                                            "paper size."),
                             {bkBack, bkNext, bkCancel});
    Image5 = Named(new ClickablePicture(PrinterPicture()), "Image5");
    Img_Portrait = Named(new ClickablePicture(OrientationPicture(false)), "Img_Portrait");
    Img_Landscape = Named(new ClickablePicture(OrientationPicture(true)), "Img_Landscape");
    Lab_PaperSize->setText(QStringLiteral("210 x 297"));
    auto* form = new QGridLayout;
    form->addWidget(Caption("Lab_Printer", QStringLiteral("Printers:"), CBox_Printers), 0, 0);
    form->addWidget(CBox_Printers, 0, 1);
    form->addWidget(Btn_PrinterSetup, 0, 2);
    form->addWidget(Caption("Lab_Paper", QStringLiteral("Paper:"), CBox_Paper), 1, 0);
    form->addWidget(CBox_Paper, 1, 1, 1, 2);
    form->addWidget(Lab_PaperSiz, 2, 0);
    form->addWidget(Lab_PaperSize, 2, 1, 1, 2);
    form->setColumnStretch(1, 1);
    auto* orientation = Named(new QGroupBox(QStringLiteral("Orientation")), "GBox_Orientation");
    auto* orientationRow = new QHBoxLayout(orientation);
    orientationRow->addWidget(Img_Portrait);
    orientationRow->addWidget(RBtn_Portrait);
    orientationRow->addSpacing(24);
    orientationRow->addWidget(Img_Landscape);
    orientationRow->addWidget(RBtn_Landscape);
    orientationRow->addStretch();
    auto* column = new QVBoxLayout;
    column->addLayout(form);
    column->addWidget(orientation);
    column->addStretch();
    auto* row = new QHBoxLayout(WPage_Paper);
    row->setContentsMargins(24, 12, 24, 8);
    row->addWidget(Image5, 0, Qt::AlignTop);
    row->addSpacing(16);
    row->addLayout(column, 1);
}

void TForm_LabSetupWizard::createMarginsPage()
{
    WPage_Margins = createPage("WPage_Margins", QStringLiteral("Margins and Layout"),
                               QStringLiteral("Please set the page margins, page layout and other settings"),
                               {bkBack, bkNext, bkCancel});
    Img_Margins = Named(new SheetPicture, "Img_Margins");
    auto* margins = Named(new QGroupBox(QStringLiteral("Margins")), "GBox_Margins");
    MarginsGrid(margins);
    auto* grid = Named(new QGroupBox(QStringLiteral("Layout")), "GBox_Layout");
    auto* gridRows = new QGridLayout(grid);
    gridRows->addWidget(Caption("Lab_Rows", QStringLiteral("Rows:"), Spin_Rows), 0, 0);
    gridRows->addWidget(Spin_Rows, 0, 1);
    gridRows->addWidget(Caption("Lab_Cols", QStringLiteral("Columns:"), Spin_Cols), 0, 2);
    gridRows->addWidget(Spin_Cols, 0, 3);
    gridRows->setColumnStretch(4, 1);
    auto* column = new QVBoxLayout;
    column->addWidget(margins);
    column->addWidget(grid);
    column->addWidget(CKBox_CropMark);
    column->addWidget(CKBox_Outline);
    column->addStretch();
    auto* row = new QHBoxLayout(WPage_Margins);
    row->setContentsMargins(16, 6, 16, 6);
    row->addWidget(Img_Margins, 0, Qt::AlignTop);
    row->addSpacing(12);
    row->addLayout(column, 1);
}

void TForm_LabSetupWizard::createLabelSizePage()
{
    WPage_LabelSize = createPage("WPage_LabelSize", QStringLiteral("Label Size"),
                                 QStringLiteral("Please input the label size and gaps between the labels."),
                                 {bkBack, bkFinish, bkCancel});
    Img_LabelSize = Named(new SheetPicture, "Img_LabelSize");
    auto* size = Named(new QGroupBox(QStringLiteral("Label Size")), "GBox_LabelSize");
    LabelSizeGrid(size)->setColumnStretch(2, 1);
    auto* gaps = Named(new QGroupBox(QStringLiteral("Gaps Between the Labels")), "GBox_Gaps");
    GapsGrid(gaps)->setColumnStretch(2, 1);
    auto* column = new QVBoxLayout;
    column->addWidget(size);
    column->addWidget(gaps);
    column->addStretch();
    auto* row = new QHBoxLayout(WPage_LabelSize);
    row->setContentsMargins(16, 6, 16, 6);
    row->addWidget(Img_LabelSize, 0, Qt::AlignTop);
    row->addSpacing(12);
    row->addLayout(column, 1);
}

void TForm_LabSetupWizard::createTemplatesPage()
{
    WPage_Templates = createPage("WPage_Templates", QStringLiteral("Choose Template"),
                                 QStringLiteral("Please choose an existing label template in the list."),
                                 {bkBack, bkFinish, bkCancel});
    Img_Template = Named(new SheetPicture, "Img_Template");
    auto* column = new QVBoxLayout;
    column->addWidget(Caption("Lab_TmpltCat", QStringLiteral("Category:"), CBox_TmpltCat));
    column->addWidget(CBox_TmpltCat);
    column->addWidget(Caption("Lab_Tmplts", QStringLiteral("Templates:"), Lst_Tmplt));
    column->addWidget(Lst_Tmplt, 1);
    auto* row = new QHBoxLayout(WPage_Templates);
    row->setContentsMargins(16, 6, 16, 14);
    row->addLayout(column, 1);
    row->addSpacing(12);
    row->addWidget(Img_Template, 0, Qt::AlignTop);
}

void TForm_LabSetupWizard::backTo(TQWizardCustomPage* page, TQWizardCustomPage* back)
{
    page->OnBackButtonClick = [this, back](TQWizardCustomPage*, bool&) { QWizard_LabelSetup->SetPriorPage(back); };
}

void TForm_LabSetupWizard::connectHandlers()
{
    ConnectSharedControls();
    WPage_SetupMode->OnNextButtonClick = [this](TQWizardCustomPage*, bool&) { HandleAlways([this] { WPage_SetupModeNext(); }); };
    WPage_LabelType->OnNextButtonClick = [this](TQWizardCustomPage*, bool&) {
        HandleAlways([this] {
            UpdatePaper();
            QWizard_LabelSetup->SetNextPage(WPage_Paper);
        });
    };
    WPage_Paper->OnNextButtonClick = [this](TQWizardCustomPage*, bool&) { HandleAlways([this] { WPage_PaperNext(); }); };
    WPage_Margins->OnNextButtonClick = [this](TQWizardCustomPage*, bool&) {
        HandleAlways([this] {
            UpdateLabelSize();
            QWizard_LabelSetup->SetNextPage(WPage_LabelSize);
        });
    };
    backTo(WPage_LabelType, WPage_SetupMode);
    backTo(WPage_Paper, WPage_LabelType);
    backTo(WPage_Margins, WPage_Paper);
    backTo(WPage_LabelSize, WPage_Margins);
    backTo(WPage_Templates, WPage_SetupMode);
    WPage_Margins->OnEnterPage = [this](TQWizardCustomPage*, TQWizardCustomPage*) {
        preview(Img_Margins, document::phNone);
    };
    WPage_LabelSize->OnEnterPage = [this](TQWizardCustomPage*, TQWizardCustomPage*) {
        preview(Img_LabelSize, document::phNone);
    };
    WPage_Templates->OnEnterPage = [this](TQWizardCustomPage*, TQWizardCustomPage*) {
        preview(Img_Template, document::phNone);
    };

    Image1->OnMouseDown = [this](const QPoint&) { RBtn_CusLab->setChecked(true); };
    Image5->OnMouseDown = Image1->OnMouseDown;
    Image2->OnMouseDown = [this](const QPoint&) { RBtn_Tmplt->setChecked(true); };
    Img_PaperType->OnMouseDown = [this](const QPoint& point) {
        PaperTypeItems->button(point.y() < 99 ? 0 : 1)->setChecked(true);
    };
    Img_LabelShape->OnMouseDown = [this](const QPoint& point) {
        LabelShapeItems->button(std::clamp(point.y() / 50, 0, 3))->setChecked(true);
    };
    Img_Portrait->OnMouseDown = [this](const QPoint&) { RBtn_Portrait->setChecked(true); };
    Img_Landscape->OnMouseDown = [this](const QPoint&) { RBtn_Landscape->setChecked(true); };

    connect(PaperTypeItems, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            Handle([this] { RBtn_PaperTypeClick(); });
    });
    connect(LabelShapeItems, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            Handle([this, id] { FPageOptions->SetLabelShape(TPageOptions::TLabelShape(id)); });
    });
    connect(CBox_Printers, &QComboBox::activated, this, [this] { Handle([this] { CBox_PrintersChange(); }); });
    connect(CBox_Paper, &QComboBox::activated, this, [this] { Handle([this] { CBox_PaperChange(); }); });
    connect(Btn_PrinterSetup, &QPushButton::clicked, this, [this] {
        Handle([this] {
            if (RunPrinterSetup())
                CBox_PaperChange();
        });
    });
    connect(CBox_TmpltCat, &QComboBox::activated, this, [this] {
        Handle([this] {
            const Updating updating(this);
            FillTemplateNames();
        });
    });
    connect(Lst_Tmplt, &QListWidget::currentRowChanged, this, [this] {
        Handle([this] {
            const QListWidgetItem* item = Lst_Tmplt->currentItem();
            document::ApplyTemplate(FPageOptions, TemplateCategoryKey(), TemplateKey(item));
            preview(Img_Template, document::phNone);
        });
    });
}

bool TForm_LabSetupWizard::SetUpNewLayout(const TPageOptions& layout)
{
    SetPageOptions(layout, true);
    FPageOptions->SetModified(false);
    return FDialogs.ShowModal(*this) == QDialog::Accepted;
}

void TForm_LabSetupWizard::SetPageOptions(const TPageOptions& layout, bool recalcLabSize)
{
    const Updating updating(this);
    TakeLayout(layout);
    if (recalcLabSize)
        CalcMaxLabelSize();
    UpdateTemplates();
    UpdateSetupMode();
    UpdateLabelType();
    UpdateLabelSize();
    UpdateMargins();
    UpdatePaper();
}

void TForm_LabSetupWizard::CalcMaxLabelSize()
{
    FPageOptions->CalcMaxLabelSize();
}

void TForm_LabSetupWizard::UpdateTemplates() {}

void TForm_LabSetupWizard::UpdateSetupMode()
{
    const Updating updating(this);
    if (FPageOptions->TemplateName().isEmpty())
        RBtn_CusLab->setChecked(true);
    else
        RBtn_Tmplt->setChecked(true);
}

void TForm_LabSetupWizard::UpdateLabelType()
{
    const Updating updating(this);
    LabelShapeItems->button(FPageOptions->LabelShape())->setChecked(true);
    PaperTypeItems->button(FPageOptions->IsPaperRoll() ? 1 : 0)->setChecked(true);
}

void TForm_LabSetupWizard::UpdatePaper()
{
    const Updating updating(this);
    FillPrinters();
    showPaperSize();
    FillOrientation();
}

void TForm_LabSetupWizard::UpdateMargins()
{
    const Updating updating(this);
    FillMargins();
    rowsFollowPaperType();
    CKBox_CropMark->setChecked(FPageOptions->PrintCropMark());
    CKBox_Outline->setChecked(FPageOptions->PrintLabelOutline());
}

void TForm_LabSetupWizard::UpdateLabelSize()
{
    FillLabelSize();
}

void TForm_LabSetupWizard::AfterFieldEdit(NumberEdit* field)
{
    preview(pictureOf(field), HintOf(field));
}

void TForm_LabSetupWizard::FieldEntered(QWidget* field)
{
    preview(pictureOf(field), HintOf(field));
}

void TForm_LabSetupWizard::OrientationChanged()
{
    // The turn moved margins, grid, sizes and gaps: the later pages show the turned layout.
    UpdateMargins();
    UpdateLabelSize();
    showPaperSize();
}

void TForm_LabSetupWizard::CropMarkChanged()
{
    preview(Img_Margins, document::phNone);
}

SheetPicture* TForm_LabSetupWizard::pictureOf(const QWidget* field) const
{
    const bool labelSize = field == Spin_LabWidth || field == Spin_LabHeight || field == Spin_LabRadius ||
                           field == Spin_HGap || field == Spin_VGap;
    return labelSize ? Img_LabelSize : Img_Margins;
}

void TForm_LabSetupWizard::preview(SheetPicture* picture, document::TPreviewHints hints)
{
    picture->Paint(*FPageOptions, hints, kFaceColour);
}

void TForm_LabSetupWizard::showPaperSize()
{
    Lab_PaperSize->setText(SizeNumbers(FPageOptions->PaperWidth(), FPageOptions->PaperHeight()));
}

void TForm_LabSetupWizard::rowsFollowPaperType()
{
    if (FPageOptions->IsPaperRoll())
        Spin_Rows->SetValue(1);
    Spin_Rows->setReadOnly(FPageOptions->IsPaperRoll());
}

void TForm_LabSetupWizard::WPage_SetupModeNext()
{
    if (RBtn_Tmplt->isChecked()) {
        UpdateTemplates();
        QWizard_LabelSetup->SetNextPage(WPage_Templates);
    } else {
        UpdateLabelType();
        QWizard_LabelSetup->SetNextPage(WPage_LabelType);
    }
}

void TForm_LabSetupWizard::WPage_PaperNext()
{
    FPageOptions->CalcMaxLabelSize();
    UpdateMargins();
    QWizard_LabelSetup->SetNextPage(WPage_Margins);
}

void TForm_LabSetupWizard::RBtn_PaperTypeClick()
{
    FPageOptions->SetIsPaperRoll(PaperTypeItems->checkedId() == 1);
    rowsFollowPaperType();
}

void TForm_LabSetupWizard::CBox_PrintersChange()
{
    if (!ReadPrinterPapers())
        return;
    const Updating updating(this);
    CBox_Paper->clear();
    for (const document::TPaperInfo& paper : FPaperList)
        CBox_Paper->addItem(paper.PaperName);
    FPageOptions->SetCurPrinterName(CBox_Printers->currentText().trimmed());
    CBox_Paper->setCurrentIndex(0);
}

void TForm_LabSetupWizard::CBox_PaperChange()
{
    const int index = CBox_Paper->currentIndex();
    if (index < 0 || index >= FPaperList.size())
        return;
    TakePaper(index);
    FillOrientation();
    showPaperSize();
}

}  // namespace app
