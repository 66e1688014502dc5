#pragma once

#include "App/data/DataTable.h"
#include "App/data/ImportProgress.h"
#include "App/data/TextDecoding.h"

#include <QByteArray>
#include <QChar>
#include <QString>

namespace app {

// Comma- or otherwise-separated text as a table, one line per row from row 0 on; short rows are
// filled with empty cells. The separator is the one of comma, semicolon and tab found most often
// in the first line outside quotes (comma when none is). Fields in double quotes may hold
// separators and line breaks, with "" for a quote; CR LF, LF and a lone CR all end a line; a
// quote inside an unquoted field is kept as it is. A quoted field that never closes, a NUL
// character or a table beyond the bounds raises EDataError naming the line; the bounds are
// checked on a first pass that makes no cells. The step hears how far the reading has come.
DataTable ReadCsv(QByteArray bytes, const ImportStep& step = {});
// The same from a file's text as it is decoded, piece by piece.
DataTable ReadCsv(const DataTextPieces& text, const ImportStep& step = {});
DataTable ReadCsvText(const QString& text, const ImportStep& step = {});
DataTable ReadCsvText(const QString& text, QChar separator, const ImportStep& step = {});

QChar DetectCsvSeparator(const QString& text);

}  // namespace app
