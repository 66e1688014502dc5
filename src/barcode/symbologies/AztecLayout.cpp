#include "barcode/symbologies/AztecLayout.h"

#include "barcode/symbologies/BitCells.h"
#include "barcode/symbologies/ComputedOnce.h"
#include "barcode/symbologies/ModuleSources.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace barcode::aztec {

namespace {

// The core (bull's-eye and mode message ring) reaches this far from the centre.
int CoreRadius(const TShape& shape)
{
    return shape.Compact ? 5 : 7;
}

// Side of the symbol without reference-grid lines.
int BaseSize(const TShape& shape)
{
    return (shape.Compact ? 11 : 14) + 4 * shape.Layers;
}

// Maps a position of the grid-free symbol onto the real one: full-range symbols skip every
// reference-grid line, which lie at multiples of 16 from the centre.
std::vector<int> PositionMap(const TShape& shape)
{
    const int base = BaseSize(shape);
    std::vector<int> map(static_cast<std::size_t>(base));
    if (shape.Compact) {
        for (int i = 0; i < base; ++i)
            map[static_cast<std::size_t>(i)] = i;
        return map;
    }
    const int centre = SymbolSize(shape) / 2;
    const int half = base / 2;
    for (int i = 0; i < half; ++i) {
        const int distance = i + i / 15 + 1;
        map[static_cast<std::size_t>(half - 1 - i)] = centre - distance;
        map[static_cast<std::size_t>(half + i)] = centre + distance;
    }
    return map;
}

bool OnReferenceGrid(const TShape& shape, int row, int column)
{
    if (shape.Compact)
        return false;
    const int centre = SymbolSize(shape) / 2;
    const int dr = std::abs(row - centre);
    const int dc = std::abs(column - centre);
    // Lines through the centre every 16 modules, dark on every other module in step with the centre.
    return (dr % 16 == 0 && (column - centre) % 2 == 0) || (dc % 16 == 0 && (row - centre) % 2 == 0);
}

}  // namespace

int SymbolSize(const TShape& shape)
{
    const int base = BaseSize(shape);
    if (shape.Compact)
        return base;
    return base + 1 + 2 * ((base / 2 - 1) / 15);
}

std::vector<std::vector<int>> ModuleRoles(const TShape& shape)
{
    const int size = SymbolSize(shape);
    std::vector<std::vector<int>> roles(static_cast<std::size_t>(size), std::vector<int>(static_cast<std::size_t>(size), -1));
    auto at = [&roles](int row, int column) -> int& {
        return roles[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    };

    // Data: layer by layer from the outside in. Each layer is a band two modules deep running
    // clockwise round the symbol, one side after the other, its bits in pairs across the band.
    const std::vector<int> map = PositionMap(shape);
    const int base = BaseSize(shape);
    auto m = [&map](int i) { return map[static_cast<std::size_t>(i)]; };
    int bit = 0;
    for (int layer = 0; layer < shape.Layers; ++layer) {
        const int length = (shape.Layers - layer) * 4 + (shape.Compact ? 9 : 12);
        const int outer = 2 * layer;
        const int far = base - 1 - 2 * layer;
        // Left side downwards, bottom side rightwards, right side upwards, top side leftwards.
        for (int side = 0; side < 4; ++side) {
            for (int step = 0; step < length; ++step) {
                for (int across = 0; across < 2; ++across) {
                    int row = 0;
                    int column = 0;
                    switch (side) {
                    case 0: row = outer + step; column = outer + across; break;
                    case 1: row = far - across; column = outer + step; break;
                    case 2: row = far - step; column = far - across; break;
                    default: row = outer + across; column = far - step; break;
                    }
                    at(m(row), m(column)) = bit++;
                }
            }
        }
    }

    // Mode message: on the ring just outside the bull's-eye, clockwise from the top left, skipping
    // the corners and (full-range) the grid line through the centre.
    const int centre = size / 2;
    const int radius = CoreRadius(shape);
    const int perSide = shape.Compact ? 7 : 10;
    for (int i = 0; i < perSide; ++i) {
        const int offset = shape.Compact ? centre - 3 + i : centre - 5 + i + i / 5;
        at(centre - radius, offset) = -2 - i;
        at(offset, centre + radius) = -2 - (perSide + i);
        at(centre + radius, offset) = -2 - (3 * perSide - 1 - i);
        at(offset, centre - radius) = -2 - (4 * perSide - 1 - i);
    }
    return roles;
}

namespace {

// Where each module of a size takes its colour from, row by row: an index into the sources of
// PlaceSymbol, whose first two are fixed light and fixed dark, then the mode message bits, then
// the data bits. Worked out once per size from the roles and the fixed pattern.
constexpr std::uint16_t FixedLight = 0;
constexpr std::uint16_t FixedDark = 1;
constexpr std::uint16_t FirstModeBit = 2;
constexpr std::uint16_t MaxModeBits = 40;
constexpr std::uint16_t FirstDataBit = FirstModeBit + MaxModeBits;

TModuleSources ModuleSources(const TShape& shape)
{
    const int size = SymbolSize(shape);
    const std::vector<std::vector<int>> roles = ModuleRoles(shape);
    const int centre = size / 2;
    const int radius = CoreRadius(shape);
    TModuleSources sources(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    auto at = [&sources, size](int row, int column) -> std::uint16_t& {
        return sources[static_cast<std::size_t>(row) * static_cast<std::size_t>(size) + static_cast<std::size_t>(column)];
    };
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            const int role = roles[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            if (role >= 0) {
                at(row, column) = static_cast<std::uint16_t>(FirstDataBit + role);
            } else if (role <= -2) {
                at(row, column) = static_cast<std::uint16_t>(FirstModeBit + (-2 - role));
            } else {
                const int ring = std::max(std::abs(row - centre), std::abs(column - centre));
                // Bull's-eye: dark rings at even distances inside the mode message ring.
                const bool dark = (ring < radius && ring % 2 == 0) || OnReferenceGrid(shape, row, column);
                at(row, column) = dark ? FixedDark : FixedLight;
            }
        }
    }
    // Orientation marks at the corners of the mode message ring: three top left, two top right, one
    // bottom right.
    at(centre - radius, centre - radius) = FixedDark;
    at(centre - radius, centre - radius + 1) = FixedDark;
    at(centre - radius + 1, centre - radius) = FixedDark;
    at(centre - radius, centre + radius) = FixedDark;
    at(centre - radius + 1, centre + radius) = FixedDark;
    at(centre + radius - 1, centre + radius) = FixedDark;
    return sources;
}

constexpr int CompactLayers = 4;
constexpr int FullLayers = 32;

// Each size's sources, made on first use.
const TModuleSources& CachedSources(const TShape& shape)
{
    if (shape.Layers < 1 || shape.Layers > (shape.Compact ? CompactLayers : FullLayers))
        throw std::invalid_argument("Aztec Code has no such size");
    static TComputedOnceByIndex<TModuleSources, CompactLayers + FullLayers> sources;
    const auto index = static_cast<std::size_t>(shape.Compact ? shape.Layers - 1 : CompactLayers + shape.Layers - 1);
    return sources.Get(index, [&shape] { return ModuleSources(shape); });
}

// The data bits of the largest size.
constexpr std::size_t MostLayerBits = (112 + 16 * FullLayers) * FullLayers;

// Room a word's cells may need beyond the end of the colours.
constexpr std::size_t WordSlack = 16;

// Writes the bits of the first count words, wordSize (at most 16) bits each, most significant
// first. Each word is written as sixteen cells, left-aligned, of which the next word overwrites all
// but its own: the tail past the last word is light, and out needs WordSlack cells of room beyond.
void WriteWordBits(std::uint8_t* out, std::span<const std::uint32_t> words, std::size_t count, int wordSize)
{
    const auto step = static_cast<std::size_t>(wordSize);
    for (std::size_t k = 0; k < count; ++k, out += step) {
        const std::uint32_t aligned = (words[k] << (16 - wordSize)) & 0xFFFF;
        std::memcpy(out, BitCells<8>[aligned >> 8].data(), 8);
        std::memcpy(out + 8, BitCells<8>[aligned & 0xFF].data(), 8);
    }
}

}  // namespace

void PlaceSymbol(const TShape& shape, std::span<const std::uint32_t> modeWords, std::span<const std::uint32_t> dataWords,
                 TModuleMatrix& matrix)
{
    const int size = SymbolSize(shape);
    const int wordSize = WordSize(shape);
    const TModuleSources& sources = CachedSources(shape);
    const auto layerBits = static_cast<std::size_t>(LayerBits(shape));
    const std::size_t dataCount = std::min(dataWords.size(), layerBits / static_cast<std::size_t>(wordSize));
    const std::size_t wordBits = dataCount * static_cast<std::size_t>(wordSize);
    // Light unless written: the mode message bits a compact symbol does not have and the bits the
    // words leave over at the outer start of the spiral. Only what is read is set.
    std::array<std::uint8_t, FirstDataBit + MostLayerBits + WordSlack> colours;
    colours[FixedLight] = 0;
    colours[FixedDark] = 1;
    std::fill(colours.begin() + FirstModeBit, colours.begin() + static_cast<std::ptrdiff_t>(FirstDataBit + layerBits - wordBits), 0);
    WriteWordBits(colours.data() + FirstModeBit, modeWords, std::min<std::size_t>(modeWords.size(), MaxModeBits / ModeWordSize),
                  ModeWordSize);
    WriteWordBits(colours.data() + FirstDataBit + (layerBits - wordBits), dataWords, dataCount, wordSize);
    matrix.Reset(size, size);
    GatherModules(matrix.Cells(), colours.data(), sources);
}

}  // namespace barcode::aztec
