#pragma once

#include <QByteArray>

namespace fpc {

// Converts a component stream with Free Pascal's own streaming: direction "--to-text" or
// "--to-binary". The converter is compiled on first use; a failure fails the running test and
// gives an empty result.
QByteArray RunFpc(const char* direction, const QByteArray& input);

}  // namespace fpc
