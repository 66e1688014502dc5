#pragma once

#include "barcode/AbstractBarcode.h"
#include "barcode/EncoderSettings.h"

#include <QList>

#include <utility>

namespace barcode {

// Code 93: 43 data characters and four shift characters, full ASCII through two-character
// sequences, and the two check characters C and K.
class TCode93 : public TAbstractBarcode {
public:
    TCode93();

    bool Extended = true;

    QString GetValidCode(const QString& code) const override;
    bool IsCodeValid(const QString& code) const override;
    void Encode() override;
    // The names of the check characters C and K joined; raises "Checksum error!" for an empty text.
    virtual QString GetChecksum();

    // The 47 character names in value order: "0" to "9", "A" to "Z", "-", ".", " ", "$", "/", "+",
    // "%", and the shift characters "_1" to "_4".
    static const QStringList& CharacterNames();
    // The six module counts of a character value, bar first.
    static QString Pattern(int value);
    // The character names that carry an ASCII code in full-ASCII mode.
    static QStringList FullAsciiSequence(int code);

private:
    // The character values of the text as Encode draws them.
    QList<int> SymbolValues() const;
    // The values of C and K; raises "Checksum error!" for an empty text.
    std::pair<int, int> CheckValues() const;
    static std::pair<int, int> CheckValuesOf(const QList<int>& values);
};

// The factory's creators, with the options each symbology takes.
TEncoderPtr CreateCode93(const TEncoderSettings& settings);

}  // namespace barcode
