#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace barcode {

// A growable bit stream packed 64 bits to a word, the first bit the most significant bit of the first
// word. The matrix encoders build their streams here and read them back in codeword-sized pieces,
// which costs a shift or two where a text of '0' and '1' cost a character per bit.
class TPackedBits {
public:
    // Room for this many bits in all, so that appending up to them does not reallocate.
    void Reserve(std::size_t bits) { FWords.reserve(bits / 64 + 1); }
    void Clear()
    {
        FWords.clear();
        FSize = 0;
    }

    // Appends the low count bits of value (count 0 to 32), most significant first.
    void Append(std::uint32_t value, int count)
    {
        if (count <= 0)
            return;
        const std::uint64_t bits = value & (count == 32 ? ~std::uint32_t{0} : (std::uint32_t{1} << count) - 1);
        const int used = static_cast<int>(FSize % 64);
        // Small enough to be inlined where the bits fit the last word, as they mostly do.
        if (used != 0 && count <= 64 - used) {
            FWords.back() |= bits << (64 - used - count);
            FSize += static_cast<std::size_t>(count);
            return;
        }
        AppendToNewWord(bits, count, used);
    }

    // Appends all bits of another stream.
    void Append(const TPackedBits& other)
    {
        std::size_t at = 0;
        for (; at + 32 <= other.FSize; at += 32)
            Append(other.Read(at, 32), 32);
        if (at < other.FSize)
            Append(other.Read(at, static_cast<int>(other.FSize - at)), static_cast<int>(other.FSize - at));
    }

    std::size_t Size() const { return FSize; }

    // The count bits (1 to 32) from position on as a number, the first the most significant; bits
    // beyond the end read as 0, since appending leaves the rest of the last word clear.
    std::uint32_t Read(std::size_t position, int count) const
    {
        const std::size_t word = position / 64;
        const int offset = static_cast<int>(position % 64);
        if (word >= FWords.size())
            return 0;
        std::uint64_t window = FWords[word] << offset;
        if (offset + count > 64 && word + 1 < FWords.size())
            window |= FWords[word + 1] >> (64 - offset);
        return static_cast<std::uint32_t>(window >> (64 - count));
    }

    // The stream as a text of '0' and '1', for tests and messages.
    std::string Text() const
    {
        std::string text;
        text.reserve(FSize);
        for (std::size_t k = 0; k < FSize; ++k)
            text += Read(k, 1) != 0 ? '1' : '0';
        return text;
    }

private:
    // Appends bits that start a new word, or end the last and start the next.
    void AppendToNewWord(std::uint64_t bits, int count, int used)
    {
        if (used == 0) {
            FWords.push_back(bits << (64 - count));
        } else {
            const int room = 64 - used;
            FWords.back() |= bits >> (count - room);
            FWords.push_back(bits << (64 - (count - room)));
        }
        FSize += static_cast<std::size_t>(count);
    }

    std::vector<std::uint64_t> FWords;
    std::size_t FSize = 0;
};

}  // namespace barcode
