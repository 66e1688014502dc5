#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace pdf {

// The text in PDFDocEncoding (ISO 32000-1, Annex D, Table D.2), the single-byte encoding of text
// strings outside content streams; nothing when a character has no byte there.
std::optional<QByteArray> ToPdfDocEncoding(const QString& text);

}  // namespace pdf
