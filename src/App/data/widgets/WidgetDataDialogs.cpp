#include "App/data/widgets/WidgetDataDialogs.h"

#include "App/data/ConnectionString.h"
#include "App/data/DataError.h"
#include "App/ui/DialogOwner.h"
#include "App/ui/RunProgress.h"
#include "document/AppDefines.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <memory>

namespace app {

namespace {

QSpinBox* SpinBox(QWidget* parent, int min, int max, int value)
{
    auto* box = new QSpinBox(parent);
    box->setRange(min, max);
    box->setValue(value);
    return box;
}

// A caption named so that the language texts find it.
QLabel* Caption(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// The longest statement the question about a stored query shows in its text.
constexpr qsizetype kShownStatementLength = 2000;

// A connection as it may be shown: without its password, or not at all when it does not read.
QString ShownConnection(const QString& connection)
{
    try {
        return ConnectionString::Parse(connection).WithoutPassword().Text();
    } catch (const EDataError& error) {
        return error.Message();
    }
}

QDialogButtonBox* OkCancel(QDialog* dialog)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    // Own texts rather than the platform theme's, so that every language sets them alike.
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("Btn_OK"));
    ok->setText(QStringLiteral("&OK"));
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    cancel->setText(QStringLiteral("&Cancel"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

}  // namespace

TSequenceDialog::TSequenceDialog(QWidget* parent) : m_dialog(new QDialog(parent))
{
    m_dialog->setObjectName(QStringLiteral("Form_SequenceData"));
    m_dialog->setWindowTitle(QStringLiteral("Sequence Data"));
    const TSequenceSettings initial;
    Edt_Prefix = new QLineEdit(m_dialog);
    Edt_Suffix = new QLineEdit(m_dialog);
    SEdt_From = SpinBox(m_dialog, kSequenceFromMin, kSequenceFromMax, initial.From);
    SEdt_To = SpinBox(m_dialog, kSequenceToMin, kSequenceToMax, initial.To);
    SEdt_Repeat = SpinBox(m_dialog, kSequenceRepeatMin, kSequenceRepeatMax, initial.Repeat);
    SEdt_Step = SpinBox(m_dialog, kSequenceStepMin, kSequenceStepMax, initial.Step);
    auto* form = new QFormLayout;
    form->addRow(Caption("Lab_Prefix", QStringLiteral("Prefix:"), m_dialog), Edt_Prefix);
    form->addRow(Caption("Lab_Suffix", QStringLiteral("Suffix:"), m_dialog), Edt_Suffix);
    form->addRow(Caption("Lab_From", QStringLiteral("From:"), m_dialog), SEdt_From);
    form->addRow(Caption("Lab_To", QStringLiteral("To:"), m_dialog), SEdt_To);
    form->addRow(Caption("Lab_Repeat", QStringLiteral("Repeat:"), m_dialog), SEdt_Repeat);
    form->addRow(Caption("Lab_Step", QStringLiteral("Step:"), m_dialog), SEdt_Step);
    auto* layout = new QVBoxLayout(m_dialog);
    layout->addLayout(form);
    layout->addWidget(OkCancel(m_dialog));
}

TSequenceDialog::~TSequenceDialog()
{
    delete m_dialog;
}

TSequenceSettings TSequenceDialog::Settings() const
{
    // The width of To is that of its text as shown.
    return {Edt_Prefix->text(), Edt_Suffix->text(), SEdt_From->value(), SEdt_To->value(), SEdt_Repeat->value(), SEdt_Step->value()};
}

void TSequenceDialog::SetSettings(const TSequenceSettings& settings)
{
    Edt_Prefix->setText(settings.Prefix);
    Edt_Suffix->setText(settings.Suffix);
    SEdt_From->setValue(settings.From);
    SEdt_To->setValue(settings.To);
    SEdt_Repeat->setValue(settings.Repeat);
    SEdt_Step->setValue(settings.Step);
}

TChooseTableDialog::TChooseTableDialog(QWidget* parent) : m_dialog(new QDialog(parent))
{
    m_dialog->setObjectName(QStringLiteral("Form_ChooseAccessTable"));
    m_dialog->setWindowTitle(QStringLiteral("Choose a table"));
    CBox_Tables = new QComboBox(m_dialog);
    auto* layout = new QVBoxLayout(m_dialog);
    layout->addWidget(CBox_Tables);
    layout->addWidget(OkCancel(m_dialog));
}

TChooseTableDialog::~TChooseTableDialog()
{
    delete m_dialog;
}

void TChooseTableDialog::SetNames(const QStringList& names)
{
    CBox_Tables->clear();
    CBox_Tables->addItems(names);
    CBox_Tables->setCurrentIndex(names.isEmpty() ? -1 : 0);
}

QString TChooseTableDialog::Chosen() const
{
    return CBox_Tables->currentText();
}

WidgetDataDialogs::WidgetDataDialogs(QWidget* parent) : m_parent(parent), m_sequence(parent), m_chooser(parent) {}

WidgetDataDialogs::~WidgetDataDialogs() = default;

std::optional<QString> WidgetDataDialogs::ChooseSheetOrTable(const QStringList& names)
{
    m_chooser.SetNames(names);
    if (ExecOwned(*m_chooser.Dialog(), m_parent) != QDialog::Accepted)
        return std::nullopt;
    return m_chooser.Chosen();
}

bool WidgetDataDialogs::AskKeepColumnHeaders()
{
    return QMessageBox::information(DialogOwner(m_parent), QString(), QCoreApplication::translate("app", "Do you want to keep current columns header?"),
                                    QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

std::optional<TSequenceSettings> WidgetDataDialogs::AskSequence()
{
    if (ExecOwned(*m_sequence.Dialog(), m_parent) != QDialog::Accepted)
        return std::nullopt;
    return m_sequence.Settings();
}

std::optional<QString> WidgetDataDialogs::AskPassword(const QString& connection)
{
    bool ok = false;
    const QString password = QInputDialog::getText(DialogOwner(m_parent), QCoreApplication::translate("app", "Database Connection"),
                                                   QCoreApplication::translate("app", "Password for %1:").arg(connection), QLineEdit::Password,
                                                   QString(), &ok);
    return ok ? std::optional(password) : std::nullopt;
}

bool WidgetDataDialogs::AskRunStoredQuery(const QString& connection, const QString& sql)
{
    QMessageBox box(QMessageBox::Question, QCoreApplication::translate("app", "Database Query"),
                    QCoreApplication::translate("app", "The label takes its data from a database. Run its query now?"),
                    QMessageBox::Yes | QMessageBox::No, DialogOwner(m_parent));
    box.setDefaultButton(QMessageBox::No);
    // A label from elsewhere may hold any statement, and a server function can write through a
    // connection of its own whatever the client's transaction allows: the user sees what runs
    // where before saying yes. A statement too long for the box shows whole in the details.
    const QString database = ShownConnection(connection);
    const bool cut = sql.size() > kShownStatementLength;
    box.setInformativeText(QCoreApplication::translate("app", "Connection: %1\n\n%2")
                               .arg(database, cut ? sql.left(kShownStatementLength) + QChar(0x2026) : sql));
    if (cut)
        box.setDetailedText(QCoreApplication::translate("app", "Connection: %1\n\n%2").arg(database, sql));
    return box.exec() == QMessageBox::Yes;
}

bool WidgetDataDialogs::AskReadOutsideFile(const QString& fileName)
{
    QMessageBox box(QMessageBox::Warning, QString(),
                    document::AppDefines::MessageText(document::AppDefines::pmConf_ReadOutsideFile).arg(fileName),
                    QMessageBox::Yes | QMessageBox::No, DialogOwner(m_parent));
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

ImportStep WidgetDataDialogs::ImportProgress(const QString& fileName)
{
    // The window is made at the first step, once the reading runs, so that it never stands over
    // the sheet chooser or a question asked before.
    auto progress = std::make_shared<std::unique_ptr<RunProgress>>();
    return [this, progress, name = QFileInfo(fileName).fileName()](qint64 done, qint64 total) {
        using document::AppDefines::MessageText;
        if (!*progress)
            *progress = std::make_unique<RunProgress>(DialogOwner(m_parent), MessageText(document::AppDefines::pmInfo_ReadingFile).arg(name),
                                                      MessageText(document::AppDefines::pmInfo_Stop), total);
        (*progress)->SetCount(total);
        return (*progress)->Step(done);
    };
}

DatabaseWait WidgetDataDialogs::DatabaseProgress()
{
    return RunProgress::Waiting(DialogOwner(m_parent), QCoreApplication::translate("app", "Waiting for the database..."),
                                document::AppDefines::MessageText(document::AppDefines::pmInfo_Stop));
}

void WidgetDataDialogs::ShowError(const QString& message)
{
    QMessageBox::warning(DialogOwner(m_parent), QString(), message);
}

}  // namespace app
