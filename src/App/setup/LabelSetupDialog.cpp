#include "App/setup/LabelSetupDialog.h"

#include "App/setup/SheetPicture.h"
#include "App/ui/FormControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace app {

using document::TPageOptions;
using namespace document::AppDefines;

namespace {

QFont toQFont(const platform::TFont& font)
{
    QFont result(font.Name());
    result.setPointSize(std::max(1, font.Size()));
    result.setBold(font.Style().testFlag(platform::TFont::fsBold));
    result.setItalic(font.Style().testFlag(platform::TFont::fsItalic));
    return result;
}

QString englishUnitName(document::TUnitType unit)
{
    switch (unit) {
    case document::Inch: return QStringLiteral("inch");
    case document::Millimeter: return QStringLiteral("mm");
    case document::Centimeter: return QStringLiteral("cm");
    case document::Pt:
    case document::Pixel: break;
    }
    return {};
}

}  // namespace

TForm_LabelSetup::TForm_LabelSetup(DialogProvider& dialogs, QWidget* parent) : SheetSetupForm(dialogs, parent)
{
    setObjectName(QStringLiteral("Form_LabelSetup"));
    setWindowTitle(QStringLiteral("Label Setup"));
    Btn_PrinterSetup->setText(QStringLiteral("Setup..."));
    CKBox_CropMark->setText(QStringLiteral("Print cut marks"));

    Img_Preview = Named(new SheetPicture(this), "Img_Preview");
    Lab_LabelSiz = Named(new QLabel(QStringLiteral("Label Size:"), this), "Lab_LabelSiz");
    Lab_LabelSize = Named(new QLabel(this), "Lab_LabelSize");
    Lab_LabelSiz->hide();
    Lab_PaperSiz->hide();
    auto* previewColumn = new QVBoxLayout;
    previewColumn->addWidget(Img_Preview);
    previewColumn->addWidget(Lab_LabelSize);
    previewColumn->addWidget(Lab_PaperSize);
    previewColumn->addStretch();

    PageControl = Named(new QTabWidget(this), "PageControl");
    // Longer tab captions of other languages widen the dialog instead of hiding tabs.
    PageControl->setUsesScrollButtons(false);
    Tab_Template = createTemplateTab();
    Tab_Print = createPrinterTab();
    Tab_Name = createPageTab();
    Tab_Label = createLabelTab();
    PageControl->addTab(Tab_Template, QStringLiteral("Template"));
    PageControl->addTab(Tab_Print, QStringLiteral("Printer"));
    PageControl->addTab(Tab_Name, QStringLiteral("Page"));
    PageControl->addTab(Tab_Label, QStringLiteral("Label"));

    Btn_OK = Named(new QPushButton(QStringLiteral("&OK"), this), "Btn_OK");
    Btn_Cancel = Named(new QPushButton(QStringLiteral("&Cancel"), this), "Btn_Cancel");
    Btn_OK->setDefault(true);
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btn_OK);
    buttons->addWidget(Btn_Cancel);

    auto* body = new QHBoxLayout;
    body->addLayout(previewColumn);
    body->addWidget(PageControl, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    // The design size; longer captions in another language make the window larger, never cut.
    resize(701, 360);

    {
        const Updating updating(this);
        SetOutputOrderNames({QStringLiteral("Left Top, Horizontal"), QStringLiteral("Left Bottom, Horizontal"),
                             QStringLiteral("Right Top, Horizontal"), QStringLiteral("Right Bottom, Horizontal"),
                             QStringLiteral("Left Top, Vertical"), QStringLiteral("Left Bottom, Vertical"),
                             QStringLiteral("Right Top, Vertical"), QStringLiteral("Right Bottom, Vertical")});
        CBox_OutputOrder->setCurrentIndex(0);
    }
    FillTemplates();
    connectHandlers();
}

QWidget* TForm_LabelSetup::createTemplateTab()
{
    auto* tab = Named(new QWidget, "Tab_Template");
    Btn_SaveTmplt = Named(new QPushButton(QStringLiteral("&Save...")), "Btn_SaveTmplt");
    Btn_DelTmplt = Named(new QPushButton(QStringLiteral("&Delete")), "Btn_DelTmplt");
    Btn_DelTmplt->setEnabled(false);
    auto* hint = Named(new QLabel(QStringLiteral("The current label format can be saved as a template,  you may edit "
                                                 "the current label using, printer, page, and label tabs, and then "
                                                 "save the template.")),
                       "Lab_TmpltHint");
    hint->setWordWrap(true);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Btn_SaveTmplt);
    buttons->addWidget(Btn_DelTmplt);
    buttons->addStretch();
    auto* grid = new QGridLayout(tab);
    grid->addWidget(Caption("Lab_TmpltCat", QStringLiteral("Category:"), CBox_TmpltCat), 0, 0);
    grid->addWidget(CBox_TmpltCat, 0, 1);
    grid->addWidget(Caption("Lab_Tmplts", QStringLiteral("Templates:"), Lst_Tmplt), 1, 0, Qt::AlignTop);
    grid->addWidget(Lst_Tmplt, 1, 1);
    grid->addLayout(buttons, 1, 2);
    grid->addWidget(hint, 2, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    return tab;
}

QWidget* TForm_LabelSetup::createPrinterTab()
{
    auto* tab = Named(new QWidget, "Tab_Print");
    CBox_OutputOrder = Named(new QComboBox, "CBox_OutputOrder");
    auto* printer = new QHBoxLayout;
    printer->addWidget(CBox_Printers, 1);
    printer->addWidget(Btn_PrinterSetup);
    auto* orientation = Named(new QGroupBox(QStringLiteral("Orientation")), "GBox_Orientation");
    auto* orientationRow = new QHBoxLayout(orientation);
    orientationRow->addWidget(RBtn_Portrait);
    orientationRow->addWidget(RBtn_Landscape);
    orientationRow->addStretch();
    auto* form = new QFormLayout(tab);
    form->addRow(Caption("Lab_Printer", QStringLiteral("Printer:"), CBox_Printers), printer);
    form->addRow(Caption("Lab_Paper", QStringLiteral("Paper:"), CBox_Paper), CBox_Paper);
    form->addRow(Caption("Lab_OutputOrder", QStringLiteral("Output order:"), CBox_OutputOrder), CBox_OutputOrder);
    form->addRow(orientation);
    form->addRow(CKBox_CropMark);
    form->addRow(CKBox_Outline);
    return tab;
}

QWidget* TForm_LabelSetup::createPageTab()
{
    auto* tab = Named(new QWidget, "Tab_Name");
    auto* margins = Named(new QGroupBox(QStringLiteral("Margins")), "GBox_Margins");
    QGridLayout* marginGrid = MarginsGrid(margins);
    Spin_Rows->SetTypingEnabled(false);
    Spin_Cols->SetTypingEnabled(false);
    marginGrid->addWidget(Caption("Lab_Rows", QStringLiteral("Rows:"), Spin_Rows), 2, 0);
    marginGrid->addWidget(Spin_Rows, 2, 1);
    marginGrid->addWidget(Caption("Lab_Cols", QStringLiteral("Columns:"), Spin_Cols), 2, 2);
    marginGrid->addWidget(Spin_Cols, 2, 3);
    marginGrid->setColumnStretch(4, 1);

    ChkBox_Header = Named(new QCheckBox(QStringLiteral("Header:")), "ChkBox_Header");
    ChkBox_Footer = Named(new QCheckBox(QStringLiteral("Footer:")), "ChkBox_Footer");
    Edt_Header = Named(new QLineEdit, "Edt_Header");
    Edt_Footer = Named(new QLineEdit, "Edt_Footer");
    Btn_HeaderFont = Named(new QPushButton(QStringLiteral("Font...")), "Btn_HeaderFont");
    Btn_FooterFont = Named(new QPushButton(QStringLiteral("Font...")), "Btn_FooterFont");
    auto* bands = Named(new QGroupBox(QStringLiteral("Header and footer")), "GBox_HeaderFooter");
    auto* bandGrid = new QGridLayout(bands);
    bandGrid->addWidget(ChkBox_Header, 0, 0);
    bandGrid->addWidget(Edt_Header, 0, 1);
    bandGrid->addWidget(Btn_HeaderFont, 0, 2);
    bandGrid->addWidget(ChkBox_Footer, 1, 0);
    bandGrid->addWidget(Edt_Footer, 1, 1);
    bandGrid->addWidget(Btn_FooterFont, 1, 2);
    bandGrid->setColumnStretch(1, 1);

    auto* column = new QVBoxLayout(tab);
    column->addWidget(margins);
    column->addWidget(bands);
    column->addStretch();
    return tab;
}

QWidget* TForm_LabelSetup::createLabelTab()
{
    auto* tab = Named(new QWidget, "Tab_Label");
    RBtn_lsRect = Named(new QRadioButton(QStringLiteral("Rectangle")), "RBtn_lsRect");
    RBtn_lsRoundRect = Named(new QRadioButton(QStringLiteral("RoundRect")), "RBtn_lsRoundRect");
    RBtn_lsEllipse = Named(new QRadioButton(QStringLiteral("Ellipse")), "RBtn_lsEllipse");
    RBtn_lsDisc = Named(new QRadioButton(QStringLiteral("Disc")), "RBtn_lsDisc");
    RBtn_lsRoundRect->setChecked(true);
    auto* shape = Named(new QGroupBox(QStringLiteral("Shape")), "GBox_Shape");
    auto* shapeRow = new QHBoxLayout(shape);
    for (QRadioButton* button : {RBtn_lsRect, RBtn_lsRoundRect, RBtn_lsEllipse, RBtn_lsDisc})
        shapeRow->addWidget(button);
    shapeRow->addStretch();

    auto* size = Named(new QGroupBox(QStringLiteral("Label size")), "GBox_LabelSize");
    LabelSizeGrid(size)->setRowStretch(3, 1);

    auto* gaps = Named(new QGroupBox(QStringLiteral("Gaps between the labels")), "GBox_Gaps");
    GapsGrid(gaps)->setRowStretch(2, 1);

    auto* row = new QHBoxLayout;
    row->addWidget(size);
    row->addWidget(gaps);
    auto* column = new QVBoxLayout(tab);
    column->addWidget(shape);
    column->addLayout(row);
    column->addStretch();
    return tab;
}

void TForm_LabelSetup::connectHandlers()
{
    ConnectSharedControls();
    connect(CBox_TmpltCat, &QComboBox::activated, this, [this] { Handle([this] { CBox_TmpltCatChange(); }); });
    connect(Lst_Tmplt, &QListWidget::currentRowChanged, this, [this] { Handle([this] { Lst_TmpltClick(); }); });
    connect(Btn_SaveTmplt, &QPushButton::clicked, this, [this] { Handle([this] { Btn_SaveTmpltClick(); }); });
    connect(Btn_DelTmplt, &QPushButton::clicked, this, [this] { Handle([this] { Btn_DelTmpltClick(); }); });
    connect(CBox_Printers, &QComboBox::activated, this, [this] { Handle([this] { CBox_PrintersChange(); }); });
    connect(Btn_PrinterSetup, &QPushButton::clicked, this, [this] { Handle([this] { Btn_PrinterSetupClick(); }); });
    connect(CBox_Paper, &QComboBox::activated, this, [this] { Handle([this] { CBox_PaperChange(); }); });
    connect(CBox_OutputOrder, &QComboBox::activated, this, [this](int index) {
        Handle([this, index] {
            FPageOptions->SetOutputOrder(TPageOptions::TOutputOrder(index));
            preview(document::phOutputOrder);
        });
    });
    connect(ChkBox_Header, &QCheckBox::toggled, this, [this] { Handle([this] { HeaderOrFooterClick(true); }); });
    connect(ChkBox_Footer, &QCheckBox::toggled, this, [this] { Handle([this] { HeaderOrFooterClick(false); }); });
    connect(Edt_Header, &QLineEdit::textChanged, this, [this](const QString& text) {
        Handle([this, &text] {
            FPageOptions->SetPageHeader(text);
            preview(document::phHeader);
        });
    });
    connect(Edt_Footer, &QLineEdit::textChanged, this, [this](const QString& text) {
        Handle([this, &text] {
            FPageOptions->SetPageFooter(text);
            preview(document::phFooter);
        });
    });
    connect(Btn_HeaderFont, &QPushButton::clicked, this, [this] { Handle([this] { FontClick(true); }); });
    connect(Btn_FooterFont, &QPushButton::clicked, this, [this] { Handle([this] { FontClick(false); }); });
    for (QRadioButton* button : {RBtn_lsRect, RBtn_lsRoundRect, RBtn_lsEllipse, RBtn_lsDisc})
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                Handle([this] { RBtn_lsRectClick(); });
        });
    for (QWidget* watched : std::initializer_list<QWidget*>{Edt_Header, Edt_Footer, CBox_OutputOrder, ChkBox_Header,
                                                           ChkBox_Footer, Btn_HeaderFont, Btn_FooterFont})
        watched->installEventFilter(this);
}

bool TForm_LabelSetup::EditLayout(const TPageOptions& layout, const QString& unitLabel, const QString& unitName)
{
    SetUnitCaption(unitLabel, unitName);
    SetPageOptions(layout, false);
    FPageOptions->SetModified(false);
    return FDialogs.ShowModal(*this) == QDialog::Accepted && FPageOptions->Modified();
}

void TForm_LabelSetup::SetUnitCaption(const QString& unitLabel, const QString& unitName)
{
    const QString title = windowTitle();
    const QString base = title.left(title.indexOf(QLatin1Char('('))).trimmed();
    setWindowTitle(base + QStringLiteral(" (") + unitLabel + QStringLiteral(": ") + unitName + QStringLiteral(")"));
    m_unitName = unitName;
}

void TForm_LabelSetup::SetPageOptions(const TPageOptions& layout, bool recalcLabSize)
{
    const Updating updating(this);
    TakeLayout(layout);
    if (recalcLabSize)
        FPageOptions->CalcMaxLabelSize();
    UpdatePage_Template();
    UpdatePage_Print();
    UpdatePage_Page();
    UpdatePage_Label();
}

void TForm_LabelSetup::SetOutputOrderNames(const QStringList& names)
{
    const Updating updating(this);
    const int selected = CBox_OutputOrder->currentIndex();
    CBox_OutputOrder->clear();
    CBox_OutputOrder->addItems(names);
    CBox_OutputOrder->setCurrentIndex(selected);
}

void TForm_LabelSetup::UpdatePage_Template() {}

void TForm_LabelSetup::UpdatePage_Print()
{
    const Updating updating(this);
    if (FillPrinters())
        UpdatePaperSizeText();
    FillOrientation();
    CKBox_CropMark->setChecked(FPageOptions->PrintCropMark());
    CKBox_Outline->setChecked(FPageOptions->PrintLabelOutline());
    CBox_OutputOrder->setCurrentIndex(FPageOptions->OutputOrder());
}

void TForm_LabelSetup::UpdatePage_Page()
{
    const Updating updating(this);
    FillMargins();
    ChkBox_Header->setChecked(FPageOptions->PrintPageHeader());
    Edt_Header->setText(FPageOptions->PageHeader());
    ChkBox_Footer->setChecked(FPageOptions->PrintPageFooter());
    Edt_Footer->setText(FPageOptions->PageFooter());
    syncHeaderControls();
}

void TForm_LabelSetup::UpdatePage_Label()
{
    const Updating updating(this);
    QRadioButton* const shapes[] = {RBtn_lsRect, RBtn_lsRoundRect, RBtn_lsEllipse, RBtn_lsDisc};
    shapes[FPageOptions->LabelShape()]->setChecked(true);
    FillLabelSize();
    updateLabelSizeText();
}

void TForm_LabelSetup::updateLabelSizeText()
{
    Lab_LabelSize->setText(Lab_LabelSiz->text() + QLatin1Char(' ') +
                           SizeNumbers(FPageOptions->LabelWidth(), FPageOptions->LabelHeight()) + QLatin1Char(' ') +
                           unitName());
}

void TForm_LabelSetup::UpdatePaperSizeText()
{
    Lab_PaperSize->setText(Lab_PaperSiz->text() + QLatin1Char(' ') +
                           SizeNumbers(FPageOptions->PaperWidth(), FPageOptions->PaperHeight()) + QLatin1Char(' ') +
                           unitName());
}

void TForm_LabelSetup::SwitchToCustom()
{
    const Updating updating(this);
    const int category = CBox_TmpltCat->findData(document::CustomTemplateCategory);
    CBox_TmpltCat->setCurrentIndex(std::max(0, category));
    FillTemplateNames();
    const QStringList names = ListedTemplateKeys();
    if (!names.isEmpty())
        Lst_Tmplt->setCurrentRow(std::max(0, int(names.indexOf(document::CustomTemplateCategory))));
    FPageOptions->SetTemplateCategory(document::CustomTemplateCategory);
    FPageOptions->SetTemplateName(document::CustomTemplateCategory);
}

void TForm_LabelSetup::AfterFieldEdit(NumberEdit* field)
{
    const bool grid = field == Spin_MarginLeft || field == Spin_MarginRight || field == Spin_MarginTop ||
                      field == Spin_MarginBottom || field == Spin_Rows || field == Spin_Cols;
    if (field == Spin_MarginTop || field == Spin_MarginBottom) {
        ChkBox_Header->setChecked(FPageOptions->PrintPageHeader());
        ChkBox_Footer->setChecked(FPageOptions->PrintPageFooter());
        syncHeaderControls();
    }
    SwitchToCustom();
    if (grid)
        UpdatePage_Label();
    updateLabelSizeText();
    preview(HintOf(field));
}

void TForm_LabelSetup::FieldEntered(QWidget* field)
{
    preview(HintOf(field));
}

void TForm_LabelSetup::OrientationChanged()
{
    // The turn moved margins, grid, sizes and gaps: every field and limit shows the turned layout.
    UpdatePage_Page();
    UpdatePage_Label();
    UpdatePaperSizeText();
    preview(document::phNone);
}

void TForm_LabelSetup::CropMarkChanged()
{
    preview(document::phNone);
}

bool TForm_LabelSetup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == Edt_Header || watched == ChkBox_Header || watched == Btn_HeaderFont)
            preview(document::phHeader);
        else if (watched == Edt_Footer || watched == ChkBox_Footer || watched == Btn_FooterFont)
            preview(document::phFooter);
        else if (watched == CBox_OutputOrder)
            preview(document::phOutputOrder);
    }
    return SheetSetupForm::eventFilter(watched, event);
}

void TForm_LabelSetup::showEvent(QShowEvent* event)
{
    SheetSetupForm::showEvent(event);
    preview(document::phNone);
}

void TForm_LabelSetup::preview(document::TPreviewHints hints)
{
    Img_Preview->Paint(*FPageOptions, hints, palette().color(QPalette::Window));
}

QString TForm_LabelSetup::unitName() const
{
    return m_unitName.isEmpty() ? englishUnitName(FPageOptions->UnitType()) : m_unitName;
}

void TForm_LabelSetup::syncHeaderControls()
{
    Edt_Header->setEnabled(ChkBox_Header->isChecked());
    Btn_HeaderFont->setEnabled(ChkBox_Header->isChecked());
    Edt_Footer->setEnabled(ChkBox_Footer->isChecked());
    Btn_FooterFont->setEnabled(ChkBox_Footer->isChecked());
}

void TForm_LabelSetup::refillTemplateNames(int categoryIndex)
{
    const Updating updating(this);
    CBox_TmpltCat->setCurrentIndex(categoryIndex);
    FillTemplateNames();
}

bool TForm_LabelSetup::deleteAllowed() const
{
    return CBox_TmpltCat->currentIndex() == 0 && Lst_Tmplt->currentItem() &&
           TemplateKey(Lst_Tmplt->currentItem()) != document::CustomTemplateCategory;
}

void TForm_LabelSetup::CBox_TmpltCatChange()
{
    if (CBox_TmpltCat->currentIndex() < 0)
        return;
    refillTemplateNames(CBox_TmpltCat->currentIndex());
    Btn_DelTmplt->setEnabled(deleteAllowed());
}

void TForm_LabelSetup::Lst_TmpltClick()
{
    const QListWidgetItem* item = Lst_Tmplt->currentItem();
    document::ApplyTemplate(FPageOptions, TemplateCategoryKey(), TemplateKey(item));
    SetPageOptions(*FPageOptions, false);
    preview(document::phNone);
    Btn_DelTmplt->setEnabled(deleteAllowed());
}

void TForm_LabelSetup::Btn_SaveTmpltClick()
{
    const QString name = FDialogs.InputBox(MessageText(pmInfo_Input), MessageText(pmInfo_InputTemplateName), QString())
                             .value_or(QString());
    if (name.trimmed().isEmpty() || document::CustomTemplateExists(name) ||
        name.trimmed().toUpper() == document::CustomTemplateCategory.toUpper()) {
        FDialogs.ShowMessage(MessageKind::Error, MessageText(pmErr_WrongColName));
        return;
    }
    document::SaveCustomTemplate(name, FPageOptions);
    refillTemplateNames(0);
    Btn_DelTmplt->setEnabled(false);
}

void TForm_LabelSetup::Btn_DelTmpltClick()
{
    const QListWidgetItem* item = Lst_Tmplt->currentItem();
    if (TemplateCategoryKey() != document::CustomTemplateCategory || !item)
        return;
    if (FDialogs.ShowMessage(MessageKind::Warning, MessageText(pmConf_DelTemplate),
                             MessageButton::Yes | MessageButton::Cancel) != MessageButton::Yes)
        return;
    document::DeleteCustomTemplate(TemplateKey(item));
    refillTemplateNames(0);
    Btn_DelTmplt->setEnabled(false);
}

void TForm_LabelSetup::CBox_PrintersChange()
{
    if (!ReadPrinterPapers())
        return;
    const QString remembered = CBox_Paper->currentText().trimmed();
    {
        const Updating updating(this);
        CBox_Paper->clear();
        int selected = 0;
        for (int i = 0; i < FPaperList.size(); ++i) {
            CBox_Paper->addItem(FPaperList[i].PaperName.trimmed());
            if (FPaperList[i].PaperName.trimmed() == remembered)
                selected = i;
        }
        CBox_Paper->setCurrentIndex(selected);
    }
    FPageOptions->SetCurPrinterName(CBox_Printers->currentText().trimmed());
    CBox_PaperChange();
}

void TForm_LabelSetup::Btn_PrinterSetupClick()
{
    if (RunPrinterSetup())
        CBox_PaperChange();
}

void TForm_LabelSetup::CBox_PaperChange()
{
    const int index = CBox_Paper->currentIndex();
    if (index < 0 || index >= FPaperList.size())
        return;
    TakePaper(index);
    FPageOptions->CalcMaxLabelSize();
    SwitchToCustom();
    UpdatePage_Label();
    UpdatePage_Page();
    FillOrientation();
    UpdatePaperSizeText();
    preview(document::phNone);
}

void TForm_LabelSetup::HeaderOrFooterClick(bool header)
{
    QCheckBox* box = header ? ChkBox_Header : ChkBox_Footer;
    const double band = header ? FPageOptions->GetHeaderHeight() : FPageOptions->GetFooterHeight();
    const double margin = header ? FPageOptions->MarginTop() : FPageOptions->MarginBottom();
    if (band > margin && box->isChecked()) {
        if (header)
            FPageOptions->SetPrintPageHeader(false);
        else
            FPageOptions->SetPrintPageFooter(false);
        {
            const Updating updating(this);
            box->setChecked(false);
        }
        FDialogs.ShowMessage(MessageKind::Warning,
                             header ? QCoreApplication::translate("app", "The margin top is too short or the header font size is too large!")
                                    : QCoreApplication::translate("app", "The margin bottom is too short or the footer font size is too "
                                                     "large!"));
    } else {
        if (header)
            FPageOptions->SetPrintPageHeader(box->isChecked());
        else
            FPageOptions->SetPrintPageFooter(box->isChecked());
        syncHeaderControls();
    }
    preview(header ? document::phHeader : document::phFooter);
}

void TForm_LabelSetup::FontClick(bool header)
{
    platform::TFont* font = header ? FPageOptions->PageHeaderFont() : FPageOptions->PageFooterFont();
    const std::optional<QFont> chosen = FDialogs.ChooseFont(toQFont(*font));
    if (chosen) {
        platform::TFont result;
        result.Assign(*font);
        result.SetName(chosen->family());
        result.SetSize(chosen->pointSize());
        if (header)
            FPageOptions->SetPageHeaderFont(result);
        else
            FPageOptions->SetPageFooterFont(result);
    }
    preview(header ? document::phHeader : document::phFooter);
}

void TForm_LabelSetup::RBtn_lsRectClick()
{
    const double widthShown = Spin_LabWidth->Value();
    TPageOptions::TLabelShape shape = TPageOptions::lsRectangle;
    if (RBtn_lsRoundRect->isChecked())
        shape = TPageOptions::lsRoundRect;
    else if (RBtn_lsEllipse->isChecked())
        shape = TPageOptions::lsEllipse;
    else if (RBtn_lsDisc->isChecked())
        shape = TPageOptions::lsDisc;
    FPageOptions->SetLabelShape(shape);
    WidthRule();
    ShowShapeFields();
    if (shape == TPageOptions::lsRoundRect)
        ShowCornerRadius();
    else if (shape == TPageOptions::lsDisc)
        ShowHole(widthShown);
    {
        const Updating updating(this);
        Spin_LabWidth->SetMaximum(FPageOptions->LabelWidth() / LUnitDiv);
        Spin_LabWidth->SetValue(FPageOptions->LabelWidth() / LUnitDiv);
    }
    SwitchToCustom();
    updateLabelSizeText();
    preview(document::phNone);
}

}  // namespace app
