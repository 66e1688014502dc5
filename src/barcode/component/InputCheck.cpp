#include "barcode/component/InputCheck.h"

#include "barcode/BarcodeRegistry.h"

namespace barcode {

bool IsCodeValidFor(const TBarcodeFactory& factory, const QString& code)
{
    const TEncoderEntry* entry = FindEncoder(factory.BarcodeSymbology());
    // The length first: a text longer than the symbology holds is refused without reading it.
    return entry != nullptr && WithinCapacity(factory, code) && entry->Accepts(factory, code);
}

}  // namespace barcode
