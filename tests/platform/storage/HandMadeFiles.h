#pragma once

#include <QByteArray>

namespace platform::testing {

// A version-4 compound file (4096-byte sectors) assembled field by field from the format's
// published layout, not by our writer:
//   Large (5000 bytes, regular sectors), Small (10 bytes, mini stream),
//   Store/Inner (20 bytes, mini stream); the root's tree is Small with Large left, Store right.
QByteArray HandMadeVersion4File();

// The contents the hand-made file holds.
QByteArray HandMadeLarge();
QByteArray HandMadeSmall();
QByteArray HandMadeInner();

}  // namespace platform::testing
