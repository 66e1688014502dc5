#pragma once

#include <QByteArray>

namespace emfpdffuzz {

// A metafile's bytes played onto a PDF page written to memory, as the export does it. Refusal
// by the reader is fine, and so are the problems the translation reports; anything else (an
// exception, a crash, a sanitizer report, a hang) is a fault.
void playMetafile(const QByteArray& bytes);

}  // namespace emfpdffuzz
