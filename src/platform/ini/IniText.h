#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform::ini {

// The text of INI bytes. The encoding comes from a byte-order mark (EF BB BF UTF-8, FF FE
// UTF-16 little-endian, FE FF UTF-16 big-endian; the mark is not part of the text), else from
// the given code page, else the ANSI code page. A given code page also drops its own mark.
// Never fails: bytes a code page cannot decode are taken one character each.
struct DecodedText {
    QString text;
    int codePage = 0;
};
DecodedText DecodeIniBytes(const QByteArray& bytes, std::optional<int> codePage = std::nullopt);

// The byte-order mark of a code page (empty for single-byte code pages).
QByteArray ByteOrderMark(int codePage);

// Lines split at CR LF, CR or LF; a final line break does not add an empty line.
QStringList SplitLines(const QString& text);

// Without leading and trailing characters up to U+0020 (blanks and control characters).
QString TrimBlanks(const QString& text);

}  // namespace platform::ini
