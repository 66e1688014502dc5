#pragma once

#include "barcode/AbstractBarcode.h"
#include "barcode/BarcodeTypes.h"
#include "barcode/EncoderSettings.h"
#include "barcode/symbologies/DataMatrixEncodation.h"
#include "barcode/symbologies/DataMatrixPlacement.h"

#include <vector>

namespace barcode {

// Data Matrix ECC 200 (ISO/IEC 16022): the 24 square and 6 rectangular sizes, one bar per dark module.
class TDataMatrix : public TAbstractBarcode {
public:
    TDataMatrix();

    // The requested size; a size too small for the data gives way to the automatic one.
    TDataMatrixFormat DataMatrixFormat = dmtxfAuto;
    // Stored only: the encodation always starts in ASCII and follows the look-ahead (or the fewest
    // codewords, where the look-ahead's would need a larger symbol).
    TDataMatrixEncoding EncodingMode = dmtxASCII;
    // The automatic size is a square one.
    bool ForceSquare = true;

    // Raises EBarcodeError for a character above 255 or more data than the largest size holds.
    void Encode() override;
    bool IsCodeValid(const QString& code) const override;
    QString GetValidCode(const QString& code) const override { return code; }

    // Data, padding and check codewords of the last symbol, in symbol order.
    const std::vector<int>& CodeWords() const { return FCodeWords; }
    // Index into datamatrix::Sizes of the last symbol, -1 before.
    int SizeIndex() const { return FSizeIndex; }
    const datamatrix::TModuleMatrix& Modules() const { return FModules; }

    // The pad codewords that fill the data up to the capacity.
    static void AddPadding(std::vector<int>& codewords, int capacity, TDataMatrixEncoding lastEncoding);
    // The check codewords of every interleaved block, appended after the data.
    static void AddCheckCodewords(std::vector<int>& codewords, const datamatrix::TSymbolSize& size);

private:
    // The data codewords of the look-ahead, or of the search for the fewest where those make a
    // smaller symbol; automatic is the index of the smallest size that holds them.
    datamatrix::TEncodation Encodation(const std::vector<int>& values, int& automatic) const;
    std::vector<int> CodewordsOf(const QString& text, int& sizeIndex) const;

    std::vector<int> FCodeWords;
    int FSizeIndex = -1;
    datamatrix::TModuleMatrix FModules;
};

// The factory's Data Matrix encoder (also for Semacode): preferred format and module width.
TEncoderPtr CreateDataMatrixEncoder(const TEncoderSettings& settings);

}  // namespace barcode
