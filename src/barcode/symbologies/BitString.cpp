#include "barcode/symbologies/BitString.h"

#include "platform/text/ConvertError.h"
#include "platform/text/NumberText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace barcode {

namespace {

// Bits beyond this would not fit the int the callers read them into.
constexpr int MaxBitsPerValue = 31;

int BinaryValue(const std::string& bits)
{
    int value = 0;
    for (char bit : bits)
        value = value * 2 + (bit == '1' ? 1 : 0);
    return value;
}

void CheckBitCount(int bits)
{
    if (bits < 0 || bits > MaxBitsPerValue)
        throw std::out_of_range("bit count outside 0 to 31");
}

}  // namespace

void TBitString::AddBits(int valueI, int bits)
{
    CheckBitCount(bits);
    // Eight characters at a time from a table of every byte's text, appended in one go.
    static const std::array<std::array<char, 8>, 256> ByteTexts = [] {
        std::array<std::array<char, 8>, 256> texts{};
        for (std::size_t byte = 0; byte < texts.size(); ++byte)
            for (std::size_t bit = 0; bit < 8; ++bit)
                texts[byte][bit] = (byte >> (7 - bit)) & 1u ? '1' : '0';
        return texts;
    }();
    const auto value = static_cast<std::uint32_t>(valueI);
    // The texts of the whole bytes that hold the bits, of which the last `bits` characters are kept.
    const int bytes = (bits + 7) / 8;
    std::array<char, 32> text;
    for (int byte = 0; byte < bytes; ++byte)
        std::memcpy(text.data() + 8 * byte, ByteTexts[(value >> (8 * (bytes - 1 - byte))) & 0xFFu].data(), 8);
    FStringValue.append(text.data() + (8 * bytes - bits), static_cast<std::size_t>(bits));
}

int TBitString::GetAndRemoveBits(int bits)
{
    CheckBitCount(bits);
    const std::size_t count = std::min(static_cast<std::size_t>(bits), FStringValue.size());
    const int value = BinaryValue(FStringValue.substr(0, count));
    FStringValue.erase(0, count);
    return value;
}

int TBitString::GetAndRemoveBitsFILO(int bits)
{
    CheckBitCount(bits);
    const std::size_t count = std::min(static_cast<std::size_t>(bits), FStringValue.size());
    const std::size_t start = FStringValue.size() - count;
    const int value = BinaryValue(FStringValue.substr(start));
    FStringValue.erase(start);
    return value;
}

int TBitString::GetIntegerValue(const QString& s)
{
    const std::int64_t value = platform::ParseInt(s);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw platform::EConvertError(platform::ConvertFailure::NotAnInteger, {s});
    return static_cast<int>(value);
}

}  // namespace barcode
