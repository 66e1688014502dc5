#pragma once

#include <vector>

// The figures of the QR Code symbol structure (model 2, versions 1 to 40). Whatever the standard
// defines by a rule (sizes, alignment centres, codeword counts, BCH words, generator polynomials)
// is computed; only the error-correction block structure is a transcribed table.

namespace barcode::qr {

constexpr int MinVersion = 1;
constexpr int MaxVersion = 40;

// Error-correction levels in the order the options number them.
enum Level { LevelL = 0, LevelM = 1, LevelQ = 2, LevelH = 3 };

// Segment modes with their 4-bit indicators.
enum class Mode { Numeric = 1, Alphanumeric = 2, Byte = 4, Kanji = 8 };

int SymbolSize(int version);

// Row and column coordinates of the alignment-pattern centres; empty for version 1.
std::vector<int> AlignmentCentres(int version);

// Codewords the symbol holds: its modules less the function patterns, format and version areas,
// divided by 8 (the remainder bits stay unused).
int TotalCodewords(int version);

struct BlockLayout {
    int blocks = 0;           // number of error-correction blocks
    int checkPerBlock = 0;    // check codewords of every block
    int shortBlocks = 0;      // blocks with shortData data codewords; the rest carry one more
    int shortData = 0;
};

BlockLayout Blocks(int version, int level);
int DataCodewords(int version, int level);

int CharacterCountBits(Mode mode, int version);

// Characters of one mode that fit one segment filling the whole symbol.
int CharacterCapacity(Mode mode, int version, int level);

// The two bits by which the format information names a level: L 01, M 00, Q 11, H 10.
int LevelBits(int level);

// The 15-bit format word (BCH(15,5) of level bits and mask, XOR 101010000010010), bit 14 first.
int FormatWord(int level, int mask);

// The 18-bit version word (BCH(18,6)) of versions 7 to 40.
int VersionWord(int version);

// The value of a character in the 45-character alphanumeric set, -1 outside it.
int AlphanumericValue(int character);

}  // namespace barcode::qr
