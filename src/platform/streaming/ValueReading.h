#pragma once

#include "platform/streaming/ValueType.h"

#include <QString>

#include <cstdint>

namespace platform {

class TBinaryReader;

// Typed values for the readers of defined properties: the tag is read and checked, a value of
// another kind raises EReadError.
QString ReadStringValue(TBinaryReader& reader);
// The text of a string value whose tag has been read already.
QString ReadStringData(TBinaryReader& reader, TValueType type);
std::int64_t ReadIntegerValue(TBinaryReader& reader);

}  // namespace platform
