#pragma once

#include "barcode/AbstractBarcode.h"
#include "barcode/EncoderSettings.h"
#include "barcode/symbologies/BitString.h"
#include "barcode/symbologies/QrBitMap.h"

#include <QString>

#include <memory>

namespace barcode {

// Check codewords of QR Code: GF(256) over x^8 + x^4 + x^3 + x^2 + 1, generator roots a^0 ... a^(t2-1).
class TQRReed {
public:
    // data holds k data codewords followed by room for t2 check codewords (it grows when shorter);
    // on return data[k ... k + t2 - 1] are the check codewords.
    void CalcRS(TIntegerDynArray& data, int k, int t2) const;
};

// QR Code model 2 (ISO/IEC 18004), versions 1 to 40, levels L, M, Q, H; one bar per dark module.
class TQRCode : public TAbstractBarcode {
public:
    TQRCode();

    TQRCodeEncoding QRCodeEncoding = qrecdAuto;
    TQRCodeErrorCorrectionLevel QRCodeErrorCorrectionLevel = qrlL;
    // The first version tried.
    int QRCodeVersion = 1;
    // Stored only; modules are drawn BarWidth wide.
    double QRCodeModuleSize = 4.0;
    bool AutoConfigurate = true;
    bool ProcessTilde = false;
    // 0 none, 1 FNC1 in first position, 2 FNC1 in second position (with ApplicationIndicator).
    int Fnc1Mode = 0;
    int ApplicationIndicator = 0;
    bool StructuredAppend = false;
    int StructuredAppendCounter = 1;
    int StructuredAppendIndex = 1;
    // The parity of the whole message the set of symbols carries, the same in each of them: the
    // MessageParity of the symbols' texts combined by exclusive or. Negative: this symbol's text is
    // the whole message.
    int StructuredAppendParity = -1;

    // Raises EBarcodeError when the text cannot be encoded (a character outside a fixed mode,
    // more data than the largest allowed version holds), so the symbol never silently vanishes.
    void Encode() override;
    // Besides the expression, the text must encode with the current options.
    bool IsCodeValid(const QString& code) const override;
    QString GetValidCode(const QString& code) const override { return code; }

    // The whole pipeline from the text to the module matrix.
    void ProcCode();
    // Tilde escapes: "~~" a tilde, "~dNNN" the character NNN (at most 255); an incomplete escape is dropped.
    static QString PrepareCode(const QString& acode);

    int EncodeNumeric(const TIntegerDynArray& b, int offset, int clength, int version, TBitString& bs) const;
    int EncodeAlpha(const TIntegerDynArray& b, int offset, int clength, int version, TBitString& bs) const;
    int EncodeBytes(const TIntegerDynArray& b, int offset, int clength, int version, TBitString& bs) const;
    int EncodeKanji(const TIntegerDynArray& b, int offset, int clength, int version, TBitString& bs) const;
    void EncodeAuto(const TIntegerDynArray& b, int version, TBitString& bs) const;
    static int FindChar(QChar character);
    TIntegerDynArray CreateCodewords(const TBitString& bs, int version, int ecLevel) const;
    void AddStructuredAppend(TBitString& bs, const TIntegerDynArray& input) const;
    // The exclusive or of the bytes the text is written in with these options: of a whole message,
    // the parity of its structured-append set; of its parts, values whose exclusive or is that parity.
    int MessageParity(const QString& text) const;

    // The version of the last symbol built, -1 before.
    int SelectedVersion() const { return FSelectedVersion; }
    // The mask pattern of the last symbol built, -1 before.
    int SelectedMask() const { return FSelectedMask; }
    const TQRBitMap* BitMap() const { return FQRBitMap.get(); }
    // The values the text turns into: Shift JIS codes for Kanji, UTF-8 bytes otherwise.
    TIntegerDynArray CodeValues(const QString& text) const;

private:
    // The bit stream of the values for one version: headers and segments.
    TBitString BuildBitStream(const TIntegerDynArray& values, int version) const;
    // Picks the version and returns the final codewords for it.
    TIntegerDynArray ChooseVersionAndCodewords(const TIntegerDynArray& values, int& version) const;
    QString TextToEncode(const QString& code) const;

    int FSelectedVersion = -1;
    int FSelectedMask = -1;
    std::unique_ptr<TQRBitMap> FQRBitMap;
    TIntegerDynArray FCodeBinary;
};

// The factory's QR Code encoder: encoding, preferred version (automatic = 1), level, module width.
TEncoderPtr CreateQRCodeEncoder(const TEncoderSettings& settings);

}  // namespace barcode
