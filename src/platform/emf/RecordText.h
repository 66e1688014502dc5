#pragma once

#include "platform/emf/Records.h"

#include <QString>

namespace platform::emf {

// One line about a record: its name, size and fields, as a person reading a dump wants them
// (coordinates, colours as #RRGGBB, texts quoted, bitmaps by size and depth).
QString DescribeRecord(const Record& record);

}  // namespace platform::emf
