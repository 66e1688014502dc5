#pragma once

#include <QString>

#include <memory>

namespace barcode::testing {

// An encoder of the given type that has encoded the code with the module width and bar height.
template <typename Encoder>
std::unique_ptr<Encoder> EncodedSymbol(const QString& code, double moduleWidth, double barHeight)
{
    auto encoder = std::make_unique<Encoder>();
    encoder->BarWidth = moduleWidth;
    encoder->BarHeight = barHeight;
    encoder->SetCode(code);
    encoder->MakeBarcode();
    return encoder;
}

}  // namespace barcode::testing
