#include "FactoryExercise.h"

#include "barcode/component/BarcodeX.h"

#include <QString>

namespace barcode::testing {

void ExerciseBarcodeComponent(const QByteArray& bytes)
{
    if (bytes.size() < 3)
        return;
    const auto flags = static_cast<unsigned char>(bytes[1]);
    const auto choice = static_cast<unsigned char>(bytes[2]);
    const QByteArray data = bytes.mid(3);

    TBarcodeX x;
    x.SetSymbology(static_cast<TBarcodeSymbology>(static_cast<unsigned char>(bytes[0]) % SymbologyCount));
    x.SetAddChecksum(flags & 1);
    x.SetExtended(flags & 2);
    x.SetEncodeCtrlCode(flags & 4);
    x.SetCode128CharSet(static_cast<TCode128CodeSet>(choice % 4));
    x.SetCode16kMode(static_cast<TCode16kMode>(choice % 3));
    x.SetPdf417CompactionType(static_cast<TPdf417CompactionType>(choice / 4 % 4));
    x.SetQRCodeEncoding(static_cast<TQRCodeEncoding>(choice / 16 % 5));
    x.SetTelepenEncoding(static_cast<TTelepenEncoding>(choice / 128));
    const QString code = flags & 8 ? QString::fromUtf8(data) : QString::fromLatin1(data);
    x.IsCodeValid(code);
    x.SetCode(code);
    x.Factory().Update();
}

}  // namespace barcode::testing
