#pragma once

#include "barcode/AbstractBarcode.h"
#include "barcode/EncoderSettings.h"

namespace barcode {

// The numeric two-wide-of-five symbologies. They share one digit table and one check digit and
// differ in how they lay the digits out.

// Industrial 2 of 5: the digits in bars only, each bar followed by a wide space.
class TIndustrial2of5 : public TAbstractBarcode {
public:
    TIndustrial2of5();

    void Encode() override;
    // The mod-10 check digit (weights 3, 1 from the rightmost digit) of the text to encode;
    // raises "Checksum error!" for an empty text.
    int GetChecksum() const;

protected:
    // The value of a digit; raises for any other character.
    static int DigitValue(QChar digit);
    // The five widths ("n" narrow, "w" wide) of a digit; raises for any other character.
    static QString DigitPattern(QChar digit);
    // The same widths read from the table, for drawing without building strings.
    static QLatin1StringView DigitWidths(QChar digit);
    // Draws start, digits (each element followed by a space of width `space`), the check digit when
    // asked for, and stop; builds the text.
    void EncodeDiscrete(std::string_view start, std::string_view stop, char space);
    // The check digit of the text to encode, drawn and remembered; nothing when it cannot be computed.
    bool TryChecksum(int& checksum);
};

// IATA 2 of 5: bars only, each followed by a narrow space, with two-bar start and stop.
class TIATA2of5 : public TIndustrial2of5 {
public:
    void Encode() override;
};

// Matrix 2 of 5: each digit in three bars and two spaces.
class TMatrix2of5 : public TIndustrial2of5 {
public:
    void Encode() override;
};

// Interleaved 2 of 5: the bars of one digit interleaved with the spaces of the next.
class TInterleaved2of5 : public TIndustrial2of5 {
public:
    void Encode() override;

protected:
    // Draws the digit string in pairs between the interleaved start and stop.
    void DrawInterleaved(QStringView digits);
};

// ITF-14: 13 digits and their mod-10 check digit.
class TItf14 : public TInterleaved2of5 {
public:
    TItf14();
    void Encode() override;
};

// OPC: 9 digits and their Luhn check digit.
class TOpc : public TInterleaved2of5 {
public:
    TOpc();
    void Encode() override;
};

// Italian Post 2 of 5: 11 digits and the Italian Post check digit.
class TItalianPost25 : public TInterleaved2of5 {
public:
    TItalianPost25();
    void Encode() override;
};

// Deutsche Post Identcode: 11 digits and a check digit of weights 4 and 9.
class TDeutschePostIdentcode : public TInterleaved2of5 {
public:
    TDeutschePostIdentcode();
    void Encode() override;
};

// Deutsche Post Leitcode: 13 digits and a check digit of weights 4 and 9.
class TDeutschePostLeitcode : public TInterleaved2of5 {
public:
    TDeutschePostLeitcode();
    void Encode() override;
};

// The factory's creators, with the options each symbology takes.
TEncoderPtr CreateIndustrial2of5(const TEncoderSettings& settings);
TEncoderPtr CreateIATA2of5(const TEncoderSettings& settings);
TEncoderPtr CreateMatrix2of5(const TEncoderSettings& settings);
TEncoderPtr CreateInterleaved2of5(const TEncoderSettings& settings);
TEncoderPtr CreateItf14(const TEncoderSettings& settings);
TEncoderPtr CreateOpc(const TEncoderSettings& settings);
TEncoderPtr CreateItalianPost25(const TEncoderSettings& settings);
TEncoderPtr CreateDeutschePostLeitcode(const TEncoderSettings& settings);
TEncoderPtr CreateDeutschePostIdentcode(const TEncoderSettings& settings);
TEncoderPtr CreateUspsTrayLabel(const TEncoderSettings& settings);
TEncoderPtr CreateUspsSackLabel(const TEncoderSettings& settings);

}  // namespace barcode
