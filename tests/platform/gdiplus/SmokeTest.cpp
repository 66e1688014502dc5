#include "platform/gdiplus/Graphics.h"

#include <gtest/gtest.h>

using namespace platform::gdiplus;

TEST(GdiPlusSmoke, Builds) { SUCCEED(); }
