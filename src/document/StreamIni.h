#pragma once

#include "platform/ini/StreamIni.h"

namespace document {

// The INI reader is the platform's (platform/ini); the data settings of a label file still name
// it here.
using platform::TStreamIni;

}  // namespace document
