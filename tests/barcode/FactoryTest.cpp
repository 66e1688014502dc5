#include "barcode/BarcodeFactory.h"
#include "barcode/BarcodeRegistry.h"

#include <gtest/gtest.h>

namespace barcode {
namespace {

TEST(Factory, EverySymbologyHasAnEntryAndUpdateNeverThrows)
{
    for (int value = 0; value < SymbologyCount; ++value) {
        const auto symbology = static_cast<TBarcodeSymbology>(value);
        SCOPED_TRACE(EnumValueName(symbology).toStdString());
        const TEncoderEntry* entry = FindEncoder(symbology);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->Symbology, symbology);
        TBarcodeFactory factory;
        factory.SetBarcodeSymbology(symbology);
        EXPECT_NO_THROW(factory.Update());
        if (entry->Create == nullptr) {
            EXPECT_TRUE(factory.Bars.BarList.isEmpty());
            EXPECT_FALSE(factory.LastError.isEmpty());
        }
    }
}

TEST(Factory, SymbologyNamesAreInDeclarationOrder)
{
    EXPECT_EQ(SymbologyCount, 69);
    EXPECT_EQ(EnumValueName(bsUpcA), QStringLiteral("bsUpcA"));
    EXPECT_EQ(EnumValueName(bsCode39), QStringLiteral("bsCode39"));
    EXPECT_EQ(EnumValueName(bsGridMatrix), QStringLiteral("bsGridMatrix"));
    EXPECT_EQ(static_cast<int>(bsGridMatrix), 68);
    TBarcodeSymbology parsed = bsUpcA;
    EXPECT_TRUE(EnumValueFromName(QStringLiteral("bsEan13"), parsed));
    EXPECT_EQ(parsed, bsEan13);
    EXPECT_FALSE(EnumValueFromName(QStringLiteral("bsean13"), parsed));
}

}  // namespace
}  // namespace barcode
