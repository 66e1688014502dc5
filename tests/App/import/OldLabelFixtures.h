#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace importtest {

// The bytes of an earlier-version label file: the part before the label text (not read), the
// label text and, when given, the embedded data text, each after its length.
QByteArray OldLabelBytes(const QByteArray& labelText, const std::optional<QByteArray>& dataText = std::nullopt);

// The label text from lines (CR LF after each).
QByteArray Lines(std::initializer_list<const char*> lines);

// A label that shows every kind of object, with a data table of two columns and two rows embedded.
QByteArray EmbeddedSample();
// The same objects linked to the data file named.
QByteArray LinkedSample(const QString& dataFile);

}  // namespace importtest
