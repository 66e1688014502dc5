#include "barcode/component/InputCheck.h"

#include "barcode/BarcodeRegistry.h"

namespace barcode {

bool IsCodeValidFor(const TBarcodeFactory& factory, const QString& code)
{
    const TEncoderEntry* entry = FindEncoder(factory.BarcodeSymbology());
    return entry != nullptr && entry->Accepts(factory, code);
}

}  // namespace barcode
