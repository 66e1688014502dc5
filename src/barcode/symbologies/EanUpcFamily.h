#pragma once

#include "barcode/AbstractBarcode.h"
#include "barcode/BarcodeTypes.h"
#include "barcode/EncoderSettings.h"

#include <QString>

#include <array>
#include <string_view>

namespace barcode {

// The EAN/UPC symbologies (ISO/IEC 15420): digit patterns, the check digit, the guard patterns and
// the 2- and 5-digit add-ons that may follow a main symbol.
// A run of EAN/UPC elements: widths in modules as digits, colours alternating from the first.
struct TEanUpcElements {
    std::string_view Widths;
    bool DarkFirst;
};

class TAbstractEanUpc : public TAbstractBarcode {
public:
    TAbstractEanUpc();

    QString GetValidCode(const QString& code) const override;
    // With AddChecksum, Encode starts from a copy of Code of its own: the check digit is written into
    // it, and a copy shared with Code would be copied again there, after two atomic count changes.
    // The copy gets the check digit's place where the code has none (LacksCheckPlace).
    void MakeBarcode() override;
    // The EAN/UPC check digit over all digits of the text (weight 3 on the rightmost).
    static int GetChecksum(QStringView code);
    static constexpr bool IsChar1or2(QChar ch) { return ch == QLatin1Char('1') || ch == QLatin1Char('2'); }
    static constexpr bool IsChar7or8(QChar ch) { return ch == QLatin1Char('7') || ch == QLatin1Char('8'); }
    // Whether the last digit of a code of MinCodeLength + 1 digits is the check digit of the others;
    // a code of another length raises EBarcodeError "Checksum error!".
    bool IsChecksumRight(const QString& code) const;

    // The four element widths of a digit in number set A (= set C) and set B; empty for a non-digit.
    static QString SetAWidths(QChar digit);
    static QString SetBWidths(QChar digit);

    TSupplement EanUpcSupplement = spNone;
    double EanUpcSupplementTopMargin = 0.1;
    double EanUpcSupplementSeparation = 0.15;
    QString EanUpcSupplementCode;
    bool DisplayLightMarginIndicator = false;

protected:
    enum class TNumberSet { A, B, C };

    // A code of the data digits alone, which GetValidCode keeps as it came (the usual text of a
    // label) and MakeBarcode gives the check digit's place.
    bool LacksCheckPlace(const QString& code) const { return MinChecksumLength > 0 && code.size() == MinCodeLength; }

    // Where the drawing stands: the pen and the next bar of the room TSymbolBars made. Encoders keep it
    // in a local from the first element of a symbol to the last and the drawing functions take it and
    // give it back by value, so that the pen's chain of additions stays in registers instead of going
    // through CurrentX between the characters.
    struct TPen {
        double X;
        TBar* Next;
    };
    TPen StartDrawing() const { return {CurrentX, FNextBar}; }
    void EndDrawing(TPen pen)
    {
        CurrentX = pen.X;
        FNextBar = pen.Next;
    }

    // One digit of seven modules, with the edge correction of the digits 1, 2, 7 and 8.
    TPen AddDigit(TPen pen, QChar digit, TNumberSet set, double barHeight, double offsetY) const;
    // A guard pattern, guard height while GuardBar is on.
    TPen AddGuard(TPen pen, const TEanUpcElements& guard) const;
    // The height of the guard patterns and of the digits drawn at guard height.
    double GuardHeight() const { return GuardBar ? BarHeight + GuardBarHeight : BarHeight; }
    // The add-on after the main symbol (nothing for spNone or an empty text).
    void EncodeSupplement(const QString& supplementCode);
    // The add-on patterns at the given height and top.
    void AddAddOnPatterns(const QString& digits, double barHeight, double offsetY);
    // With AddChecksum the check digit replaces the last digit of FRealEncodingCode; without it the
    // given one must be right, since no reader accepts a symbol with a wrong one.
    void PlaceCheckDigit();
    // Room in the bar list for the main symbol's bars and those of the longest add-on when one is
    // set, made when a symbol's drawing starts: the drawing functions write into it, and it is cut
    // back to what they wrote when the drawing ends, normally or by an error.
    class TSymbolBars {
    public:
        TSymbolBars(TAbstractEanUpc& encoder, int mainBars);
        ~TSymbolBars();
        TSymbolBars(const TSymbolBars&) = delete;
        TSymbolBars& operator=(const TSymbolBars&) = delete;

    private:
        TAbstractEanUpc& FEncoder;
        qsizetype FStart;
        TBar* FFirst;
    };

private:
    // What the drawing of a symbol reads for every element, worked out when the drawing starts.
    struct TElementWidths {
        // Elements of zero to four modules (the widest of the patterns), as the module times the count.
        std::array<double, 5> Modules;
        // The adjustment of a digit's elements with its edge correction: thinner, none and thicker.
        std::array<double, 3> DigitAdjustments;
    };
    TElementWidths ElementWidths() const;
    // Writes the elements at the pen straight into the bar list, moving the pen as the pattern
    // language does: dark elements widened by the adjustment, light ones narrowed by it.
    TPen DrawElements(TPen pen, const TEanUpcElements& elements, double adjustment, double barHeight,
                      double offsetY) const;

    // The next bar of the room TSymbolBars made.
    TBar* FNextBar = nullptr;
    TElementWidths FWidths{};
};

class TUpcA : public TAbstractEanUpc {
public:
    TUpcA();
    void Encode() override;
};

class TUpcE : public TAbstractEanUpc {
public:
    TUpcE();
    void Encode() override;
    // The six digits of the zero-suppressed form of a 12-digit UPC-A number of number system 0 or 1;
    // raises EBarcodeError "Invalid code" for a number that has no such form.
    static QString Compress(const QString& upcA);

    TUpcESystem UpcESystem = upcSystem0;
    QString FUpcECode;
};

class TEan13 : public TAbstractEanUpc {
public:
    TEan13();
    void Encode() override;
};

class TEan8 : public TAbstractEanUpc {
public:
    TEan8();
    void Encode() override;
};

// A 2- or 5-digit add-on on its own.
class TEanUpcAddon25 : public TAbstractEanUpc {
public:
    explicit TEanUpcAddon25(int addonType);
    void Encode() override;

    int FAddonType = 2;
};

TEncoderPtr CreateUpcA(const TEncoderSettings& settings);
TEncoderPtr CreateUpcE(const TEncoderSettings& settings);
TEncoderPtr CreateEan8(const TEncoderSettings& settings);
TEncoderPtr CreateEan13(const TEncoderSettings& settings);
TEncoderPtr CreateIsbn(const TEncoderSettings& settings);
TEncoderPtr CreateEanUpcAddOn2(const TEncoderSettings& settings);
TEncoderPtr CreateEanUpcAddOn5(const TEncoderSettings& settings);

}  // namespace barcode
