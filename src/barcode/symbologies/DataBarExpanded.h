#pragma once

#include "barcode/symbologies/DataBar.h"

#include <array>
#include <cstdint>
#include <span>

namespace barcode {

// GS1 DataBar Expanded: a GS1 element string, bracketed "(01)…(3103)…" or typed with "[" as FNC1,
// in a variable number of 12-bit symbol characters between finder patterns.
class TRssExpanded : public TRss14 {
public:
    TRssExpanded();

    // The element widths of a codeblock: a symbol character, a finder pattern and, but in the last
    // codeblock of an even number of symbol characters, a second symbol character read backwards.
    struct TCodeblock {
        std::array<std::uint8_t, 21> Widths{};
        std::size_t Count = 0;
        // The sum of the widths, counted as the parts are added: seventeen modules per symbol
        // character and fifteen for the finder pattern.
        int Modules = 0;

        std::span<const std::uint8_t> View() const { return {Widths.data(), Count}; }
    };
    // The codeblocks of a symbol: at most eleven, for 21 data characters and the check character.
    struct TCodeblocks {
        std::array<TCodeblock, 11> Items{};
        std::size_t Count = 0;

        std::span<const TCodeblock> View() const { return {Items.data(), Count}; }
    };

    // A text of characters 1 to 255 only is taken as it is, without a pass through the character
    // set filter.
    QString GetValidCode(const QString& code) const override;
    void Encode() override;

    // The element string of a data text: AI digits and data with "[" where a variable-length field
    // ends. "Invalid code" or "Error" for a bracketed text with an unknown AI or a wrong length.
    static QString ElementString(const QString& code);

protected:
    // The codeblocks of the symbol, the check character first.
    // With charactersPerRow, the last row of a stacked symbol gets at least two symbol characters.
    TCodeblocks Codeblocks(const QString& elementString, int charactersPerRow = 0) const;
    // A light rectangle over the whole symbol, light guard modules included.
    void AddLightExtent(double width, double height);

private:
    std::array<std::uint8_t, 8> CharacterWidths(int value) const;
};

// The codeblocks of GS1 DataBar Expanded in rows, separated by three separator rows; rows run in
// the reading order of ISO/IEC 24724.
class TRssExpandedStacked : public TRssExpanded {
public:
    void Encode() override;

protected:
    // Codeblocks per row; a value outside 1 to 10 counts as 2.
    int FSegmentsPerRow = 2;

private:
    struct TRow;
    // The colours of a row of modules as bits.
    struct TModuleBits;
    // Fills a row as made by default, in place: a row is a few hundred bytes.
    void MakeRow(TRow& row, std::span<const TCodeblock> codeblocks, int number, int perRow, bool last) const;
    // A square for every dark module, one module high at y.
    void DrawModules(const TModuleBits& modules, double y);
};

TEncoderPtr CreateRssExpanded(const TEncoderSettings& settings);
TEncoderPtr CreateRssExpandedStacked(const TEncoderSettings& settings);

}  // namespace barcode
