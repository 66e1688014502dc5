#pragma once

#include <QByteArray>

namespace platform {

// The text form of the binary object stream that starts at `position` (signature, one root
// object with its properties and children); `position` is moved behind it. Lines end with CR LF
// and are indented two spaces per level; the UTF-8 byte-order mark comes first when a class,
// object or property name is not pure ASCII. A damaged stream raises EReadError.
QByteArray ObjectBinaryToText(const QByteArray& binary, qsizetype& position);
QByteArray ObjectBinaryToText(const QByteArray& binary);

}  // namespace platform
