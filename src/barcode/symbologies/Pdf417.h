#pragma once

#include "barcode/AbstractBarcode.h"
#include "barcode/EncoderSettings.h"
#include "barcode/symbologies/Pdf417Compaction.h"
#include "barcode/symbologies/Pdf417Tables.h"

#include <span>
#include <vector>

namespace barcode {

// PDF417 (ISO/IEC 15438) and MicroPDF417 (ISO/IEC 24728) with text, byte and numeric compaction.
// Rows are BarHeight / rows high, modules BarWidth wide.
class TPDF417 : public TAbstractBarcode {
public:
    TPDF417();

    // Data columns; 0 = automatic. PDF417 takes at most 30, MicroPDF417 at most 4 (more = automatic).
    int Pdf417Columns = 0;
    TPdf417ErrorCorrection Pdf417ErrorCorrectionLevel = p417eLevel2;
    // Compact rows: no right row indicator, the stop pattern reduced to one bar.
    bool Pdf417Truncated = false;
    bool PDF417Micro = false;
    // Kept with the other settings; the compaction follows the data.
    TPdf417CompactionType Pdf417CompactionType = p417cAuto;

    // Raises EBarcodeError for a character above 255 or more data than the symbol holds.
    void Encode() override;
    bool IsCodeValid(const QString& code) const override;
    QString GetValidCode(const QString& code) const override { return code; }

    // The data codewords of the values (each 0..255), with the fewest codewords; more than a symbol
    // holds raise EBarcodeError.
    static std::vector<int> DataCodewords(const std::vector<int>& values,
                                          pdf417::TDataStart start = pdf417::TDataStart::InText);
    // checkCount check codewords over GF(929) (generator roots 3^1 .. 3^checkCount), first one first.
    static std::vector<int> CheckCodewords(const std::vector<int>& data, int checkCount);

    // Rows of the last symbol, its codewords in symbol order (PDF417: from the length descriptor, no
    // row indicators) and, for MicroPDF417, its variant 1..34 (0 for PDF417).
    int Pdf417Rows() const { return FRows; }
    // Rows are set by the encoder as the data require; a value written here is replaced by the next encoding.
    void SetPdf417Rows(int rows) { FRows = rows; }
    int Columns() const { return FColumns; }
    const std::vector<int>& CodeWords() const { return FCodeWords; }
    int MicroVariantNumber() const { return FMicroVariant; }

private:
    struct TSymbol {
        int Columns = 0;
        int Rows = 0;
        int Level = 0;
        int MicroVariant = 0;
        std::vector<int> CodeWords;
    };
    // The whole symbol for the text; raises EBarcodeError when it cannot be built.
    TSymbol Build(const QString& text) const;
    TSymbol BuildPdf417(std::span<const int> data) const;
    TSymbol BuildMicro(std::span<const int> data) const;
    void DrawPdf417(const TSymbol& symbol);
    void DrawMicro(const TSymbol& symbol);
    // A writer into room for mostBars bars at the end of the list, for a symbol of the given rows;
    // EndRows cuts the list back to the bars it wrote.
    pdf417::TRunWriter RowWriter(std::size_t mostBars, int rows);
    void EndRows(const pdf417::TRunWriter& writer);

    int FRows = 0;
    int FColumns = 0;
    int FMicroVariant = 0;
    std::vector<int> FCodeWords;
    // Where the bars of the symbol begin in the list.
    qsizetype FBarsStart = 0;
};

// The factory's PDF417 encoder: level, columns, truncation, MicroPDF417 and the module width.
TEncoderPtr CreatePdf417Encoder(const TEncoderSettings& settings);

}  // namespace barcode
