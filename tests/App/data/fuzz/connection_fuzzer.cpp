// libFuzzer entry for the connection a label file stores, read as the program reads it before it
// connects. A text taken as a source names only keys that name the source and the login; through
// ODBC, what the driver manager gets reads back item for item as the source's items and the
// password, so that no value can be read as items of its own. What Text() writes of a text that
// reads, reads again.
#include "App/data/ConnectionString.h"
#include "App/data/DataError.h"
#include "App/data/DatabaseSource.h"

#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

// A password as a user might type it, with every character ODBC quoting concerns.
const QString kTypedPassword = QStringLiteral("p{a;s}}s ");

// What the driver manager reads of the text Qt's ODBC driver passes on: Qt puts "DSN=" before a
// text that names no driver or server.
app::ConnectionString DriverManagerReading(const QString& text)
{
    const bool asItIs = text.contains(u"DRIVER=", Qt::CaseInsensitive) || text.contains(u"SERVER=", Qt::CaseInsensitive);
    return app::ConnectionString::Parse(asItIs ? text : QStringLiteral("DSN=") + text);
}

void CheckOdbcText(const app::DatabaseSource& source)
{
    QString text;
    try {
        text = app::OdbcConnectText(source, kTypedPassword);
    } catch (const app::EDataError&) {
        return;  // a text Qt would take for a file data source
    }
    app::ConnectionString read;
    try {
        read = DriverManagerReading(text);
    } catch (const app::EDataError&) {
        std::abort();
    }
    QStringList expected = source.Odbc.Keys();
    for (const QString& key : read.Keys()) {
        if (key.compare(u"PWD", Qt::CaseInsensitive) == 0) {
            if (read.ValueOr(key) != kTypedPassword)
                std::abort();
            continue;
        }
        const auto value = source.Odbc.Value(key);
        if (!value || *value != read.ValueOr(key))
            std::abort();
        expected.removeIf([&](const QString& taken) { return taken.compare(key, Qt::CaseInsensitive) == 0; });
    }
    if (!expected.isEmpty())
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::optional<app::ConnectionString> read;
    try {
        read = app::ConnectionString::Parse(text);
    } catch (const app::EDataError&) {
    }
    if (read) {
        try {
            if (app::ConnectionString::Parse(read->Text()).Text() != read->Text())
                std::abort();
        } catch (const app::EDataError&) {
            std::abort();
        }
    }
    try {
        const app::DatabaseSource source = app::ReadDatabaseSource(text, QStringLiteral("/labels"));
        if (source.Road == app::DatabaseRoad::Odbc)
            CheckOdbcText(source);
    } catch (const app::EDataError&) {
    }
    return 0;
}
