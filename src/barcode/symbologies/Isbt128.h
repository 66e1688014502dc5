#pragma once

#include "barcode/symbologies/Code128.h"

namespace barcode {

// One ISBT 128 data structure (blood, tissue and cell products): its data identifier ("=" or "&"
// and a second character) and data, drawn as Code 128. Structures with a keyboard-entry check
// character (ISO/IEC 7064 MOD 37-2) show it in the human-readable text; the bars do not carry it.
class TIsbt128 : public TCode128 {
public:
    TIsbt128();

    // The normalisation of the automatic code sets, whatever CodeSet holds: the data identifier
    // needs sets A or B, and the data may hold letters.
    QString GetValidCode(const QString& code) const override;
    // The data expression of the current structure matches.
    bool IsCodeValid(const QString& code) const override;
    void Encode() override;

    // The MOD 37-2 check character: digits count 0..9, upper-case letters 10..35, every other
    // character is skipped.
    static QChar GetChecksum(const QString& code);

    // The data identifier of a structure.
    static QString DataIdentifier(TIsbt128DataStructure structure);
    // Whether the human-readable text of a structure ends with the check character.
    static bool HasCheckCharacter(TIsbt128DataStructure structure);

    TIsbt128DataStructure DataStructure = DS001;
};

}  // namespace barcode
