#pragma once

#include "platform/emf/Records.h"

namespace platform::emf {

// What an EMR_GDICOMMENT carries of EMF+ (MS-EMFPLUS 2.3.3.3): nothing, the EMF+ header of a
// metafile whose EMF records draw the same picture ("dual"), the EMF+ header of one that draws in
// EMF+ records only, or further EMF+ records.
enum class EmfPlusContent { None, DualHeader, OnlyHeader, Records };

EmfPlusContent EmfPlusContentOf(const CommentRecord& comment);

}  // namespace platform::emf
