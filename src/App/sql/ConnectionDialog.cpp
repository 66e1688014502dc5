#include "App/sql/ConnectionDialog.h"

#include "App/data/ConnectionString.h"
#include "App/data/DataError.h"
#include "App/ui/DialogProvider.h"
#include "App/ui/FormControls.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

namespace app {

namespace {

const QString kAccessDriver = QStringLiteral("MDBTools");
constexpr int kPostgresPort = 5432;

QString Key(const char* name)
{
    return QString::fromLatin1(name);
}

}  // namespace

TConnectionDialog::TConnectionDialog(DialogProvider* dialogs, QWidget* parent) : QDialog(parent), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("Form_DataLink"));
    setWindowTitle(tr("Data Source"));
    CBox_Kind = Named(new QComboBox, "CBox_Kind");
    CBox_Kind->addItem(tr("SQLite file"));
    CBox_Kind->addItem(tr("PostgreSQL database"));
    CBox_Kind->addItem(tr("ODBC connection"));
    CBox_Kind->addItem(tr("Access file (ODBC)"));
    Edt_Database = Named(new QLineEdit, "Edt_Database");
    Btn_Browse = Named(new QPushButton(tr("&Browse...")), "Btn_Browse");
    Edt_Host = Named(new QLineEdit, "Edt_Host");
    SEdt_Port = Named(new QSpinBox, "SEdt_Port");
    SEdt_Port->setRange(1, 65535);
    SEdt_Port->setValue(kPostgresPort);
    Edt_User = Named(new QLineEdit, "Edt_User");
    Edt_Password = Named(new QLineEdit, "Edt_Password");
    Edt_Password->setEchoMode(QLineEdit::Password);
    Edt_Odbc = Named(new QLineEdit, "Edt_Odbc");
    Edt_Odbc->setPlaceholderText(QStringLiteral("DSN=..."));

    auto* form = new QFormLayout;
    form->addRow(Caption("Lab_Kind", tr("&Source:"), CBox_Kind), CBox_Kind);
    auto* database = new QHBoxLayout;
    database->addWidget(Edt_Database, 1);
    database->addWidget(Btn_Browse);
    form->addRow(Caption("Lab_Database", tr("&Database:"), Edt_Database), database);
    form->addRow(Caption("Lab_Odbc", tr("&ODBC connection:"), Edt_Odbc), Edt_Odbc);
    form->addRow(Caption("Lab_Host", tr("&Host:"), Edt_Host), Edt_Host);
    form->addRow(Caption("Lab_Port", tr("P&ort:"), SEdt_Port), SEdt_Port);
    form->addRow(Caption("Lab_User", tr("&User name:"), Edt_User), Edt_User);
    form->addRow(Caption("Lab_Password", tr("&Password:"), Edt_Password), Edt_Password);

    auto* buttons = new QDialogButtonBox;
    Btn_OK = Named(buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole), "Btn_OK");
    Btn_Cancel = Named(buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole), "Btn_Cancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    connect(CBox_Kind, &QComboBox::currentIndexChanged, this, &TConnectionDialog::KindChanged);
    connect(Btn_Browse, &QPushButton::clicked, this, &TConnectionDialog::Btn_BrowseClick);
    KindChanged();
}

bool TConnectionDialog::AccessDriverInstalled()
{
    const QString folder = qEnvironmentVariable("ODBCSYSINI", QStringLiteral("/etc"));
    const QSettings drivers(QDir(folder).filePath(QStringLiteral("odbcinst.ini")), QSettings::IniFormat);
    return drivers.childGroups().contains(kAccessDriver, Qt::CaseInsensitive);
}

DataSourceKind TConnectionDialog::Kind() const
{
    return static_cast<DataSourceKind>(CBox_Kind->currentIndex());
}

void TConnectionDialog::SetKind(DataSourceKind kind)
{
    CBox_Kind->setCurrentIndex(static_cast<int>(kind));
}

void TConnectionDialog::KindChanged()
{
    const DataSourceKind kind = Kind();
    const bool server = kind == DataSourceKind::Postgres;
    const bool odbc = kind == DataSourceKind::Odbc;
    Edt_Database->setEnabled(!odbc);
    Btn_Browse->setEnabled(m_dialogs && (kind == DataSourceKind::Sqlite || kind == DataSourceKind::AccessOdbc));
    Edt_Odbc->setEnabled(odbc);
    Edt_Host->setEnabled(server);
    SEdt_Port->setEnabled(server);
    Edt_User->setEnabled(server || odbc);
    Edt_Password->setEnabled(server || odbc);
    Btn_OK->setEnabled(kind != DataSourceKind::AccessOdbc || AccessDriverInstalled());
    Btn_OK->setToolTip(Btn_OK->isEnabled() ? QString() : tr("No ODBC driver for Access files is installed."));
}

void TConnectionDialog::Btn_BrowseClick()
{
    // An SQLite database may have any name; Access files have theirs. Title and filter are named
    // after the kind of source, so they speak the dialog's language.
    const QString kind = CBox_Kind->currentText();
    const QString patterns = Kind() == DataSourceKind::Sqlite ? QStringLiteral("*") : QStringLiteral("*.mdb;*.mde;*.accdb");
    if (const std::optional<QString> file = m_dialogs->OpenFileName(kind, kind + u'|' + patterns, Edt_Database->text().trimmed()))
        Edt_Database->setText(QDir::toNativeSeparators(*file));
}

void TConnectionDialog::SetConnection(const QString& connection)
{
    ConnectionString text;
    try {
        text = ConnectionString::Parse(connection).WithoutPassword();
    } catch (const EDataError&) {
        return;
    }
    const QString driver = text.ValueOr(Key("Driver"), QStringLiteral("QSQLITE")).toUpper();
    const QString database = text.ValueOr(Key("Database"));
    Edt_Host->setText(text.ValueOr(Key("Host")));
    SEdt_Port->setValue(text.ValueOr(Key("Port"), QString::number(kPostgresPort)).toInt());
    Edt_User->setText(text.ValueOr(Key("User")));
    Edt_Password->clear();
    if (driver == QLatin1String("QPSQL")) {
        SetKind(DataSourceKind::Postgres);
        Edt_Database->setText(database);
    } else if (driver == QLatin1String("QODBC")) {
        std::optional<ConnectionString> odbc;
        try {
            odbc = ConnectionString::Parse(database);
        } catch (const EDataError&) {
        }
        if (odbc && odbc->ValueOr(Key("Driver")).compare(kAccessDriver, Qt::CaseInsensitive) == 0) {
            SetKind(DataSourceKind::AccessOdbc);
            Edt_Database->setText(odbc->ValueOr(Key("DBQ")));
        } else {
            SetKind(DataSourceKind::Odbc);
            Edt_Odbc->setText(database);
        }
    } else {
        SetKind(DataSourceKind::Sqlite);
        Edt_Database->setText(database);
    }
}

PromptedConnection TConnectionDialog::Connection() const
{
    ConnectionString text;
    switch (Kind()) {
    case DataSourceKind::Sqlite:
        text.SetValue(Key("Driver"), QStringLiteral("QSQLITE"));
        text.SetValue(Key("Database"), Edt_Database->text().trimmed());
        break;
    case DataSourceKind::Postgres:
        text.SetValue(Key("Driver"), QStringLiteral("QPSQL"));
        text.SetValue(Key("Host"), Edt_Host->text().trimmed());
        text.SetValue(Key("Port"), QString::number(SEdt_Port->value()));
        text.SetValue(Key("Database"), Edt_Database->text().trimmed());
        text.SetValue(Key("User"), Edt_User->text().trimmed());
        break;
    case DataSourceKind::Odbc:
        text.SetValue(Key("Driver"), QStringLiteral("QODBC"));
        text.SetValue(Key("Database"), Edt_Odbc->text().trimmed());
        if (!Edt_User->text().trimmed().isEmpty())
            text.SetValue(Key("User"), Edt_User->text().trimmed());
        break;
    case DataSourceKind::AccessOdbc: {
        ConnectionString access;
        access.SetValue(Key("Driver"), kAccessDriver);
        access.SetValue(Key("DBQ"), Edt_Database->text().trimmed());
        text.SetValue(Key("Driver"), QStringLiteral("QODBC"));
        text.SetValue(Key("Database"), access.Text());
        break;
    }
    }
    const bool takesPassword = Edt_Password->isEnabled();
    return {text.WithoutPassword().Text(), takesPassword ? Edt_Password->text() : QString()};
}

std::optional<PromptedConnection> PromptConnectionString(DialogProvider& dialogs, QWidget* parent, const QString& initial)
{
    TConnectionDialog dialog(&dialogs, parent);
    dialog.SetConnection(initial.trimmed());
    if (dialogs.ShowModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.Connection();
}

}  // namespace app
