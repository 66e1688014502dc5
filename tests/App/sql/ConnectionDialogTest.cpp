#include "App/data/ConnectionString.h"
#include "App/sql/ConnectionDialog.h"
#include "App/sql/SqlMaker.h"

#include "ScriptedDialogs.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

using app::DataSourceKind;
using app::TConnectionDialog;

namespace {

TEST(ConnectionDialog, EveryKindOfSourceComesBackWithoutItsPassword)
{
    struct Case {
        const char* initial;
        DataSourceKind kind;
        const char* connection;
    };
    const Case cases[] = {
        {"Driver=QSQLITE;Database=/data/parts.db", DataSourceKind::Sqlite, "Driver=QSQLITE;Database=/data/parts.db"},
        {"Driver=QPSQL;Host=db.example;Port=6543;Database=stock;User=ann;Password=secret", DataSourceKind::Postgres,
         "Driver=QPSQL;Host=db.example;Port=6543;Database=stock;User=ann"},
        {"Driver=QODBC;Database={DSN=stock;PWD=secret};User=ann", DataSourceKind::Odbc, "Driver=QODBC;Database=DSN=stock;User=ann"},
    };
    for (const Case& c : cases) {
        TConnectionDialog dialog;
        dialog.SetConnection(QString::fromUtf8(c.initial));
        EXPECT_EQ(dialog.Kind(), c.kind) << c.initial;
        EXPECT_TRUE(dialog.Edt_Password->text().isEmpty()) << "a stored password is never shown: " << c.initial;
        const app::PromptedConnection result = dialog.Connection();
        EXPECT_EQ(result.Connection.toStdString(), c.connection);
        EXPECT_FALSE(app::ConnectionString::Parse(result.Connection).HasPassword());
    }

    // An Access file whose name holds the separator goes through the ODBC text and back.
    TConnectionDialog access;
    access.SetKind(DataSourceKind::AccessOdbc);
    access.Edt_Database->setText(QStringLiteral("/data/old;1}.mdb"));
    const QString text = access.Connection().Connection;
    const auto odbc = app::ConnectionString::Parse(app::ConnectionString::Parse(text).ValueOr(QStringLiteral("Database")));
    EXPECT_EQ(odbc.ValueOr(QStringLiteral("Driver")), "MDBTools");
    EXPECT_EQ(odbc.ValueOr(QStringLiteral("DBQ")), "/data/old;1}.mdb");
    TConnectionDialog again;
    again.SetConnection(text);
    EXPECT_EQ(again.Kind(), DataSourceKind::AccessOdbc);
    EXPECT_EQ(again.Edt_Database->text(), "/data/old;1}.mdb");
}

TEST(ConnectionDialog, TheTypedPasswordIsHandedBackApart)
{
    setuptest::ScriptedDialogs dialogs;
    dialogs.FormScript = [](QDialog& form) {
        auto& dialog = static_cast<TConnectionDialog&>(form);
        dialog.SetKind(DataSourceKind::Postgres);
        dialog.Edt_Host->setText(QStringLiteral("/run/pg"));
        dialog.Edt_Database->setText(QStringLiteral("labels"));
        dialog.Edt_User->setText(QStringLiteral("ann"));
        dialog.Edt_Password->setText(QStringLiteral("p;w}d"));
        dialog.Btn_OK->click();
    };
    const auto result = app::PromptConnectionString(dialogs, nullptr, {});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Connection, "Driver=QPSQL;Host=/run/pg;Port=5432;Database=labels;User=ann");
    EXPECT_EQ(result->Password, "p;w}d");

    dialogs.FormScript = [](QDialog& form) { static_cast<TConnectionDialog&>(form).Btn_Cancel->click(); };
    EXPECT_FALSE(app::PromptConnectionString(dialogs, nullptr, QStringLiteral("Driver=QSQLITE;Database=x.db")));
}

TEST(ConnectionDialog, AccessFilesNeedTheirOdbcDriver)
{
    EXPECT_TRUE(TConnectionDialog::AccessDriverInstalled()) << "odbc-mdbtools is missing (scripts/install-deps installs it)";
    TConnectionDialog dialog;
    dialog.SetKind(DataSourceKind::AccessOdbc);
    EXPECT_TRUE(dialog.Btn_OK->isEnabled());
    EXPECT_FALSE(dialog.Edt_Password->isEnabled());

    const QByteArray saved = qgetenv("ODBCSYSINI");
    qputenv("ODBCSYSINI", QDir::tempPath().toUtf8() + "/no-odbc-here");
    dialog.SetKind(DataSourceKind::Sqlite);
    dialog.SetKind(DataSourceKind::AccessOdbc);
    EXPECT_FALSE(dialog.Btn_OK->isEnabled());
    if (saved.isNull())
        qunsetenv("ODBCSYSINI");
    else
        qputenv("ODBCSYSINI", saved);
}

TEST(ConnectionDialog, BothDialogsAsTheUserSeesThem)
{
    setuptest::ScriptedDialogs dialogs;
    app::TForm_SQLMaker form(dialogs);
    form.show();
    TConnectionDialog connection;
    connection.SetConnection(QStringLiteral("Driver=QPSQL;Host=localhost;Database=stock;User=ann"));
    connection.show();
    const QString folder = QStringLiteral(TORVANE_TEST_OUTPUT "/sql");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(form.grab().save(folder + QStringLiteral("/query-builder.png")));
    EXPECT_TRUE(connection.grab().save(folder + QStringLiteral("/connection-dialog.png")));
}

}  // namespace
