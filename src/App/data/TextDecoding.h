#pragma once

#include <QByteArray>
#include <QString>

namespace app {

// The text of a data file: the byte-order mark decides (UTF-8, UTF-16 LE or BE, any number of
// repeated marks dropped); without one, UTF-8 when the bytes are valid UTF-8, else the ANSI code
// page. A NUL character means the file is no text file: EDataError (Read) names its line.
QString DecodeDataText(const QByteArray& bytes);

// The line (from 1) of a position, counting CR LF, LF and a lone CR as one line end each.
qsizetype LineNumberAt(const QString& text, qsizetype position);

}  // namespace app
