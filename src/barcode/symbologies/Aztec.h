#pragma once

#include "barcode/AbstractBarcode.h"
#include "barcode/BarcodeTypes.h"
#include "barcode/EncoderSettings.h"
#include "barcode/symbologies/AztecLayout.h"
#include "barcode/symbologies/PackedBits.h"
#include "barcode/symbologies/ReedSolomon.h"

#include <optional>

namespace barcode {

// Aztec Code (ISO/IEC 24778): compact 1-4 and full-range 1-32 layers, one square per dark module.
class TAztecCode : public TAbstractBarcode {
public:
    TAztecCode();

    // Check-word level 1..4 (more check words with each); other values count as 2.
    int AztecCorrectionLevel = 1;
    // The requested size; aztkAuto picks the smallest that holds the data.
    TAztecCodeFormat AztecFormat = aztkAuto;
    // Stored only.
    int CodeRune = -1;
    double AztecModuleSize = 0;

    // Raises EBarcodeError for an empty text, a character above 255 or data too long for the (requested) size.
    void Encode() override;
    bool IsCodeValid(const QString& code) const override;
    QString GetValidCode(const QString& code) const override { return code; }

    // The high-level bit stream of the text (mode codes, characters, binary runs).
    static TPackedBits HighLevelBits(const QString& text);
    // The stream cut into words of wordSize bits with bit stuffing, the last word padded.
    static TCardinalDynArray StuffBits(const TPackedBits& bits, int wordSize);
    // The size a format code names (1..36), or none for aztkAuto and values outside.
    static std::optional<aztec::TShape> ShapeOfFormat(int format);

    // Symbol size in modules of the last symbol, and its shape.
    int Rows() const { return FRows; }
    const aztec::TShape& Shape() const { return FShape; }

private:
    // HighLevelBits into stream, which keeps its capacity.
    static void HighLevelBitsInto(const QString& text, TPackedBits& stream);
    // StuffBits into out, which keeps its capacity.
    static void StuffBitsInto(const TPackedBits& bits, int wordSize, TCardinalDynArray& out);
    // The symbol's modules, in the thread's matrix: valid until the thread's next symbol.
    const aztec::TModuleMatrix& Build(const QString& text, aztec::TShape& shape) const;

    int FRows = 0;
    aztec::TShape FShape;
};

// The factory's Aztec encoder: level, format, rune and module size (inches), module width.
TEncoderPtr CreateAztecEncoder(const TEncoderSettings& settings);

}  // namespace barcode
