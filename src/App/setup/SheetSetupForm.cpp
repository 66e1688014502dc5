#include "App/setup/SheetSetupForm.h"

#include "App/ui/FormControls.h"
#include "document/UnitConversion.h"
#include "platform/printing/SystemPrinter.h"
#include "platform/printing/device/PrinterSetup.h"
#include "platform/text/Error.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

namespace app {

using document::TPageOptions;

namespace {

// The least number the length fields show: they show two decimals.
constexpr double kLeastShown = 0.01;

NumberEdit* lengthField(QWidget* parent, const char* name, double maximum)
{
    auto* field = new NumberEdit(NumberEdit::Mode::Real, parent);
    field->setObjectName(QString::fromLatin1(name));
    field->SetRange(0, maximum);
    field->SetIncrement(0.1);
    return field;
}

NumberEdit* countField(QWidget* parent, const char* name)
{
    auto* field = new NumberEdit(NumberEdit::Mode::Integer, parent);
    field->setObjectName(QString::fromLatin1(name));
    field->SetRange(1, 999);
    return field;
}

}  // namespace

SheetSetupForm::SheetSetupForm(DialogProvider& dialogs, QWidget* parent)
    : QDialog(parent), MessageText(document::AppDefines::EnglishMessageText), FDialogs(dialogs),
      FPageOptions(new TPageOptions(this))
{
    CBox_TmpltCat = Named(new QComboBox(this), "CBox_TmpltCat");
    Lst_Tmplt = Named(new QListWidget(this), "Lst_Tmplt");
    CBox_Printers = Named(new QComboBox(this), "CBox_Printers");
    Btn_PrinterSetup = Named(new QPushButton(this), "Btn_PrinterSetup");
    CBox_Paper = Named(new QComboBox(this), "CBox_Paper");
    RBtn_Portrait = Named(new QRadioButton(QStringLiteral("Portrait"), this), "RBtn_Portrait");
    RBtn_Landscape = Named(new QRadioButton(QStringLiteral("Landscape"), this), "RBtn_Landscape");
    RBtn_Portrait->setChecked(true);
    CKBox_CropMark = Named(new QCheckBox(this), "CKBox_CropMark");
    CKBox_Outline = Named(new QCheckBox(QStringLiteral("Print label outline"), this), "CKBox_Outline");
    Spin_MarginLeft = lengthField(this, "Spin_MarginLeft", 999);
    Spin_MarginRight = lengthField(this, "Spin_MarginRight", 999);
    Spin_MarginTop = lengthField(this, "Spin_MarginTop", 999);
    Spin_MarginBottom = lengthField(this, "Spin_MarginBottom", 999);
    Spin_Rows = countField(this, "Spin_Rows");
    Spin_Cols = countField(this, "Spin_Cols");
    Spin_LabWidth = lengthField(this, "Spin_LabWidth", 999);
    Spin_LabHeight = lengthField(this, "Spin_LabHeight", 999);
    // A label has a size: 0 and less are refused, as a text that is no number is.
    for (NumberEdit* size : {Spin_LabWidth, Spin_LabHeight})
        size->SetMinimumExcluded(true);
    Spin_LabRadius = lengthField(this, "Spin_LabRadius", 1);
    Spin_HGap = lengthField(this, "Spin_HGap", 999);
    Spin_VGap = lengthField(this, "Spin_VGap", 999);
    Lab_LabWidth = Named(new QLabel(QStringLiteral("Width:"), this), "Lab_LabWidth");
    Lab_LabHeight = Named(new QLabel(QStringLiteral("Height:"), this), "Lab_LabHeight");
    Lab_Radius = Named(new QLabel(QStringLiteral("Radius:"), this), "Lab_Radius");
    Lab_PaperSiz = Named(new QLabel(QStringLiteral("Paper Size:"), this), "Lab_PaperSiz");
    Lab_PaperSize = Named(new QLabel(this), "Lab_PaperSize");
    Lab_LabWidth->setBuddy(Spin_LabWidth);
    Lab_LabHeight->setBuddy(Spin_LabHeight);
    Lab_Radius->setBuddy(Spin_LabRadius);
}

SheetSetupForm::~SheetSetupForm() = default;

QGridLayout* SheetSetupForm::MarginsGrid(QGroupBox* box)
{
    auto* grid = new QGridLayout(box);
    grid->addWidget(Caption("Lab_MarginLeft", QStringLiteral("Left:"), Spin_MarginLeft), 0, 0);
    grid->addWidget(Spin_MarginLeft, 0, 1);
    grid->addWidget(Caption("Lab_MarginRight", QStringLiteral("Right:"), Spin_MarginRight), 0, 2);
    grid->addWidget(Spin_MarginRight, 0, 3);
    grid->addWidget(Caption("Lab_MarginTop", QStringLiteral("Top:"), Spin_MarginTop), 1, 0);
    grid->addWidget(Spin_MarginTop, 1, 1);
    grid->addWidget(Caption("Lab_MarginBottom", QStringLiteral("Bottom:"), Spin_MarginBottom), 1, 2);
    grid->addWidget(Spin_MarginBottom, 1, 3);
    return grid;
}

QGridLayout* SheetSetupForm::LabelSizeGrid(QGroupBox* box)
{
    auto* grid = new QGridLayout(box);
    grid->addWidget(Lab_LabWidth, 0, 0);
    grid->addWidget(Spin_LabWidth, 0, 1);
    grid->addWidget(Lab_LabHeight, 1, 0);
    grid->addWidget(Spin_LabHeight, 1, 1);
    grid->addWidget(Lab_Radius, 2, 0);
    grid->addWidget(Spin_LabRadius, 2, 1);
    return grid;
}

QGridLayout* SheetSetupForm::GapsGrid(QGroupBox* box)
{
    auto* grid = new QGridLayout(box);
    grid->addWidget(Caption("Lab_HGap", QStringLiteral("Horiz:"), Spin_HGap), 0, 0);
    grid->addWidget(Spin_HGap, 0, 1);
    grid->addWidget(Caption("Lab_VGap", QStringLiteral("Vert:"), Spin_VGap), 1, 0);
    grid->addWidget(Spin_VGap, 1, 1);
    return grid;
}

void SheetSetupForm::TakeLayout(const TPageOptions& layout)
{
    FPageOptions->Assign(layout);
    switch (FPageOptions->UnitType()) {
    case document::Inch:
        LUnitDiv = 1;
        LIncrement = 0.05f;
        break;
    case document::Millimeter:
        LUnitDiv = 1;
        LIncrement = 1;
        break;
    case document::Centimeter:
        LUnitDiv = 10;
        LIncrement = 0.1f;
        break;
    case document::Pt:
    case document::Pixel: break;
    }
}

namespace {

QString ShownTemplateName(const QString& key)
{
    return key == document::CustomTemplateCategory ? QCoreApplication::translate("app", "Custom") : key;
}

}  // namespace

void SheetSetupForm::FillTemplates()
{
    const Updating updating(this);
    QStringList categories;
    document::GetTemplateCategories(categories);
    CBox_TmpltCat->clear();
    for (const QString& category : std::as_const(categories))
        CBox_TmpltCat->addItem(ShownTemplateName(category), category);
    CBox_TmpltCat->setCurrentIndex(std::max(0, int(categories.indexOf(FPageOptions->TemplateCategory()))));
    FillTemplateNames();
    const QStringList names = ListedTemplateKeys();
    if (!names.isEmpty())
        Lst_Tmplt->setCurrentRow(std::max(0, int(names.indexOf(FPageOptions->TemplateName()))));
}

void SheetSetupForm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    for (int i = 0; i < CBox_TmpltCat->count(); ++i)
        CBox_TmpltCat->setItemText(i, ShownTemplateName(CBox_TmpltCat->itemData(i).toString()));
    for (int i = 0; i < Lst_Tmplt->count(); ++i)
        Lst_Tmplt->item(i)->setText(ShownTemplateName(TemplateKey(Lst_Tmplt->item(i))));
}

QString SheetSetupForm::TemplateCategoryKey() const
{
    return CBox_TmpltCat->currentData().toString();
}

QString SheetSetupForm::TemplateKey(const QListWidgetItem* item)
{
    return item ? item->data(Qt::UserRole).toString() : QString();
}

void SheetSetupForm::FillTemplateNames()
{
    QStringList names;
    try {
        document::GetTemplateNames(TemplateCategoryKey(), names);
    } catch (const platform::Error& error) {
        names = {document::CustomTemplateCategory};
        FDialogs.ShowMessage(MessageKind::Error, error.Message());
    }
    Lst_Tmplt->clear();
    for (const QString& name : std::as_const(names)) {
        auto* item = new QListWidgetItem(ShownTemplateName(name), Lst_Tmplt);
        item->setData(Qt::UserRole, name);
    }
    Lst_Tmplt->setCurrentRow(-1);
}

QStringList SheetSetupForm::ListedTemplateKeys() const
{
    QStringList keys;
    for (int i = 0; i < Lst_Tmplt->count(); ++i)
        keys.push_back(TemplateKey(Lst_Tmplt->item(i)));
    return keys;
}

bool SheetSetupForm::FillPrinters()
{
    const Updating updating(this);
    CBox_Printers->clear();
    const QStringList printers = platform::printing::Printer().Printers();
    if (printers.isEmpty()) {
        CBox_Printers->addItem(TPageOptions::NoPrinterName);
        CBox_Printers->setCurrentIndex(0);
        return false;
    }
    CBox_Printers->addItems(printers);
    CBox_Printers->setCurrentIndex(std::max(0, int(printers.indexOf(FPageOptions->CurPrinterName().trimmed()))));
    if (!ReadPrinterPapers())
        return false;
    CBox_Paper->clear();
    for (const document::TPaperInfo& paper : FPaperList)
        CBox_Paper->addItem(paper.PaperName);
    const int found = document::FindPaperBySize(FPaperList, FPageOptions->GetPaperWidthInMM(),
                                                FPageOptions->GetPaperHeightInMM());
    CBox_Paper->setCurrentIndex(std::max(0, found));
    return true;
}

void SheetSetupForm::FillOrientation()
{
    const Updating updating(this);
    const bool portrait = FPageOptions->Orientation() == TPageOptions::poPortrait;
    RBtn_Portrait->setChecked(portrait);
    RBtn_Landscape->setChecked(!portrait);
}

void SheetSetupForm::FillMargins()
{
    const Updating updating(this);
    if (FPageOptions->LabelShape() == TPageOptions::lsDisc) {
        FPageOptions->SetRows(FPageOptions->MaxRows());
        FPageOptions->SetCols(FPageOptions->MaxCols());
    }
    const std::pair<NumberEdit*, double> margins[] = {
        {Spin_MarginLeft, FPageOptions->MarginLeft()},
        {Spin_MarginRight, FPageOptions->MarginRight()},
        {Spin_MarginTop, FPageOptions->MarginTop()},
        {Spin_MarginBottom, FPageOptions->MarginBottom()},
    };
    for (const auto& [field, margin] : margins) {
        field->SetIncrement(LIncrement);
        field->SetValue(margin / LUnitDiv);
    }
    Spin_Rows->SetValue(FPageOptions->Rows());
    Spin_Cols->SetValue(FPageOptions->Cols());
}

void SheetSetupForm::FillLabelSize()
{
    const Updating updating(this);
    // A label wider or higher than its sheet's grid leaves room for (a label file or template made
    // for other paper) is shown as it is, not cut down to the room: the field's limit would
    // otherwise show another size than the label has.
    Spin_LabWidth->SetIncrement(LIncrement);
    const double smallest = FPageOptions->SmallestLabel();
    Spin_LabWidth->SetMaximum(std::max({FPageOptions->MaxLabWidth(), FPageOptions->LabelWidth(), smallest}) / LUnitDiv);
    Spin_LabWidth->SetValue(FPageOptions->LabelWidth() / LUnitDiv);
    Spin_LabHeight->SetIncrement(LIncrement);
    Spin_LabHeight->SetMaximum(std::max({FPageOptions->MaxLabHeight(), FPageOptions->LabelHeight(), smallest}) / LUnitDiv);
    Spin_LabHeight->SetValue(FPageOptions->LabelHeight() / LUnitDiv);
    Spin_LabRadius->SetIncrement(LIncrement);

    ShowShapeFields();
    if (FPageOptions->LabelShape() == TPageOptions::lsRoundRect)
        ShowCornerRadius();
    else if (FPageOptions->LabelShape() == TPageOptions::lsDisc)
        ShowHole(Spin_LabWidth->Value());

    Spin_VGap->SetIncrement(LIncrement);
    Spin_VGap->SetValue(FPageOptions->VertGap() / LUnitDiv);
    Spin_HGap->setEnabled(FPageOptions->Cols() >= 2);
    if (FPageOptions->Cols() >= 2) {
        Spin_HGap->SetIncrement(LIncrement);
        Spin_HGap->SetValue(FPageOptions->HorizGap() / LUnitDiv);
    }
}

void SheetSetupForm::ShowShapeFields()
{
    const TPageOptions::TLabelShape shape = FPageOptions->LabelShape();
    const bool disc = shape == TPageOptions::lsDisc;
    const bool radius = disc || shape == TPageOptions::lsRoundRect;
    Lab_LabWidth->setText(disc ? QCoreApplication::translate("app", "Diameter:") : QCoreApplication::translate("app", "Width:"));
    Lab_LabHeight->setVisible(!disc);
    Spin_LabHeight->setVisible(!disc);
    Lab_Radius->setText(disc ? QCoreApplication::translate("app", "Hole:") : QCoreApplication::translate("app", "Radius:"));
    Lab_Radius->setVisible(radius);
    Spin_LabRadius->setVisible(radius);
}

void SheetSetupForm::ShowCornerRadius()
{
    Spin_LabRadius->SetMaximum(0.5);
    Spin_LabRadius->SetIncrement(0.1);
    Spin_LabRadius->SetValue(FPageOptions->LabelCornerRadius());
}

void SheetSetupForm::ShowHole(double diameterShown)
{
    Spin_LabRadius->SetMaximum(0.9 * diameterShown);
    Spin_LabRadius->SetValue(FPageOptions->LabelHoleDiameter() / LUnitDiv);
}

QString SheetSetupForm::SizeNumbers(double width, double height) const
{
    const QLocale locale;
    return locale.toString(width / LUnitDiv, 'f', 2) + QStringLiteral(" x ") +
           locale.toString(height / LUnitDiv, 'f', 2);
}

void SheetSetupForm::WidthRule()
{
    if (FPageOptions->LabelShape() == TPageOptions::lsDisc)
        FPageOptions->SetLabelWidth(
            std::max(std::min(FPageOptions->MaxLabWidth(), FPageOptions->MaxLabHeight()), FPageOptions->SmallestLabel()));
    else
        FPageOptions->SetLabelWidth(std::max(FPageOptions->MaxLabWidth(), FPageOptions->SmallestLabel()));
}

void SheetSetupForm::HeightRule()
{
    if (FPageOptions->LabelShape() == TPageOptions::lsDisc)
        WidthRule();
    else
        FPageOptions->SetLabelHeight(std::max(FPageOptions->MaxLabHeight(), FPageOptions->SmallestLabel()));
}

double SheetSetupForm::RoomFor(const NumberEdit* field) const
{
    const TPageOptions& layout = *FPageOptions;
    const double smallest = layout.SmallestLabel();
    const int cols = layout.Cols();
    const int rows = layout.Rows();
    const double across = layout.PaperWidth() - layout.MarginLeft() - layout.MarginRight();
    const double down = layout.PaperHeight() - layout.MarginTop() - layout.MarginBottom();
    const double labelsAcross = (cols - 1) * layout.HorizGap() + cols * smallest;
    const double labelsDown = (rows - 1) * layout.VertGap() + rows * smallest;
    if (field == Spin_MarginLeft)
        return layout.MarginLeft() + across - labelsAcross;
    if (field == Spin_MarginRight)
        return layout.MarginRight() + across - labelsAcross;
    if (field == Spin_MarginTop)
        return layout.MarginTop() + down - labelsDown;
    if (field == Spin_MarginBottom)
        return layout.MarginBottom() + down - labelsDown;
    if (field == Spin_HGap)
        return cols < 2 ? 0 : (across - cols * smallest) / (cols - 1);
    if (field == Spin_VGap)
        return rows < 2 ? 0 : (down - rows * smallest) / (rows - 1);
    if (field == Spin_Cols)
        return std::floor((across + layout.HorizGap()) / (smallest + layout.HorizGap()));
    if (field == Spin_Rows)
        return std::floor((down + layout.VertGap()) / (smallest + layout.VertGap()));
    return 0;
}

double SheetSetupForm::withinRoom(NumberEdit* field, double value)
{
    // In the field's hundredths, rounded down so that the room is not passed; a field whose room
    // the other values have already taken keeps a hundredth, so that its limits never cross.
    const double shown = std::floor(RoomFor(field) / LUnitDiv / kLeastShown + 1e-6) * kLeastShown;
    const double most = std::max(shown, kLeastShown);
    field->SetMaximum(most);
    return std::min(value, most);
}

int SheetSetupForm::countWithinRoom(NumberEdit* field, double value)
{
    const int count = int(std::min(value, std::max(RoomFor(field), 1.0)));
    if (count != int(value))
        field->SetValue(count);
    return count;
}

void SheetSetupForm::TakePaper(int index)
{
    const document::TPaperInfo& paper = FPaperList[index];
    const document::TUnitType unit = FPageOptions->UnitType();
    FPageOptions->SetOrientation(paper.Orientation);
    FPageOptions->SetPaperType(paper.PaperType);
    FPageOptions->SetPaperName(paper.PaperName);
    FPageOptions->SetPaperWidth(document::ConvertUnitValue(document::Millimeter, unit, paper.Width));
    FPageOptions->SetPaperHeight(document::ConvertUnitValue(document::Millimeter, unit, paper.Height));
}

bool SheetSetupForm::ReadPrinterPapers()
{
    QList<document::TPaperInfo> papers;
    document::GetPrinterPapers(papers, CBox_Printers->currentIndex());
    if (papers.isEmpty())
        return false;
    FPaperList = papers;
    return true;
}

bool SheetSetupForm::RunPrinterSetup()
{
    platform::printing::SystemPrinter& system = platform::printing::Printer();
    if (system.Printers().isEmpty())
        return false;
    system.SelectPrinter(CBox_Printers->currentText());
    QPrinter printer;
    platform::printing::ConfigurePrinter(system, printer);
    const int paper = CBox_Paper->currentIndex();
    if (paper >= 0 && paper < FPaperList.size())
        printer.setPageSize(QPageSize(QSizeF(FPaperList[paper].Width, FPaperList[paper].Height), QPageSize::Millimeter,
                                      FPaperList[paper].PaperName, QPageSize::FuzzyMatch));
    if (!FDialogs.SetupPrinter(printer))
        return false;
    ReadPrinterPapers();
    const QSizeF chosen = printer.pageLayout().pageSize().size(QPageSize::Millimeter);
    const int found = document::FindPaperBySize(FPaperList, chosen.width(), chosen.height());
    if (found >= 0) {
        const Updating updating(this);
        CBox_Paper->setCurrentIndex(found);
    }
    return true;
}

void SheetSetupForm::done(int result)
{
    if (result == QDialog::Accepted && FPageOptions->Modified())
        FPageOptions->FitToPaper();
    QDialog::done(result);
}

void SheetSetupForm::FieldChanged(NumberEdit* field, double value)
{
    TPageOptions& layout = *FPageOptions;
    const double length = value * LUnitDiv;
    const bool disc = layout.LabelShape() == TPageOptions::lsDisc;
    const Updating updating(this);
    if (field == Spin_MarginLeft) {
        layout.SetMarginLeft(withinRoom(field, value) * LUnitDiv);
        WidthRule();
    } else if (field == Spin_MarginRight) {
        layout.SetMarginRight(withinRoom(field, value) * LUnitDiv);
        WidthRule();
    } else if (field == Spin_MarginTop) {
        layout.SetMarginTop(withinRoom(field, value) * LUnitDiv);
        HeightRule();
    } else if (field == Spin_MarginBottom) {
        layout.SetMarginBottom(withinRoom(field, value) * LUnitDiv);
        HeightRule();
    } else if (field == Spin_Rows) {
        layout.SetRows(countWithinRoom(field, value));
        HeightRule();
    } else if (field == Spin_Cols) {
        layout.SetCols(countWithinRoom(field, value));
        WidthRule();
    } else if (field == Spin_LabWidth) {
        layout.SetLabelWidth(length);
        Spin_LabRadius->SetMaximum(value * (disc ? 0.9 : 0.5));
        // A label wider than the gaps leave room for closes them; the field, once left, takes
        // the label back to the room.
        layout.SetHorizGap(std::max(layout.MaxHorizGap(), 0.0));
        Spin_HGap->SetValue(layout.HorizGap() / LUnitDiv);
    } else if (field == Spin_LabHeight) {
        layout.SetLabelHeight(length);
        layout.SetVertGap(std::max(layout.MaxVertGap(), 0.0));
        Spin_VGap->SetValue(layout.VertGap() / LUnitDiv);
    } else if (field == Spin_LabRadius) {
        if (disc)
            layout.SetLabelHoleDiameter(length);
        else
            layout.SetLabelCornerRadius(value);
    } else if (field == Spin_HGap) {
        layout.SetHorizGap(withinRoom(field, value) * LUnitDiv);
        WidthRule();
        Spin_LabWidth->SetMaximum(layout.LabelWidth() / LUnitDiv);
        Spin_LabWidth->SetValue(layout.LabelWidth() / LUnitDiv);
    } else if (field == Spin_VGap) {
        layout.SetVertGap(withinRoom(field, value) * LUnitDiv);
        HeightRule();
        Spin_LabHeight->SetMaximum(layout.LabelHeight() / LUnitDiv);
        Spin_LabHeight->SetValue(layout.LabelHeight() / LUnitDiv);
    }
    AfterFieldEdit(field);
}

document::TPreviewHints SheetSetupForm::HintOf(const QWidget* field) const
{
    using namespace document;
    if (field == Spin_MarginLeft)
        return phMarginLeft;
    if (field == Spin_MarginRight)
        return phMarginRight;
    if (field == Spin_MarginTop)
        return phMarginTop;
    if (field == Spin_MarginBottom)
        return phMarginBottom;
    if (field == Spin_VGap)
        return phVertGap;
    if (field == Spin_HGap)
        return phHorizGap;
    if (field == Spin_LabWidth)
        return phLabelWidth;
    if (field == Spin_LabHeight)
        return phLabelHeight;
    if (field == Spin_LabRadius && FPageOptions->LabelShape() == TPageOptions::lsDisc)
        return phLabelHole;
    return phNone;
}

void SheetSetupForm::Handle(const std::function<void()>& handler)
{
    if (FUpdating)
        return;
    HandleAlways(handler);
}

void SheetSetupForm::HandleAlways(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const platform::Error& error) {
        FDialogs.ShowMessage(MessageKind::Error, error.Message());
    }
}

void SheetSetupForm::connectField(NumberEdit* field)
{
    connect(field, &NumberEdit::ValueChanged, this,
            [this, field](double value) { Handle([&] { FieldChanged(field, value); }); });
    connect(field, &NumberEdit::Entered, this, [this, field] { FieldEntered(field); });
    // Invalid input is refused with a message; the field shows the number the layout still holds.
    connect(field, &NumberEdit::Refused, this, [this, field](const QString& text) {
        const std::optional<double> number = ParseLocaleReal(text);
        FDialogs.ShowMessage(MessageKind::Error, number && !field->Accepts(*number)
                                                     ? MessageText(document::AppDefines::pmErr_SizeNotPositive).arg(text)
                                                     : NotANumberMessage(text));
    });
}

void SheetSetupForm::ConnectSharedControls()
{
    for (NumberEdit* field : {Spin_MarginLeft, Spin_MarginRight, Spin_MarginTop, Spin_MarginBottom, Spin_Rows,
                              Spin_Cols, Spin_LabWidth, Spin_LabHeight, Spin_LabRadius, Spin_HGap, Spin_VGap})
        connectField(field);
    for (QRadioButton* button : {RBtn_Portrait, RBtn_Landscape})
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                Handle([this] {
                    FPageOptions->SetOrientation(RBtn_Portrait->isChecked() ? TPageOptions::poPortrait
                                                                            : TPageOptions::poLandscape);
                    OrientationChanged();
                });
        });
    connect(CKBox_CropMark, &QCheckBox::toggled, this, [this](bool checked) {
        Handle([this, checked] {
            FPageOptions->SetPrintCropMark(checked);
            CropMarkChanged();
        });
    });
    connect(CKBox_Outline, &QCheckBox::toggled, this,
            [this](bool checked) { Handle([this, checked] { FPageOptions->SetPrintLabelOutline(checked); }); });
}

}  // namespace app
