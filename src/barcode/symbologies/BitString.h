#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace barcode {

// A growable bit buffer kept as a text of '0' and '1', the first character the first bit.
class TBitString {
public:
    void Init() { FStringValue.clear(); }
    // Room for this many bits in all, so that appending up to them does not reallocate.
    void Reserve(std::size_t bits) { FStringValue.reserve(bits); }

    // Appends the low `bits` bits of valueI, most significant first; 0 bits append nothing.
    void AddBits(int valueI, int bits);
    void Concatenate(const TBitString& bs) { FStringValue += bs.FStringValue; }
    // Appends bits written as a text of '0' and '1'.
    void AppendText(std::string_view bits) { FStringValue += bits; }
    int GetLength() const { return static_cast<int>(FStringValue.size()); }

    // Removes the first `bits` bits (all that remain when fewer) and returns them as a number.
    int GetAndRemoveBits(int bits);
    // Removes the last `bits` bits (all that remain when fewer) and returns them as a number.
    int GetAndRemoveBitsFILO(int bits);

    // The text as a decimal number; a text that is no number raises platform::EConvertError.
    static int GetIntegerValue(const QString& s);

    const std::string& StringValue() const { return FStringValue; }

private:
    std::string FStringValue;
};

}  // namespace barcode
