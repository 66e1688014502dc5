#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace app {

// A database connection as "Key=Value;Key=Value" text, the form OLE DB and ODBC use. A value
// that holds ";", "{" or "}" or blanks at either end is enclosed in braces, with "}" doubled inside.
// Keys are compared without regard to case. The keys this program reads: Driver (the Qt SQL driver:
// QSQLITE, QPSQL, QODBC), Database (for QODBC: the ODBC connection string), Host, Port, User,
// Password (DatabaseSource.h says which keys a stored connection may hold). ODBC connection texts
// are read by the same rules, and so is a connection text held whole in braces without its "}"
// doubled (Database={Driver={Name};Server=host}), as people write them.
class ConnectionString {
public:
    // Raises EDataError (Input) for an unclosed brace, a part without "=" or a key given twice.
    static ConnectionString Parse(const QString& text);

    QString Text() const;
    // Whether Text() writes the value as it stands, without braces.
    static bool IsPlainValue(const QString& value);
    // The keys as written, in their order.
    QStringList Keys() const;

    std::optional<QString> Value(const QString& key) const;
    QString ValueOr(const QString& key, const QString& fallback = {}) const;
    void SetValue(const QString& key, const QString& value);
    void Remove(const QString& key);

    bool HasPassword() const;
    // The same connection with every password taken out, also out of an ODBC connection string
    // held as a value: what may be stored or shown.
    ConnectionString WithoutPassword() const;

private:
    struct Pair {
        QString key;
        QString value;
    };
    QList<Pair> m_pairs;
};

}  // namespace app
