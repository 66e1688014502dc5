#include "App/output/dialogs/ExportDialog.h"
#include "App/output/dialogs/RowChoiceBox.h"

#include "App/ui/DialogProvider.h"
#include "platform/text/Error.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace app {

namespace {

QSpinBox* spin(QWidget* parent, const QString& name, int minimum, int maximum, int value)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

template <class W>
W* named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

// How many failures a message lists before it only counts the rest.
constexpr int kListedFailures = 10;

}  // namespace

TForm_ExportToFile::TForm_ExportToFile(DialogProvider& dialogs, QWidget* parent) : QDialog(parent), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("Form_ExportToFile"));
    setWindowTitle(QStringLiteral("Export to File"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(named(new QLabel(QStringLiteral("Format:"), this), QStringLiteral("Lab_Format")), 0, 0);
    CBox_Format = named(new QComboBox(this), QStringLiteral("CBox_Format"));
    fillFormatNames();
    grid->addWidget(CBox_Format, 0, 1, 1, 3);
    Lab_ExportDPI = named(new QLabel(QStringLiteral("Resolution:"), this), QStringLiteral("Lab_ExportDPI"));
    SEdt_ExportDPI = spin(this, QStringLiteral("SEdt_ExportDPI"), kMinExportDpi, kMaxExportDpi, 72);
    grid->addWidget(Lab_ExportDPI, 1, 0);
    grid->addWidget(SEdt_ExportDPI, 1, 1);
    RBtn_1Label1File = named(new QRadioButton(QStringLiteral("Label / File"), this), QStringLiteral("RBtn_1Label1File"));
    RBtn_1Page1File = named(new QRadioButton(QStringLiteral("Page / File"), this), QStringLiteral("RBtn_1Page1File"));
    RBtn_AllPage1File = named(new QRadioButton(QStringLiteral("All pages / File"), this), QStringLiteral("RBtn_AllPage1File"));
    RBtn_1Page1File->setChecked(true);
    auto* modes = new QHBoxLayout;
    modes->addWidget(RBtn_1Label1File);
    modes->addWidget(RBtn_1Page1File);
    modes->addWidget(RBtn_AllPage1File);
    grid->addLayout(modes, 2, 0, 1, 4);
    grid->addWidget(named(new QLabel(QStringLiteral("Path:"), this), QStringLiteral("Lab_Path")), 3, 0);
    Edt_Path = named(new QLineEdit(this), QStringLiteral("Edt_Path"));
    Btn_Path = new QToolButton(this);
    Btn_Path->setText(QStringLiteral("..."));
    grid->addWidget(Edt_Path, 3, 1, 1, 2);
    grid->addWidget(Btn_Path, 3, 3);
    Lab_Name = named(new QLabel(QStringLiteral("Label(1..n) - "), this), QStringLiteral("Lab_Name"));
    CBox_Name = named(new QComboBox(this), QStringLiteral("CBox_Name"));
    Lab_ExtName = named(new QLabel(QStringLiteral(".pdf"), this), QStringLiteral("Lab_ExtName"));
    grid->addWidget(Lab_Name, 4, 0);
    grid->addWidget(CBox_Name, 4, 1, 1, 2);
    grid->addWidget(Lab_ExtName, 4, 3);
    layout->addLayout(grid);

    const RowChoiceBox choice = CreateRowChoiceBox(this);
    RBtn_DupeCopies = choice.DupeCopies;
    SEdit_Quantity = choice.Quantity;
    RBtn_RowRange = choice.RowRange;
    SEdit_From = choice.From;
    SEdit_To = choice.To;
    RBtn_AllRows = choice.AllRows;
    layout->addWidget(choice.Box);

    PBar_Progress = named(new QProgressBar(this), QStringLiteral("PBar_Progress"));
    PBar_Progress->setTextVisible(false);
    layout->addWidget(PBar_Progress);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Btn_Do = named(new QPushButton(QStringLiteral("Export"), this), QStringLiteral("Btn_Do"));
    Btn_Cancel = named(new QPushButton(QStringLiteral("Cancel"), this), QStringLiteral("Btn_Cancel"));
    buttons->addWidget(Btn_Do);
    buttons->addWidget(Btn_Cancel);
    layout->addLayout(buttons);

    connect(CBox_Format, &QComboBox::currentIndexChanged, this, &TForm_ExportToFile::UpdateComponents);
    for (QRadioButton* mode : {RBtn_1Label1File, RBtn_1Page1File, RBtn_AllPage1File})
        connect(mode, &QRadioButton::toggled, this, &TForm_ExportToFile::UpdateComponents);
    connect(Btn_Path, &QToolButton::clicked, this, [this] {
        if (const auto folder = m_dialogs.ChooseFolder(QCoreApplication::translate("app", "Select Directory"), Edt_Path->text()))
            Edt_Path->setText(QDir::toNativeSeparators(*folder));
    });
    connect(SEdit_Quantity, &QSpinBox::valueChanged, RBtn_DupeCopies, [this] { RBtn_DupeCopies->setChecked(true); });
    connect(Btn_Do, &QPushButton::clicked, this, &TForm_ExportToFile::Btn_DoClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &TForm_ExportToFile::reject);
    UpdateComponents();
}

void TForm_ExportToFile::Prepare(const QStringList& headerRow, int lastDataRow, bool hasDataFromGrid,
                                 const QString& documentsFolder)
{
    if (Edt_Path->text().trimmed().isEmpty())
        Edt_Path->setText(documentsFolder);
    CBox_Name->clear();
    CBox_Name->addItems(headerRow);
    CBox_Name->setCurrentIndex(headerRow.isEmpty() ? -1 : 0);
    SEdit_From->setMaximum(std::max(1, lastDataRow));
    SEdit_To->setMaximum(std::max(1, lastDataRow));
    SEdit_To->setValue(std::max(1, lastDataRow));
    Bol_HasDataFromGrid = hasDataFromGrid;
    if (!hasDataFromGrid)
        RBtn_DupeCopies->setChecked(true);
    UpdateComponents();
}

void TForm_ExportToFile::fillFormatNames()
{
    const QStringList names{QCoreApplication::translate("app", "PDF - Portable Document Format"),
                            QCoreApplication::translate("app", "JPG - JPEG Image File"),
                            QCoreApplication::translate("app", "PNG - Portable Network Graphics"),
                            QCoreApplication::translate("app", "TIF -  TIFF Image File"),
                            QCoreApplication::translate("app", "BMP - Bitmap File"),
                            QCoreApplication::translate("app", "GIF - GIF Image File")};
    if (CBox_Format->count() != names.size()) {
        CBox_Format->addItems(names);
        return;
    }
    for (int i = 0; i < names.size(); ++i)
        CBox_Format->setItemText(i, names[i]);
}

void TForm_ExportToFile::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        fillFormatNames();
}

void TForm_ExportToFile::UpdateComponents()
{
    const bool pdf = CBox_Format->currentIndex() == 0;
    Lab_ExportDPI->setEnabled(!pdf);
    SEdt_ExportDPI->setEnabled(!pdf && !m_running);
    if (!pdf && RBtn_AllPage1File->isChecked())
        RBtn_1Page1File->setChecked(true);
    RBtn_AllPage1File->setEnabled(pdf && !m_running);
    const bool names = RBtn_1Label1File->isChecked() && Bol_HasDataFromGrid;
    CBox_Name->setVisible(names);
    Lab_ExtName->setVisible(names);
    const QString extension = ExportExtension(ExportFormat(std::max(0, CBox_Format->currentIndex())));
    Lab_ExtName->setText(extension);
    if (RBtn_1Label1File->isChecked())
        Lab_Name->setText(names ? QStringLiteral("Label(1..n) -") : QStringLiteral("Label(1..n)") + extension);
    else if (RBtn_1Page1File->isChecked())
        Lab_Name->setText(QStringLiteral("Page(1..n)") + extension);
    else
        Lab_Name->setText(QStringLiteral("ExportedPages.pdf"));
    for (QWidget* control : {static_cast<QWidget*>(RBtn_RowRange), static_cast<QWidget*>(SEdit_From),
                             static_cast<QWidget*>(SEdit_To), static_cast<QWidget*>(RBtn_AllRows)})
        control->setEnabled(Bol_HasDataFromGrid && !m_running);
}

ExportSettings TForm_ExportToFile::Settings() const
{
    ExportSettings settings;
    settings.Format = ExportFormat(std::max(0, CBox_Format->currentIndex()));
    settings.Mode = RBtn_1Label1File->isChecked()   ? ExportMode::LabelPerFile
                    : RBtn_1Page1File->isChecked() ? ExportMode::PagePerFile
                                                   : ExportMode::AllPagesInOneFile;
    settings.Dpi = SEdt_ExportDPI->value();
    settings.Folder = QDir::fromNativeSeparators(Edt_Path->text().trimmed());
    settings.NameColumn = RBtn_1Label1File->isChecked() && Bol_HasDataFromGrid ? CBox_Name->currentIndex() : -1;
    return settings;
}

void TForm_ExportToFile::SetLabelCount(std::int64_t count)
{
    // Qt draws a bar whose range is 0..0 as busy for ever: a one-label run keeps a range of 0..1.
    PBar_Progress->setRange(0, int(std::clamp<std::int64_t>(count - 1, 1, INT_MAX)));
}

void TForm_ExportToFile::setControlsEnabled(bool enabled)
{
    for (QWidget* control :
         {static_cast<QWidget*>(CBox_Format), static_cast<QWidget*>(SEdt_ExportDPI),
          static_cast<QWidget*>(RBtn_1Label1File), static_cast<QWidget*>(RBtn_1Page1File),
          static_cast<QWidget*>(RBtn_AllPage1File), static_cast<QWidget*>(Edt_Path), static_cast<QWidget*>(Btn_Path),
          static_cast<QWidget*>(CBox_Name), static_cast<QWidget*>(RBtn_DupeCopies),
          static_cast<QWidget*>(SEdit_Quantity), static_cast<QWidget*>(RBtn_RowRange),
          static_cast<QWidget*>(SEdit_From), static_cast<QWidget*>(SEdit_To), static_cast<QWidget*>(RBtn_AllRows)})
        control->setEnabled(enabled);
}

void TForm_ExportToFile::endRun(const QString& doCaption)
{
    m_running = false;
    setControlsEnabled(true);
    Btn_Do->setText(doCaption);
    PBar_Progress->setValue(0);
    UpdateComponents();
}

void TForm_ExportToFile::Btn_DoClick()
{
    if (m_running) {
        m_stop = true;
        return;
    }
    DoExport();
}

void TForm_ExportToFile::DoExport()
{
    if (!OnExport)
        return;
    m_running = true;
    m_stop = false;
    // While the export runs the button stops it and says so; Cancel stops it and closes.
    const QString doCaption = Btn_Do->text();
    Btn_Do->setText(message(document::AppDefines::pmInfo_Stop));
    setControlsEnabled(false);
    PBar_Progress->setValue(0);
    const ExportSettings settings = Settings();
    ExportReport report;
    try {
        report = OnExport(settings, [this](std::int64_t label) {
            QApplication::processEvents();
            if (m_stop)
                return false;
            PBar_Progress->setValue(int(std::min<std::int64_t>(label, PBar_Progress->maximum())));
            return true;
        });
    } catch (const platform::Error& error) {
        report.Failures << error.Message();
    } catch (...) {
        // Whatever else ends the run, the dialog is ready for the next one.
        endRun(doCaption);
        throw;
    }
    endRun(doCaption);

    const auto listed = [](const QStringList& lines) {
        QStringList shown = lines.mid(0, kListedFailures);
        if (lines.size() > kListedFailures)
            shown << QCoreApplication::translate("app", "... and %1 more.").arg(lines.size() - kListedFailures);
        return shown.join(u'\n');
    };
    if (!report.Refused.isEmpty()) {
        m_dialogs.ShowMessage(MessageKind::Error, report.Refused);
    } else if (!report.Failures.isEmpty()) {
        m_dialogs.ShowMessage(MessageKind::Error, QCoreApplication::translate("app", "%1 of the files could not be exported:\n%2")
                                                      .arg(report.Failures.size())
                                                      .arg(listed(report.FailureLines())));
    } else if (!report.Problems.IsEmpty()) {
        m_dialogs.ShowMessage(MessageKind::Error,
                              QCoreApplication::translate("app", "The files have been written, but their labels do not show everything:\n%1")
                                  .arg(listed(report.Problems.Lines())));
    } else if (report.Stopped) {
        m_dialogs.ShowMessage(MessageKind::Information,
                              QCoreApplication::translate("app", "The export was stopped; %1 files have been written.").arg(report.Written.size()));
    } else if (m_dialogs.ShowMessage(MessageKind::Information, message(document::AppDefines::pmInfo_OpenExportFolder),
                                     MessageButton::Yes | MessageButton::No) == MessageButton::Yes &&
               OnOpenFolder) {
        OnOpenFolder(settings.Folder);
    }
    if (m_closeAfterRun) {
        m_closeAfterRun = false;
        QDialog::reject();
    }
}

QString TForm_ExportToFile::message(document::AppDefines::TDlgMessage text) const
{
    return MessageText ? MessageText(text) : document::AppDefines::EnglishMessageText(text);
}

void TForm_ExportToFile::reject()
{
    if (m_running) {
        m_stop = true;
        m_closeAfterRun = true;
        return;
    }
    QDialog::reject();
}

}  // namespace app
