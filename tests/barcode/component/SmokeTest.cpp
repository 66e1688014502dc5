#include "barcode/component/BarcodeX.h"

#include <gtest/gtest.h>

TEST(Smoke, Creates)
{
    barcode::TBarcodeX x;
    EXPECT_GT(x.GetBarsSize().Width, 0);
}
