#include "SqliteVerdict.h"

#include <sqlite3.h>

#include <QByteArray>

namespace datatest {

bool SqliteRunsAtMostOneReadingStatement(const QString& sql)
{
    sqlite3* database = nullptr;
    if (sqlite3_open(":memory:", &database) != SQLITE_OK)
        return false;
    sqlite3_exec(database, "CREATE TABLE items (name TEXT, qty INTEGER, price REAL)", nullptr, nullptr, nullptr);
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    bool safe = true;
    if (sqlite3_prepare_v2(database, text.constData(), int(text.size()), &statement, &tail) == SQLITE_OK && statement) {
        safe = sqlite3_stmt_readonly(statement) != 0;
        const char* end = text.constData() + text.size();
        while (safe && tail && tail < end) {
            sqlite3_stmt* next = nullptr;
            const char* after = nullptr;
            if (sqlite3_prepare_v2(database, tail, int(end - tail), &next, &after) != SQLITE_OK)
                break;
            safe = next == nullptr;
            sqlite3_finalize(next);
            if (after == nullptr || after == tail)
                break;
            tail = after;
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(database);
    return safe;
}

}  // namespace datatest
