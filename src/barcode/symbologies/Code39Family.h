#pragma once

#include "barcode/AbstractBarcode.h"
#include "barcode/EncoderSettings.h"

#include <QString>

#include <string_view>


namespace barcode {

// Code 39 (ISO/IEC 16388) with its Full ASCII mode and modulo 43 check character.
class TCode39 : public TAbstractBarcode {
public:
    TCode39();

    void Encode() override;
    bool IsCodeValid(const QString& code) const override;
    QString GetValidCode(const QString& code) const override;
    // The check character of FRealEncodingCode; raises EBarcodeError "Checksum error!" when it is empty.
    virtual QChar GetChecksum();

    // The nine element widths ('n'/'w', bar first) of a symbol character; empty for a character
    // that Code 39 has no symbol for.
    static QLatin1StringView Pattern(QChar ch);
    // Draws a whole symbol onto the pen of barcode: start character, the symbol characters, stop
    // character, narrow gaps between them. A character without a pattern raises EBarcodeError
    // "Invalid code".
    static void AddSymbols(TAbstractBarcode& barcode, std::string_view symbols);
    // The one or two symbol characters that stand for an ASCII character in Full ASCII mode; empty
    // for a character above 127.
    static QString FullAsciiOf(QChar ch);

    // Full ASCII mode: every ASCII character, lower-case and control characters as pairs.
    bool Extended = true;
};

// The French postal registered-mail code: "RA" or "RB", eight digits, a check digit and "FR".
class TFrenchPostal39AR : public TCode39 {
public:
    TFrenchPostal39AR();
    void Encode() override;
    bool IsCodeValid(const QString& code) const override;
    QString GetValidCode(const QString& code) const override;
    QChar GetChecksum() override;
};

// The Danish postal code: ten digits, or "CC", "CK", "CO" or "CU" and eight digits; check digit and "DK".
class TDanishPostal39 : public TCode39 {
public:
    TDanishPostal39();
    void Encode() override;
    bool IsCodeValid(const QString& code) const override;
    QString GetValidCode(const QString& code) const override;
    QChar GetChecksum() override;
};

// The Italian pharmacy code: eight digits and a check digit written as six base-32 Code 39 characters.
class TCode32 : public TCode39 {
public:
    TCode32();
    void Encode() override;
    bool IsCodeValid(const QString& code) const override;
    // The check digit of eight digits; raises EBarcodeError for anything else.
    static QChar CheckDigit(const QString& eightDigits);
};

// The Numly number: nineteen digits, shown as "ESN 12345-678901-234567-89".
class TNumlyNumber : public TCode39 {
public:
    TNumlyNumber();
    void Encode() override;
    bool IsCodeValid(const QString& code) const override;
};

// The German pharmacy number: "-", seven digits and a modulo 11 check digit in Code 39 characters.
class TPzn : public TAbstractBarcode {
public:
    TPzn();
    void Encode() override;
    // Six digits (the older PZN) or seven whose check digit exists: the one rule of the encoder and
    // the input check.
    bool IsCodeValid(const QString& code) const override;
    // The check digit of the seven digits of FRealEncodingCode; remainder 10 and an empty text raise
    // EBarcodeError "Checksum error!".
    QChar GetChecksum() const;

private:
    // Digits weighted 1 to 7 from the left, modulo 11; -1 for a remainder of 10, which has no check
    // digit (such numbers are not given out).
    static int CheckDigit(const QString& digits);
};

TEncoderPtr CreateCode39(const TEncoderSettings& settings);
TEncoderPtr CreateCode32(const TEncoderSettings& settings);
TEncoderPtr CreateNumlyNumber(const TEncoderSettings& settings);
TEncoderPtr CreatePzn(const TEncoderSettings& settings);
TEncoderPtr CreateDanishPostal39(const TEncoderSettings& settings);
TEncoderPtr CreateFrenchPostal39AR(const TEncoderSettings& settings);

}  // namespace barcode
