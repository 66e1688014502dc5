#pragma once

#include <QByteArray>

namespace emffuzz {

// Everything a translator does with a metafile's bytes: reads it, describes every record,
// plays it on the device context, flattens the shapes and decodes the bitmaps. Refusal by
// EEmfError is fine; anything else (a crash, a sanitizer report, a hang) is a fault.
void exerciseMetafile(const QByteArray& bytes);

}  // namespace emffuzz
