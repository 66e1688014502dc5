#pragma once

#include "barcode/AbstractBarcode.h"
#include "barcode/EncoderSettings.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace barcode {

// The USPS Intelligent Mail (4-state customer) barcode: 20 tracking digits and a routing code of
// 0, 5, 9 or 11 digits become 65 bar states, "T" tracker, "A" ascender, "D" descender, "F" full.
class TIntelligentMailEncoder {
public:
    static constexpr int BarCount = 65;
    using TStates = std::array<char, BarCount>;

    // The 65 bar states, or an empty text when the digits cannot be encoded.
    static QString GetBarStates(QStringView ATracking, QStringView ARouting);
    // The same into an array; false when the digits cannot be encoded.
    static bool BarStates(QStringView tracking, QStringView routing, TStates& states);

    // The steps of the encoding, public so that each can be checked on its own.
    using Value = unsigned __int128;
    static bool BinaryValue(QStringView tracking, QStringView routing, Value& value);
    static int FrameCheckSequence(Value value);
    static bool Codewords(Value value, int frameCheck, std::array<int, 10>& codewords);

    // The n-of-13 character tables (n = 5: 1287 entries, n = 2: 78 entries).
    static const std::vector<std::uint16_t>& CharacterTable(int bitsSet);

    // Where bar k (0 to 64) takes its descender and its ascender from: character (0 = A) and bit.
    struct BarSource {
        char descenderCharacter;
        int descenderBit;
        char ascenderCharacter;
        int ascenderBit;
    };
    static const std::array<BarSource, 65>& BarSources();
};

// The Intelligent Mail symbol of 20, 25, 29 or 31 digits (tracking code and routing code).
class TUspsOneCode4CB : public TAbstractBarcode {
public:
    TUspsOneCode4CB();

    // The digits; fewer than 20 get zeros in front. Longer texts keep every digit, so that a
    // length the barcode cannot carry is refused rather than cut.
    QString GetValidCode(const QString& code) const override;
    // Raises "Invalid code" for a length or a barcode identifier the barcode cannot carry.
    void Encode() override;
};

// The factory's creators, with the options each symbology takes.
TEncoderPtr CreateUspsOneCode4CB(const TEncoderSettings& settings);

}  // namespace barcode
