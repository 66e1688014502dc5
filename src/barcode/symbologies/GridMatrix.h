#pragma once

#include "barcode/AbstractBarcode.h"
#include "barcode/EncoderSettings.h"
#include "barcode/ModuleGrid.h"
#include "barcode/symbologies/PackedBits.h"

#include <vector>

namespace barcode {

// Grid Matrix: 6 x 6 macromodules in 1..13 layers round a centre, 7-bit codewords with Reed-Solomon
// check codewords over GF(128). Characters above U+00FF that GB 2312 holds are written in Chinese
// mode unless Latin-1 letters beside them make the text UTF-8; any others make it UTF-8 (see
// TStreamData).
class TGridMatrix : public TAbstractBarcode {
public:
    TGridMatrix();

    // Raises EBarcodeError for data too long, or a text that is no valid UTF-16 (a lone surrogate).
    void Encode() override;
    bool IsCodeValid(const QString& code) const override;
    QString GetValidCode(const QString& code) const override { return code; }

    // The modes in the numbering of the bit stream.
    enum TMode { Start = 0, Numeric = 1, Lower = 2, Upper = 3, Mixed = 4, Byte = 6, Chinese = 7 };

    // What the stream carries: the values the text is encoded from and the ECI they are read in.
    // A reader takes bytes as GB 2312 unless an ECI says otherwise, so a text of ASCII and GB 2312
    // characters has no ECI: ASCII codes and GB 2312 codes (0xA1A1 ..) for Chinese. A text with
    // characters U+0080 to U+00FF is written in the bytes of ISO 8859-1 under ECI 3; one that holds
    // them beside Chinese, or any character that neither ISO 8859-1 nor GB 2312 holds, in the bytes
    // of UTF-8 under ECI 26.
    struct TStreamData {
        std::vector<int> Values;
        int Eci = 0;  // 0 for none
    };
    static TStreamData DataOf(const QString& text);
    // The bit stream of the data, padded with zeros to whole 7-bit codewords.
    static TPackedBits BitStream(const TStreamData& data);

    // Layers (1..13) and error-correction level (3..5) of the last symbol, and its codewords
    // (interleaved, as placed).
    int Layers() const { return FLayers; }
    int Level() const { return FLevel; }
    const std::vector<int>& CodeWords() const { return FCodeWords; }

protected:
    // Each character contributes its low byte (0), the smallest layer count (1), stored level.
    int FInputMode = 0;
    int FVersion = 1;
    int FSecurity = 1;

private:
    struct TSymbol {
        int Layers = 0;
        int Level = 0;
        std::vector<int> CodeWords;
        // The thread's grid, valid until its next symbol.
        const TModuleGrid* Modules = nullptr;
        std::size_t DarkModules = 0;
    };
    TSymbol Build(const QString& text) const;
    // DataOf into data, whose values keep their capacity.
    static void DataInto(const QString& text, TStreamData& data);

    int FLayers = 0;
    int FLevel = 0;
    std::vector<int> FCodeWords;
};

// The factory's Grid Matrix encoder: the module width only.
TEncoderPtr CreateGridMatrixEncoder(const TEncoderSettings& settings);

}  // namespace barcode
