#include "pdf/CCITTCompression.h"

#include "pdf/PDFException.h"

#include <array>

namespace pdf {

namespace {

using TCodeEntry = TCCITTCode;

// ITU-T T.4 modified Huffman code words. Terminating codes for runs 0..63.
constexpr std::array<TCodeEntry, 64> WhiteTerminating = {{
    {8, 0b00110101}, {6, 0b000111}, {4, 0b0111}, {4, 0b1000}, {4, 0b1011}, {4, 0b1100}, {4, 0b1110},
    {4, 0b1111}, {5, 0b10011}, {5, 0b10100}, {5, 0b00111}, {5, 0b01000}, {6, 0b001000}, {6, 0b000011},
    {6, 0b110100}, {6, 0b110101}, {6, 0b101010}, {6, 0b101011}, {7, 0b0100111}, {7, 0b0001100},
    {7, 0b0001000}, {7, 0b0010111}, {7, 0b0000011}, {7, 0b0000100}, {7, 0b0101000}, {7, 0b0101011},
    {7, 0b0010011}, {7, 0b0100100}, {7, 0b0011000}, {8, 0b00000010}, {8, 0b00000011}, {8, 0b00011010},
    {8, 0b00011011}, {8, 0b00010010}, {8, 0b00010011}, {8, 0b00010100}, {8, 0b00010101}, {8, 0b00010110},
    {8, 0b00010111}, {8, 0b00101000}, {8, 0b00101001}, {8, 0b00101010}, {8, 0b00101011}, {8, 0b00101100},
    {8, 0b00101101}, {8, 0b00000100}, {8, 0b00000101}, {8, 0b00001010}, {8, 0b00001011}, {8, 0b01010010},
    {8, 0b01010011}, {8, 0b01010100}, {8, 0b01010101}, {8, 0b00100100}, {8, 0b00100101}, {8, 0b01011000},
    {8, 0b01011001}, {8, 0b01011010}, {8, 0b01011011}, {8, 0b01001010}, {8, 0b01001011}, {8, 0b00110010},
    {8, 0b00110011}, {8, 0b00110100},
}};

constexpr std::array<TCodeEntry, 64> BlackTerminating = {{
    {10, 0b0000110111}, {3, 0b010}, {2, 0b11}, {2, 0b10}, {3, 0b011}, {4, 0b0011}, {4, 0b0010},
    {5, 0b00011}, {6, 0b000101}, {6, 0b000100}, {7, 0b0000100}, {7, 0b0000101}, {7, 0b0000111},
    {8, 0b00000100}, {8, 0b00000111}, {9, 0b000011000}, {10, 0b0000010111}, {10, 0b0000011000},
    {10, 0b0000001000}, {11, 0b00001100111}, {11, 0b00001101000}, {11, 0b00001101100},
    {11, 0b00000110111}, {11, 0b00000101000}, {11, 0b00000010111}, {11, 0b00000011000},
    {12, 0b000011001010}, {12, 0b000011001011}, {12, 0b000011001100}, {12, 0b000011001101},
    {12, 0b000001101000}, {12, 0b000001101001}, {12, 0b000001101010}, {12, 0b000001101011},
    {12, 0b000011010010}, {12, 0b000011010011}, {12, 0b000011010100}, {12, 0b000011010101},
    {12, 0b000011010110}, {12, 0b000011010111}, {12, 0b000001101100}, {12, 0b000001101101},
    {12, 0b000011011010}, {12, 0b000011011011}, {12, 0b000001010100}, {12, 0b000001010101},
    {12, 0b000001010110}, {12, 0b000001010111}, {12, 0b000001100100}, {12, 0b000001100101},
    {12, 0b000001010010}, {12, 0b000001010011}, {12, 0b000000100100}, {12, 0b000000110111},
    {12, 0b000000111000}, {12, 0b000000100111}, {12, 0b000000101000}, {12, 0b000001011000},
    {12, 0b000001011001}, {12, 0b000000101011}, {12, 0b000000101100}, {12, 0b000001011010},
    {12, 0b000001100110}, {12, 0b000001100111},
}};

// Make-up codes for 64, 128 .. 1728.
constexpr std::array<TCodeEntry, 27> WhiteMakeUp = {{
    {5, 0b11011}, {5, 0b10010}, {6, 0b010111}, {7, 0b0110111}, {8, 0b00110110}, {8, 0b00110111},
    {8, 0b01100100}, {8, 0b01100101}, {8, 0b01101000}, {8, 0b01100111}, {9, 0b011001100},
    {9, 0b011001101}, {9, 0b011010010}, {9, 0b011010011}, {9, 0b011010100}, {9, 0b011010101},
    {9, 0b011010110}, {9, 0b011010111}, {9, 0b011011000}, {9, 0b011011001}, {9, 0b011011010},
    {9, 0b011011011}, {9, 0b010011000}, {9, 0b010011001}, {9, 0b010011010}, {6, 0b011000},
    {9, 0b010011011},
}};

constexpr std::array<TCodeEntry, 27> BlackMakeUp = {{
    {10, 0b0000001111}, {12, 0b000011001000}, {12, 0b000011001001}, {12, 0b000001011011},
    {12, 0b000000110011}, {12, 0b000000110100}, {12, 0b000000110101}, {13, 0b0000001101100},
    {13, 0b0000001101101}, {13, 0b0000001001010}, {13, 0b0000001001011}, {13, 0b0000001001100},
    {13, 0b0000001001101}, {13, 0b0000001110010}, {13, 0b0000001110011}, {13, 0b0000001110100},
    {13, 0b0000001110101}, {13, 0b0000001110110}, {13, 0b0000001110111}, {13, 0b0000001010010},
    {13, 0b0000001010011}, {13, 0b0000001010100}, {13, 0b0000001010101}, {13, 0b0000001011010},
    {13, 0b0000001011011}, {13, 0b0000001100100}, {13, 0b0000001100101},
}};

// Extended make-up codes for 1792, 1856 .. 2560, shared by both colours.
constexpr std::array<TCodeEntry, 13> ExtendedMakeUp = {{
    {11, 0b00000001000}, {11, 0b00000001100}, {11, 0b00000001101}, {12, 0b000000010010},
    {12, 0b000000010011}, {12, 0b000000010100}, {12, 0b000000010101}, {12, 0b000000010110},
    {12, 0b000000010111}, {12, 0b000000011100}, {12, 0b000000011101}, {12, 0b000000011110},
    {12, 0b000000011111},
}};

constexpr TCodeEntry EOL = {12, 0b000000000001};
constexpr TCodeEntry Pass = {4, 0b0001};
constexpr TCodeEntry Horizontal = {3, 0b001};
// Vertical codes by b1 - a1 + 3: VR3, VR2, VR1, V0, VL1, VL2, VL3.
constexpr std::array<TCodeEntry, 7> Vertical = {{
    {7, 0b0000011}, {6, 0b000011}, {3, 0b011}, {1, 0b1}, {3, 0b010}, {6, 0b000010}, {7, 0b0000010},
}};

constexpr std::array<std::uint8_t, 256> LeadingBits(bool ones)
{
    std::array<std::uint8_t, 256> table{};
    for (int value = 0; value < 256; ++value) {
        int count = 0;
        while (count < 8 && (((value >> (7 - count)) & 1) != 0) == ones)
            ++count;
        table[static_cast<std::size_t>(value)] = static_cast<std::uint8_t>(count);
    }
    return table;
}

constexpr std::array<std::uint8_t, 256> LeadingZeros = LeadingBits(false);
constexpr std::array<std::uint8_t, 256> LeadingOnes = LeadingBits(true);

}  // namespace

TCCITTCode CCITTTerminatingCode(int run, bool black)
{
    return black ? BlackTerminating.at(static_cast<std::size_t>(run)) : WhiteTerminating.at(static_cast<std::size_t>(run));
}

TCCITTCode CCITTMakeUpCode(int run, bool black)
{
    const int index = run / 64 - 1;
    if (index >= 27)
        return ExtendedMakeUp.at(static_cast<std::size_t>(index - 27));
    return black ? BlackMakeUp.at(static_cast<std::size_t>(index)) : WhiteMakeUp.at(static_cast<std::size_t>(index));
}

int CCITTSpan(const std::uint8_t* row, int start, int end, bool ones)
{
    if (start >= end)
        return 0;
    const auto& leading = ones ? LeadingOnes : LeadingZeros;
    const std::uint8_t full = ones ? 0xFF : 0x00;
    int position = start;
    const int bit = position & 7;
    if (bit != 0) {
        const auto shifted = static_cast<std::uint8_t>(row[position >> 3] << bit | (ones ? 0 : (1 << bit) - 1));
        const int run = std::min<int>(leading[shifted], 8 - bit);
        position += run;
        if (run < 8 - bit || position >= end)
            return std::min(position, end) - start;
    }
    while (position < end) {
        const std::uint8_t value = row[position >> 3];
        if (value != full) {
            position += leading[value];
            break;
        }
        position += 8;
    }
    return std::min(position, end) - start;
}

void TCCITTCompression::Execute(const TPDFBitmap& bitmap)
{
    if (FStream == nullptr)
        throw platform::Error(platform::ErrorKind::Internal, QStringLiteral("Not set output stream."));
    if (bitmap.PixelFormat() != TPixelFormat::pf1bit)
        throw platform::Error(platform::ErrorKind::Input, QStringLiteral("Not b/w image."));
    if (bitmap.Width() == 0 || bitmap.Height() == 0)
        return;
    FRowPixels = bitmap.Width();
    FRowBytes = (FRowPixels + 7) / 8;
    FBit = 8;
    FData = 0;
    FOutput.clear();
    TRow reference(static_cast<std::size_t>(FRowBytes), 0);
    TRow current(static_cast<std::size_t>(FRowBytes), 0);
    for (int y = 0; y < bitmap.Height(); ++y) {
        const std::uint8_t* source = bitmap.ScanLine(y);
        for (int i = 0; i < FRowBytes; ++i)
            current[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(~source[i]);
        switch (FCT) {
        case TCCITT::CCITT31D:
            Encode1DRow(current);
            break;
        case TCCITT::CCITT32D: {
            const bool oneDimensional = y % CCITT32DGroupRows == 0;
            PutBits(EOL.Value, EOL.Length);
            PutBits(oneDimensional ? 1 : 0, 1);
            if (oneDimensional)
                Encode1DRow(current);
            else
                Encode2DRow(current, reference);
            break;
        }
        case TCCITT::CCITT42D:
            Encode2DRow(current, reference);
            break;
        }
        reference.swap(current);
        FlushOutput();
    }
    if (FCT == TCCITT::CCITT42D) {
        PutBits(EOL.Value, EOL.Length);
        PutBits(EOL.Value, EOL.Length);
    }
    if (FBit < 8)
        FlushBits();
    FlushOutput();
}

void TCCITTCompression::PutBits(std::uint32_t code, int length)
{
    while (length > 0) {
        const int take = std::min(length, FBit);
        const auto bits = static_cast<std::uint8_t>((code >> (length - take)) & ((1u << take) - 1));
        FData = static_cast<std::uint8_t>(FData | bits << (FBit - take));
        FBit -= take;
        length -= take;
        if (FBit == 0)
            FlushBits();
    }
}

void TCCITTCompression::FlushBits()
{
    FOutput.append(static_cast<char>(FData));
    FData = 0;
    FBit = 8;
}

void TCCITTCompression::FlushOutput()
{
    if (FOutput.isEmpty())
        return;
    WriteWhole(*FStream, FOutput);
    FOutput.clear();
}

void TCCITTCompression::PutSpan(int length, bool black)
{
    while (length >= 2624) {
        PutBits(ExtendedMakeUp.back().Value, ExtendedMakeUp.back().Length);
        length -= 2560;
    }
    if (length >= 64) {
        const TCodeEntry makeUp = CCITTMakeUpCode(length, black);
        PutBits(makeUp.Value, makeUp.Length);
        length -= 64 * (length / 64);
    }
    const TCodeEntry term = CCITTTerminatingCode(length, black);
    PutBits(term.Value, term.Length);
}

bool TCCITTCompression::IsBlack(const TRow& row, int position) const
{
    return ((row[static_cast<std::size_t>(position >> 3)] >> (7 - (position & 7))) & 1) != 0;
}

int TCCITTCompression::FindDiff(const TRow& row, int position, bool black) const
{
    return position + CCITTSpan(row.data(), position, FRowPixels, black);
}

int TCCITTCompression::FindDiff2(const TRow& row, int position) const
{
    if (position >= FRowPixels)
        return FRowPixels;
    return FindDiff(row, position, IsBlack(row, position));
}

void TCCITTCompression::Encode1DRow(const TRow& row)
{
    int position = 0;
    for (;;) {
        const int white = CCITTSpan(row.data(), position, FRowPixels, false);
        PutSpan(white, false);
        position += white;
        if (position >= FRowPixels)
            return;
        const int black = CCITTSpan(row.data(), position, FRowPixels, true);
        PutSpan(black, true);
        position += black;
        if (position >= FRowPixels)
            return;
    }
}

void TCCITTCompression::Encode2DRow(const TRow& row, const TRow& reference)
{
    int a0 = 0;
    int a1 = IsBlack(row, 0) ? 0 : FindDiff(row, 0, false);
    int b1 = IsBlack(reference, 0) ? 0 : FindDiff(reference, 0, false);
    for (;;) {
        const int b2 = FindDiff2(reference, b1);
        if (b2 < a1) {
            PutBits(Pass.Value, Pass.Length);
            a0 = b2;
        } else if (const int d = b1 - a1; d >= -3 && d <= 3) {
            const TCodeEntry& code = Vertical[static_cast<std::size_t>(d + 3)];
            PutBits(code.Value, code.Length);
            a0 = a1;
        } else {
            const int a2 = FindDiff2(row, a1);
            PutBits(Horizontal.Value, Horizontal.Length);
            const bool whiteFirst = a0 + a1 == 0 || !IsBlack(row, a0);
            PutSpan(a1 - a0, !whiteFirst);
            PutSpan(a2 - a1, whiteFirst);
            a0 = a2;
        }
        if (a0 >= FRowPixels)
            return;
        const bool colour = IsBlack(row, a0);
        a1 = FindDiff(row, a0, colour);
        b1 = FindDiff(reference, a0, !colour);
        b1 = FindDiff(reference, b1, colour);
    }
}

void CCITTCompressBitmap(const TPDFBitmap& bitmap, QIODevice& stream, TCCITT kind)
{
    TCCITTCompression encoder;
    encoder.SetCompressionType(kind);
    encoder.SetStream(&stream);
    encoder.Execute(bitmap);
}

}  // namespace pdf
