#pragma once

#include <QByteArray>

namespace sample {

// Feeds bytes to the document readers of both forms. A stream that is refused must be refused
// with the library's own errors; a stream that is taken must write and read again to the same
// bytes. Anything else (a crash, a sanitizer report, another exception) is a fault: it aborts.
void ExerciseDocumentReaders(const QByteArray& data);

}  // namespace sample
