#pragma once

#include <QString>

#include <cstdint>

namespace app {

// The part of an export file name taken from a cell of the data table: only characters that are
// safe inside one path component (letters, digits, space and - _ . , + ( )), no leading or
// trailing dots or spaces, no "..", at most 64 characters. Empty when nothing safe is left.
QString SafeNamePart(const QString& text);

// The file of label `number` in `folder`: "Label<n>.<ext>" or "Label<n>-<name>.<ext>".
QString LabelFileName(const QString& folder, std::int64_t number, const QString& name, const QString& extension);
// The file of sheet `number`: "Page<k>.<ext>".
QString PageFileName(const QString& folder, std::int64_t number, const QString& extension);
// The one file of an export of all sheets.
QString AllPagesFileName(const QString& folder);

}  // namespace app
