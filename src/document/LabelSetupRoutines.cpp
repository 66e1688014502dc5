#include "document/LabelSetupRoutines.h"

#include "document/AppDefines.h"
#include "document/UnitConversion.h"
#include "platform/files/RegularFile.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/StreamIni.h"
#include "platform/printing/PaperSizes.h"
#include "platform/printing/SystemPrinter.h"
#include "platform/text/ConvertError.h"
#include "platform/text/NumberText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <cfenv>
#include <cmath>

namespace document {

namespace {

const QString kCatalogueResource = QStringLiteral(":/templates/templates.ini");
constexpr int kRecordFields = 24;
// The record keeps the corner share divided by this.
constexpr double kCornerFactor = 0.8;

bool isCustomName(const QString& name)
{
    return name.trimmed().compare(CustomTemplateCategory, Qt::CaseInsensitive) == 0;
}

QString readRecord(const QString& category, const QString& name)
{
    if (category.trimmed() == CustomTemplateCategory) {
        if (!QFileInfo::exists(CustomTemplateFileName()))
            return {};
        return platform::TIniFile(CustomTemplateFileName()).ReadString(CustomTemplateCategory, name, {});
    }
    QFile catalogue(kCatalogueResource);
    catalogue.open(QIODevice::ReadOnly);
    return platform::TStreamIni(&catalogue).ReadString(category, name, {});
}

// A template record read and checked whole before anything is applied.
struct TemplateRecord {
    TPageOptions::TLabelShape Shape;
    double LabelWidth, LabelHeight, Corner, Hole, PaperWidth, PaperHeight;
    double MarginLeft, MarginTop, MarginRight, MarginBottom;
    TPageOptions::TPrinterOrientation Orientation;
    bool AutoCalcLayout;
    int Rows, Cols;
    TPageOptions::TOutputOrder OutputOrder;
};

[[noreturn]] void damaged(const QString& name)
{
    throw platform::Error(platform::ErrorKind::Read,
                          QCoreApplication::translate("app", "The label template \"%1\" is damaged and cannot be used.").arg(name));
}

TemplateRecord parseRecord(const QString& name, const QString& text)
{
    const QStringList fields = text.split(QLatin1Char(','));
    if (fields.size() < kRecordFields)
        damaged(name);
    std::array<double, kRecordFields> values{};
    try {
        for (int i = 0; i < kRecordFields; ++i)
            values[i] = platform::ParseFloat(fields[i]);
    } catch (const platform::EConvertError&) {
        damaged(name);
    }
    for (double value : values)
        if (!std::isfinite(value) || std::fabs(value) > 1e6)
            damaged(name);
    auto ordinal = [&](int field, int last) {
        if (values[field] != std::floor(values[field]) || values[field] < 0 || values[field] > last)
            damaged(name);
        return int(values[field]);
    };
    auto length = [&](int field) {
        if (values[field] < 0)
            damaged(name);
        return values[field];
    };
    TemplateRecord record{};
    record.Shape = TPageOptions::TLabelShape(ordinal(0, TPageOptions::lsDisc));
    record.LabelWidth = length(1);
    record.LabelHeight = length(2);
    record.Corner = length(3) * kCornerFactor;
    record.Hole = length(5);
    record.PaperWidth = length(9);
    record.PaperHeight = length(10);
    record.Orientation = TPageOptions::TPrinterOrientation(ordinal(11, TPageOptions::poLandscape));
    record.MarginLeft = length(12);
    record.MarginTop = length(13);
    record.MarginRight = length(14);
    record.MarginBottom = length(15);
    record.AutoCalcLayout = values[20] != 0;
    record.Rows = ordinal(21, 10000);
    record.Cols = ordinal(22, 10000);
    record.OutputOrder = TPageOptions::TOutputOrder(ordinal(23, TPageOptions::ooVRB));
    if (record.LabelWidth <= 0 || record.LabelHeight <= 0 || record.PaperWidth <= 0 || record.PaperHeight <= 0 ||
        !TPageOptions::GridFits(record.Rows, record.LabelHeight, record.PaperHeight) ||
        !TPageOptions::GridFits(record.Cols, record.LabelWidth, record.PaperWidth))
        damaged(name);
    return record;
}

QList<TPaperInfo> paperInfos(const QList<platform::printing::PrinterPaper>& papers)
{
    QList<TPaperInfo> list;
    for (const platform::printing::PrinterPaper& paper : papers) {
        TPaperInfo info;
        info.PaperType = paper.Code;
        info.PaperName = paper.Name.left(64);
        info.Width = paper.WidthTenthsMM / 10.0;
        info.Height = paper.HeightTenthsMM / 10.0;
        list.append(info);
    }
    return list;
}

// The paper of the record's size: the layout's printer's, or without printers the standard paper,
// so that a template always brings its paper. Name and code, or code 0 when none has that size.
void lookUpPaper(TPageOptions* pageOptions, double widthInches, double heightInches)
{
    platform::printing::SystemPrinter& printer = platform::printing::Printer();
    const QStringList printers = printer.Printers();
    QList<TPaperInfo> papers;
    if (printers.isEmpty()) {
        papers = paperInfos(platform::printing::StandardPapers());
    } else {
        int index = printers.indexOf(pageOptions->CurPrinterName().trimmed());
        if (index < 0)
            index = 0;
        GetPrinterPapers(papers, index);
    }
    const int found = FindPaperBySize(papers, widthInches * 25.4, heightInches * 25.4);
    if (found >= 0) {
        pageOptions->SetPaperName(papers[found].PaperName);
        pageOptions->SetPaperType(papers[found].PaperType);
    } else {
        pageOptions->SetPaperType(0);
    }
}

void checkStorableName(const QString& name)
{
    if (name.contains(QLatin1Char('=')) || name.contains(QLatin1Char('\n')) || name.contains(QLatin1Char('\r')) ||
        name.trimmed().startsWith(QLatin1Char(';')) || name.trimmed().startsWith(QLatin1Char('[')))
        throw platform::Error(platform::ErrorKind::Input,
                              QCoreApplication::translate("app", "A template name cannot hold \"=\" or a line break, nor start with \";\" "
                                             "or \"[\": \"%1\"")
                                  .arg(name));
}

// Half to even, to one decimal.
double roundToTenth(double value)
{
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double result = std::nearbyint(value * 10) / 10;
    std::fesetround(mode);
    return result;
}

}  // namespace

QString CustomTemplateFileName()
{
    return AppDefines::GetAppDataFolder() + QStringLiteral("/Dravik Torvane/Templates/Custom.tmplt");
}

void GetTemplateCategories(QStringList& list)
{
    QFile catalogue(kCatalogueResource);
    catalogue.open(QIODevice::ReadOnly);
    platform::TStreamIni(&catalogue).ReadSections(list);
    list.prepend(CustomTemplateCategory);
}

void GetTemplateNames(const QString& category, QStringList& list)
{
    if (category.trimmed().isEmpty())
        return;
    list.clear();
    if (category.trimmed() == CustomTemplateCategory) {
        const QString fileName = CustomTemplateFileName();
        if (!QFileInfo::exists(fileName))
            return;
        // A file there that cannot be read is said so, rather than listed as a file without templates.
        if (const QString refusal = platform::ReadRefusal(fileName); !refusal.isEmpty())
            throw platform::Error(platform::ErrorKind::Read,
                                  QCoreApplication::translate("app", "Your label templates in \"%1\" cannot be read. %2")
                                      .arg(QDir::toNativeSeparators(fileName), refusal));
        platform::TIniFile(fileName).ReadSection(CustomTemplateCategory, list);
        list.prepend(CustomTemplateCategory);
        return;
    }
    QFile catalogue(kCatalogueResource);
    catalogue.open(QIODevice::ReadOnly);
    platform::TStreamIni(&catalogue).ReadSection(category, list);
}

bool CustomTemplateExists(const QString& name)
{
    return !name.trimmed().isEmpty() && QFileInfo::exists(CustomTemplateFileName()) &&
           platform::TIniFile(CustomTemplateFileName()).ValueExists(CustomTemplateCategory, name);
}

void SaveCustomTemplate(const QString& name, const TPageOptions* pageOptions)
{
    if (name.trimmed().isEmpty() || isCustomName(name) || !pageOptions)
        return;
    checkStorableName(name);
    const TUnitType unit = pageOptions->UnitType();
    auto inches = [&](double value) { return platform::FormatFloat(ConvertUnitValue(unit, Inch, value)); };
    const QStringList fields{
        QString::number(pageOptions->LabelShape()),
        inches(pageOptions->LabelWidth()),
        inches(pageOptions->LabelHeight()),
        platform::FormatFloat(pageOptions->LabelCornerRadius() / kCornerFactor),
        QStringLiteral("0"),
        inches(pageOptions->LabelHoleDiameter()),
        QStringLiteral("0"),
        QStringLiteral("0"),
        QString::number(pageOptions->PaperType()),
        inches(pageOptions->PaperWidth()),
        inches(pageOptions->PaperHeight()),
        QString::number(pageOptions->Orientation()),
        inches(pageOptions->MarginLeft()),
        inches(pageOptions->MarginTop()),
        inches(pageOptions->MarginRight()),
        inches(pageOptions->MarginBottom()),
        QStringLiteral("0"),
        QStringLiteral("0"),
        QStringLiteral("0"),
        QStringLiteral("0"),
        pageOptions->AutoCalcLayout() ? QStringLiteral("-1") : QStringLiteral("0"),
        QString::number(pageOptions->Rows()),
        QString::number(pageOptions->Cols()),
        QString::number(pageOptions->OutputOrder()),
    };
    QDir().mkpath(QFileInfo(CustomTemplateFileName()).absolutePath());
    platform::TIniFile(CustomTemplateFileName()).WriteString(CustomTemplateCategory, name, fields.join(QLatin1Char(',')));
}

void DeleteCustomTemplate(const QString& name)
{
    if (name.trimmed().isEmpty() || isCustomName(name) || !QFileInfo::exists(CustomTemplateFileName()))
        return;
    platform::TIniFile(CustomTemplateFileName()).DeleteKey(CustomTemplateCategory, name);
}

void ApplyTemplate(TPageOptions* pageOptions, const QString& category, const QString& name)
{
    if (!pageOptions || category.trimmed().isEmpty() || name.trimmed().isEmpty())
        return;
    if (category.trimmed() == CustomTemplateCategory && isCustomName(name))
        return;
    const QString text = readRecord(category, name);
    if (text.trimmed().isEmpty())
        return;
    const TemplateRecord record = parseRecord(name, text);
    const TUnitType unit = pageOptions->UnitType();
    auto length = [&](double inches) { return ConvertUnitValue(Inch, unit, inches); };

    // The orientation goes first: its writer turns only values that the record then overwrites.
    pageOptions->SetTemplateCategory(category);
    pageOptions->SetTemplateName(name);
    pageOptions->SetOrientation(record.Orientation);
    pageOptions->SetLabelShape(record.Shape);
    pageOptions->SetLabelWidth(length(record.LabelWidth));
    pageOptions->SetLabelHeight(length(record.LabelHeight));
    pageOptions->SetLabelCornerRadius(record.Corner);
    pageOptions->SetLabelHoleDiameter(length(record.Hole));
    pageOptions->SetPaperWidth(length(record.PaperWidth));
    pageOptions->SetPaperHeight(length(record.PaperHeight));
    lookUpPaper(pageOptions, record.PaperWidth, record.PaperHeight);
    pageOptions->SetMarginLeft(length(record.MarginLeft));
    pageOptions->SetMarginTop(length(record.MarginTop));
    pageOptions->SetMarginRight(length(record.MarginRight));
    pageOptions->SetMarginBottom(length(record.MarginBottom));
    pageOptions->SetAutoCalcLayout(record.AutoCalcLayout);
    pageOptions->SetRows(record.Rows);
    pageOptions->SetCols(record.Cols);
    pageOptions->SetOutputOrder(record.OutputOrder);
    pageOptions->SetVertGap(pageOptions->MaxVertGap());
    pageOptions->SetHorizGap(pageOptions->MaxHorizGap());
    // A user's own record may hold margins its labels have no room beside.
    pageOptions->FitToPaper();
}

void GetPrinterPapers(QList<TPaperInfo>& list, int printerIndex)
{
    platform::printing::SystemPrinter& printer = platform::printing::Printer();
    const QStringList printers = printer.Printers();
    if (printerIndex < 0 || printerIndex >= printers.size())
        return;
    const QList<platform::printing::PrinterPaper> papers = printer.Catalogue().Papers(printers[printerIndex]);
    if (!papers.isEmpty())
        list = paperInfos(papers);
}

int FindPaperBySize(const QList<TPaperInfo>& list, double widthMM, double heightMM)
{
    const double width = roundToTenth(widthMM);
    const double height = roundToTenth(heightMM);
    for (int i = 0; i < list.size(); ++i) {
        const TPaperInfo& paper = list[i];
        if ((paper.Width == width && paper.Height == height) || (paper.Width == height && paper.Height == width))
            return i;
    }
    return -1;
}

}  // namespace document
