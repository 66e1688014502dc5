#include "barcode/symbologies/QrTables.h"

#include <array>
#include <stdexcept>
#include <string_view>

namespace barcode::qr {

namespace {

// ISO/IEC 18004 table 9: check codewords per block and number of blocks, index = version.
constexpr std::array<std::array<int, 41>, 4> CheckPerBlock = {{
    {0, 7, 10, 15, 20, 26, 18, 20, 24, 30, 18, 20, 24, 26, 30, 22, 24, 28, 30, 28, 28,
     28, 28, 30, 30, 26, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {0, 10, 16, 26, 18, 24, 16, 18, 22, 22, 26, 30, 22, 22, 24, 24, 28, 28, 26, 26, 26,
     26, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28},
    {0, 13, 22, 18, 26, 18, 24, 18, 22, 20, 24, 28, 26, 24, 20, 30, 24, 28, 28, 26, 30,
     28, 30, 30, 30, 30, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {0, 17, 28, 22, 16, 22, 28, 26, 26, 24, 28, 24, 28, 22, 24, 24, 30, 28, 28, 26, 28,
     30, 24, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
}};

constexpr std::array<std::array<int, 41>, 4> BlockCount = {{
    {0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 4, 4, 4, 4, 4, 6, 6, 6, 6, 7, 8,
     8, 9, 9, 10, 12, 12, 12, 13, 14, 15, 16, 17, 18, 19, 19, 20, 21, 22, 24, 25},
    {0, 1, 1, 1, 2, 2, 4, 4, 4, 5, 5, 5, 8, 9, 9, 10, 10, 11, 13, 14, 16,
     17, 17, 18, 20, 21, 23, 25, 26, 28, 29, 31, 33, 35, 37, 38, 40, 43, 45, 47, 49},
    {0, 1, 1, 2, 2, 4, 4, 6, 6, 8, 8, 8, 10, 12, 16, 12, 17, 16, 18, 21, 20,
     23, 23, 25, 27, 29, 34, 34, 35, 38, 40, 43, 45, 48, 51, 53, 56, 59, 62, 65, 68},
    {0, 1, 1, 2, 4, 4, 4, 5, 6, 8, 8, 11, 11, 16, 16, 18, 16, 19, 21, 25, 25,
     25, 34, 30, 32, 35, 37, 40, 42, 45, 48, 51, 54, 57, 60, 63, 66, 70, 74, 77, 81},
}};

constexpr std::string_view AlphanumericSet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";

void CheckVersion(int version)
{
    if (version < MinVersion || version > MaxVersion)
        throw std::out_of_range("QR Code version outside 1 to 40");
}

void CheckLevel(int level)
{
    if (level < LevelL || level > LevelH)
        throw std::out_of_range("QR Code error-correction level outside L to H");
}

// Remainder of value * x^degree(generator) divided by the generator over GF(2).
int BchRemainder(int value, int generator)
{
    int degree = 0;
    while ((generator >> (degree + 1)) != 0)
        ++degree;
    int remainder = value << degree;
    for (int bit = 30; bit >= degree; --bit)
        if (remainder & (1 << bit))
            remainder ^= generator << (bit - degree);
    return remainder;
}

}  // namespace

int SymbolSize(int version)
{
    CheckVersion(version);
    return 17 + 4 * version;
}

std::vector<int> AlignmentCentres(int version)
{
    const int size = SymbolSize(version);
    if (version == 1)
        return {};
    // The centres run from 6 to size - 7; the gaps between all but the first are equal and even,
    // the first gap takes what is left.
    const int count = version / 7 + 2;
    const int gap = (version * 8 + count * 3 + 5) / (count * 4 - 4) * 2;
    std::vector<int> centres(static_cast<std::size_t>(count));
    centres[0] = 6;
    for (int i = count - 1, position = size - 7; i >= 1; --i, position -= gap)
        centres[static_cast<std::size_t>(i)] = position;
    return centres;
}

int TotalCodewords(int version)
{
    const int size = SymbolSize(version);
    const int finders = 3 * 8 * 8;            // patterns with their separators
    const int timing = 2 * (size - 16);
    const int format = 2 * 15 + 1;            // two copies and the dark module
    const int versionAreas = version >= 7 ? 2 * 18 : 0;
    const int count = static_cast<int>(AlignmentCentres(version).size());
    // Alignment patterns avoid the three finder corners; those on row or column 6 overlap the
    // timing pattern by five modules.
    const int patterns = count == 0 ? 0 : count * count - 3;
    const int onTiming = count == 0 ? 0 : 2 * (count - 2);
    const int alignment = patterns * 25 - onTiming * 5;
    return (size * size - finders - timing - format - versionAreas - alignment) / 8;
}

BlockLayout Blocks(int version, int level)
{
    CheckVersion(version);
    CheckLevel(level);
    BlockLayout layout;
    layout.blocks = BlockCount[static_cast<std::size_t>(level)][static_cast<std::size_t>(version)];
    layout.checkPerBlock = CheckPerBlock[static_cast<std::size_t>(level)][static_cast<std::size_t>(version)];
    const int data = TotalCodewords(version) - layout.blocks * layout.checkPerBlock;
    layout.shortData = data / layout.blocks;
    layout.shortBlocks = layout.blocks - data % layout.blocks;
    return layout;
}

int DataCodewords(int version, int level)
{
    const BlockLayout layout = Blocks(version, level);
    return TotalCodewords(version) - layout.blocks * layout.checkPerBlock;
}

int CharacterCountBits(Mode mode, int version)
{
    CheckVersion(version);
    const int group = version <= 9 ? 0 : version <= 26 ? 1 : 2;
    switch (mode) {
    case Mode::Numeric: return std::array{10, 12, 14}[static_cast<std::size_t>(group)];
    case Mode::Alphanumeric: return std::array{9, 11, 13}[static_cast<std::size_t>(group)];
    case Mode::Byte: return std::array{8, 16, 16}[static_cast<std::size_t>(group)];
    case Mode::Kanji: return std::array{8, 10, 12}[static_cast<std::size_t>(group)];
    }
    throw std::invalid_argument("unknown QR Code mode");
}

int CharacterCapacity(Mode mode, int version, int level)
{
    const int bits = DataCodewords(version, level) * 8 - 4 - CharacterCountBits(mode, version);
    int characters = 0;
    switch (mode) {
    case Mode::Numeric: characters = bits / 10 * 3 + (bits % 10 >= 7 ? 2 : bits % 10 >= 4 ? 1 : 0); break;
    case Mode::Alphanumeric: characters = bits / 11 * 2 + (bits % 11 >= 6 ? 1 : 0); break;
    case Mode::Byte: characters = bits / 8; break;
    case Mode::Kanji: characters = bits / 13; break;
    }
    const int countLimit = (1 << CharacterCountBits(mode, version)) - 1;
    return characters < countLimit ? characters : countLimit;
}

int LevelBits(int level)
{
    CheckLevel(level);
    return std::array{1, 0, 3, 2}[static_cast<std::size_t>(level)];
}

int FormatWord(int level, int mask)
{
    if (mask < 0 || mask > 7)
        throw std::out_of_range("QR Code mask outside 0 to 7");
    const int data = (LevelBits(level) << 3) | mask;
    return ((data << 10) | BchRemainder(data, 0x537)) ^ 0x5412;
}

int VersionWord(int version)
{
    CheckVersion(version);
    return (version << 12) | BchRemainder(version, 0x1F25);
}

int AlphanumericValue(int character)
{
    const std::size_t found = character > 0 && character < 128
        ? AlphanumericSet.find(static_cast<char>(character)) : std::string_view::npos;
    return found == std::string_view::npos ? -1 : static_cast<int>(found);
}

}  // namespace barcode::qr
