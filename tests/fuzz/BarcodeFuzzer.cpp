// The barcode factory: the first byte picks the symbology, the second three options, the rest is
// the data text in UTF-8. The input check answers for every text, and every text is encoded or
// refused (an empty symbol with LastError); neither throws.
#include "barcode/BarcodeFactory.h"
#include "barcode/component/InputCheck.h"

#include <QMetaEnum>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    static const QMetaEnum symbologies = QMetaEnum::fromType<barcode::TBarcodeSymbology>();
    barcode::TBarcodeFactory factory;
    factory.SetBarcodeSymbology(static_cast<barcode::TBarcodeSymbology>(symbologies.value(data[0] % symbologies.keyCount())));
    factory.SetAddChecksum((data[1] & 1) != 0);
    factory.SetExtended((data[1] & 2) != 0);
    factory.SetEncodeCtrlCode((data[1] & 4) != 0);
    const QString code = QString::fromUtf8(reinterpret_cast<const char*>(data + 2), static_cast<qsizetype>(size - 2));
    barcode::IsCodeValidFor(factory, code);
    factory.SetCode(code);
    factory.Update();
    return 0;
}
