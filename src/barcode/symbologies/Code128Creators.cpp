#include "barcode/symbologies/Code128Creators.h"

#include "barcode/BarcodeFactory.h"
#include "barcode/CheckDigits.h"
#include "barcode/symbologies/Code128Variants.h"
#include "barcode/symbologies/GS1_128Variants.h"
#include "barcode/symbologies/HibcCode128.h"
#include "barcode/symbologies/Isbt128.h"

namespace barcode {

namespace {

// Options, sizes and code for the encoders that take AddChecksum and nothing else of their own.
template <typename TEncoder>
TEncoderPtr WithChecksumOption(const TEncoderSettings& settings)
{
    auto encoder = NewEncoder<TEncoder>();
    encoder->AddChecksum = settings.Factory.AddChecksum();
    return WithSizesAndCode(std::move(encoder), settings);
}

template <typename TEncoder>
TEncoderPtr WithChecksumAndCodeSet(const TEncoderSettings& settings)
{
    auto encoder = NewEncoder<TEncoder>();
    encoder->AddChecksum = settings.Factory.AddChecksum();
    encoder->CodeSet = settings.Factory.Code128CharSet();
    return WithSizesAndCode(std::move(encoder), settings);
}

template <typename TEncoder>
TEncoderPtr Hibc128(const TEncoderSettings& settings)
{
    auto encoder = NewEncoder<TEncoder>();
    encoder->HibcFormatHumanReadableText = settings.Factory.HibcFormatHumanReadableText();
    encoder->CodeSet = settings.Factory.Code128CharSet();
    return WithSizesAndCode(std::move(encoder), settings);
}

}  // namespace

TEncoderPtr CreateCode128(const TEncoderSettings& settings)
{
    return WithChecksumAndCodeSet<TCode128>(settings);
}

TEncoderPtr CreateUccEan128(const TEncoderSettings& settings)
{
    return WithChecksumOption<TUccEan128>(settings);
}

TEncoderPtr CreateScc14(const TEncoderSettings& settings)
{
    TEncoderPtr encoder = WithChecksumOption<TUccEan128>(settings);
    encoder->MinCodeLength = 16;
    encoder->SetCode(settings.Code + QString::number(CheckDigitMod10(settings.Code.mid(2))));
    return encoder;
}

TEncoderPtr CreateSscc18(const TEncoderSettings& settings)
{
    TEncoderPtr encoder = WithChecksumOption<TUccEan128>(settings);
    encoder->SetCode(settings.Code + QString::number(CheckDigitMod10(settings.Code)));
    return encoder;
}

TEncoderPtr CreateIsbt128(const TEncoderSettings& settings)
{
    auto encoder = NewEncoder<TIsbt128>();
    encoder->DataStructure = settings.Factory.Isbt128DataStructure();
    encoder->AddChecksum = settings.Factory.AddChecksum();
    encoder->CodeSet = settings.Factory.Code128CharSet();
    return WithSizesAndCode(std::move(encoder), settings);
}

TEncoderPtr CreateHibcLic128(const TEncoderSettings& settings)
{
    return Hibc128<THibcLic128>(settings);
}

TEncoderPtr CreateHibcPas128(const TEncoderSettings& settings)
{
    return Hibc128<THibcPas128>(settings);
}

TEncoderPtr CreateUspsPicCode128(const TEncoderSettings& settings)
{
    return CreateEncoder<TUspsPicCode128>(settings);
}

TEncoderPtr CreateUspsPicUccEan128(const TEncoderSettings& settings)
{
    return WithChecksumOption<TUspsPicUccEan128>(settings);
}

TEncoderPtr CreateSwissPostParcel(const TEncoderSettings& settings)
{
    return WithChecksumAndCodeSet<TSwissPostParcel>(settings);
}

TEncoderPtr CreateVicsBol(const TEncoderSettings& settings)
{
    return WithChecksumOption<TVicsBol>(settings);
}

TEncoderPtr CreateVicsScacPro(const TEncoderSettings& settings)
{
    return WithChecksumOption<TVicsScacPro>(settings);
}

TEncoderPtr CreateFedExGround96(const TEncoderSettings& settings)
{
    return WithChecksumOption<TFedExGround96>(settings);
}

}  // namespace barcode
