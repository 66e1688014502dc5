#include "barcode/symbologies/UspsMarks.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"

namespace barcode {

QString TUspsFim::Pattern(TUspsFIMMode mode)
{
    switch (mode) {
    case fimA: return QStringLiteral("10100000100000101");
    case fimB: return QStringLiteral("10001010001010001");
    case fimC: return QStringLiteral("10100010001000101");
    case fimD: return QStringLiteral("10101000100010101");
    }
    throw EBarcodeError(BarcodeFailure::InvalidCode);
}

void TUspsFim::Encode()
{
    Bars.Clear();
    for (QChar position : Pattern(UspsFIMMode))
        AddBar(position == u'1', BarWidth);
}

void TUspsHorizontalBars::SetUspsHorizontalBarsCount(int value)
{
    if (value <= 0)
        throw EBarcodeError(BarcodeFailure::InvalidCode);
    // The count may come from the data text; every stroke is one rectangle, so it is bounded.
    if (value > MaxCount)
        throw EBarcodeError(BarcodeFailure::UspsTooManyBars, {QString::number(MaxCount)});
    FUspsHorizontalBarsCount = value;
}

void TUspsHorizontalBars::Encode()
{
    Bars.Clear();
    const qint64 places = 2 * static_cast<qint64>(FUspsHorizontalBarsCount) - 1;
    if (places < 1)
        return;
    for (qint64 slot = 0; slot < places; slot += 2)
        AddBar(0, BarHeight * static_cast<double>(slot) / static_cast<double>(places), BarWidth,
               BarHeight / static_cast<double>(places), true);
}


TEncoderPtr CreateUspsFim(const TEncoderSettings& settings)
{
    auto encoder = NewEncoder<TUspsFim>();
    encoder->UspsFIMMode = settings.Factory.UspsFIM();
    return WithSizesAndCode(std::move(encoder), settings);
}

TEncoderPtr CreateUspsHorizontalBars(const TEncoderSettings& settings)
{
    auto encoder = NewEncoder<TUspsHorizontalBars>();
    encoder->SetUspsHorizontalBarsCount(settings.Factory.UspsHorizontalBarsCount());
    return WithSizesAndCode(std::move(encoder), settings);
}

}  // namespace barcode
