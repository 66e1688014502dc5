#pragma once

#include <QString>

namespace datatest {

// SQLite's own verdict on SQL text, on a database with the table items (name, qty, price): true
// when it prepares as one statement that only reads, followed by nothing but blanks, comments
// and empty statements, or when it does not prepare at all (and so runs nothing).
bool SqliteRunsAtMostOneReadingStatement(const QString& sql);

}  // namespace datatest
