#pragma once

#include <QDialog>
#include <QString>

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;

namespace app {

class DialogProvider;

// What the connection dialog hands back: the connection text, which never holds a password and
// may be stored, and the password typed for this session only.
struct PromptedConnection {
    QString Connection;
    QString Password;
};

// The kinds of data source the dialog offers.
enum class DataSourceKind { Sqlite, Postgres, Odbc, AccessOdbc };

// Chooses a data source: an SQLite file, a PostgreSQL database, any ODBC connection string, or an
// Access file through the MDBTools ODBC driver where that driver is installed; the files can be
// browsed for through the dialog provider. The password field is for this session: Connection()
// keeps it apart from the text that may be stored.
class TConnectionDialog : public QDialog {
    Q_OBJECT
public:
    explicit TConnectionDialog(DialogProvider* dialogs = nullptr, QWidget* parent = nullptr);

    // Fills the fields from a connection text (a password in it is left out).
    void SetConnection(const QString& connection);
    PromptedConnection Connection() const;
    DataSourceKind Kind() const;
    void SetKind(DataSourceKind kind);
    // Whether an ODBC driver for Access files is registered with the ODBC manager.
    static bool AccessDriverInstalled();

    QComboBox* CBox_Kind;
    QLineEdit* Edt_Database;
    QPushButton* Btn_Browse;
    QLineEdit* Edt_Host;
    QSpinBox* SEdt_Port;
    QLineEdit* Edt_User;
    QLineEdit* Edt_Password;
    QLineEdit* Edt_Odbc;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;

private:
    void KindChanged();
    // The open-file dialog for the database file of an SQLite or Access source.
    void Btn_BrowseClick();

    DialogProvider* m_dialogs;
};

// Shows the connection dialog over `parent`, filled from `initial`; nothing when cancelled.
std::optional<PromptedConnection> PromptConnectionString(DialogProvider& dialogs, QWidget* parent, const QString& initial);

}  // namespace app
