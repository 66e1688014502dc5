#pragma once

#include "barcode/BarcodeTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace barcode::datamatrix {

// The data codewords of a text and what the padding must know about how they end.
struct TEncodation {
    std::vector<int> codewords;
    // The scheme in force after the last codeword (ASCII, or C40, Text, X12, EDIFACT at a clean boundary).
    TDataMatrixEncoding lastEncoding = dmtxASCII;
    // The fewest data codewords a symbol must have: readers take the last one or two codewords after
    // an EDIFACT group boundary as ASCII, so an EDIFACT group must have three codewords of room.
    int minimumCapacity = 0;
    // ISO/IEC 16022 5.2.5.2 c): a C40, Text or X12 run followed by one last ASCII codeword needs no
    // unlatch when that codeword fills the symbol's last data codeword. The index of that unlatch, or -1.
    std::ptrdiff_t impliedUnlatch = -1;
    // ISO/IEC 16022 5.2.9: a Base 256 length of 0 means "to the end of the symbol". The index of the
    // two-codeword length field of a Base 256 run that ends the data, or -1: in a symbol whose data
    // codewords the run fills with a one-codeword field, the field becomes that 0
    // (WriteBase256ToTheEnd); minimumCapacity already counts it so.
    std::ptrdiff_t base256ToTheEnd = -1;
};

// Rewrites the length field at `field` (see TEncodation::base256ToTheEnd) as the single 0 that
// runs to the end of the symbol, and randomises the run again at its new positions.
void WriteBase256ToTheEnd(std::vector<int>& codewords, std::ptrdiff_t field);

// High-level encodation of ECC 200 (ISO/IEC 16022): starts in ASCII and switches schemes by the
// look-ahead cost rule, or by a plan that gives the scheme of every character. Characters are byte
// values 0 to 255.
class TDataMatrixEncodation {
public:
    explicit TDataMatrixEncodation(std::vector<int> text, std::vector<TDataMatrixEncoding> plan = {});

    // Raises EBarcodeError when the data need more codewords than the largest symbol holds.
    TEncodation Encode();

    static bool IsX12Char(int c);
    static constexpr bool IsEdifactChar(int c) { return c >= 32 && c <= 94; }
    // The C40 or Text values of a character, shifts included.
    static std::vector<int> TripletValues(int c, TDataMatrixEncoding scheme);

    // The values of one character in a C40, Text or X12 run: one to four.
    struct TTripletValues {
        std::array<int, 4> values{};
        std::size_t count = 0;

        void Add(int value) { values[count++] = value; }
    };

private:
    // The scheme the look-ahead prefers for the text from position p while `current` is in force.
    TDataMatrixEncoding LookAhead(std::size_t p, TDataMatrixEncoding current) const;
    // The scheme for the character at p: the plan's, or the look-ahead's without one.
    TDataMatrixEncoding NextScheme(std::size_t p, TDataMatrixEncoding current) const;
    void Emit(int codeword);
    void EncodeAsciiAt(std::size_t& p);
    void Latch(TDataMatrixEncoding scheme);
    void StepAscii();
    void StepTriplet();
    void StepEdifact();
    void StepBase256();
    void AddTripletValues(const TTripletValues& values);
    // Ends a C40, Text or X12 run: values that do not fill a triple are taken back to the last
    // character boundary that closes a triple, and the characters after it go out in ASCII.
    void EndTripletRun(bool atEnd);
    void PackEdifact();
    // Writes the EDIFACT unlatch with the values still waiting.
    void EndEdifactRun();
    void EndBase256Run(bool atEnd);

    std::vector<int> FText;
    std::vector<TDataMatrixEncoding> FPlan;
    // The look-ahead costs of the characters before each position, summed (see LookAhead).
    std::vector<std::uint64_t> FCostSums;
    std::size_t FPos = 0;
    TDataMatrixEncoding FScheme = dmtxASCII;
    std::vector<int> FCodewords;
    int FMinimumCapacity = 0;
    // Where the last C40, Text or X12 run was unlatched, -1 before any.
    std::ptrdiff_t FLastUnlatch = -1;

    // The C40, Text or X12 run in progress: the values not yet written (fewer than three between
    // characters), and where the text and the codewords stood after the last character that
    // closed a triple (the run's start before any did).
    std::array<int, 6> FPendingValues{};
    std::size_t FPendingCount = 0;
    std::size_t FCleanPos = 0;
    std::size_t FCleanCodewords = 0;

    std::array<int, 4> FEdifactValues{};
    std::size_t FEdifactCount = 0;
    std::size_t FBase256Start = 0;
    std::ptrdiff_t FBase256ToTheEnd = -1;
};

}  // namespace barcode::datamatrix
