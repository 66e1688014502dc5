#pragma once

#include <QString>

namespace app {

// The lexical rules of the database that receives a statement: where its literals, quoted
// names and comments begin and end, so that a ";" inside one of them is not taken for the end
// of the statement. Other (an ODBC data source) stands for a database whose rules are not known.
enum class SqlDialect { Sqlite, Postgres, Other };

// Label data is read with exactly one query: SELECT, VALUES, TABLE, or WITH ... SELECT.
// Raises EDataError (Input) for anything else: a second statement (named by its first word),
// or a statement of another kind, named by the word that makes it one (DELETE, VACUUM, PRAGMA,
// SELECT INTO, ...). A ";" that only ends the text is allowed. For Other every ";" before the
// end refuses the text, since no literal can be told apart from the statement around it, and so
// does a comment that MySQL would run ("/*!").
void CheckSingleQuery(const QString& sql, SqlDialect dialect);

}  // namespace app
