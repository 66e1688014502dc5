#pragma once

#include <QByteArrayView>

#include <cstdint>
#include <vector>

namespace platform {

// DICT operators (TN 5176, Tables 9, 10, 19 and 23): one-byte operators are 0 to 21, two-byte
// ones (12 x) 0x0C00 | x.
namespace cffop {
constexpr std::uint16_t UniqueID = 13;
constexpr std::uint16_t XUID = 14;
constexpr std::uint16_t Charset = 15;
constexpr std::uint16_t Encoding = 16;
constexpr std::uint16_t CharStrings = 17;
constexpr std::uint16_t Private = 18;
constexpr std::uint16_t Subrs = 19;
constexpr std::uint16_t CharstringType = 0x0C06;
constexpr std::uint16_t FontMatrix = 0x0C07;
constexpr std::uint16_t SyntheticBase = 0x0C14;
constexpr std::uint16_t Ros = 0x0C1E;
constexpr std::uint16_t CidCount = 0x0C22;
constexpr std::uint16_t UidBase = 0x0C23;
constexpr std::uint16_t FdArray = 0x0C24;
constexpr std::uint16_t FdSelect = 0x0C25;
}  // namespace cffop

// An operator of a CFF DICT (cffop) with the bytes of its operands as the font writes them.
struct CffDictEntry {
    std::uint16_t op = 0;
    QByteArrayView operands;
};
using CffDict = std::vector<CffDictEntry>;

// The integer operands of a DICT entry; raises EFontError for a real number or damaged operands.
std::vector<std::int32_t> CffIntegers(QByteArrayView operands);

// The 'CFF ' table of a face (Adobe Technical Note #5176, the Compact Font Format),
// read by us as far as a subset needs it: the one font's name, Top DICT and strings, the global
// and local subroutines, the charstrings, and the font DICT (with its Private DICT) of every glyph.
// A font that is not CID-keyed has one font DICT: its Top DICT's Private DICT. Every INDEX, offset
// and count is checked; a damaged or hostile table raises EFontError. The views point into the
// table, which must outlive the font.
class CffFont {
public:
    struct FontDict {
        CffDict dict;         // empty for the Private DICT of a font that is not CID-keyed
        CffDict privateDict;
        std::vector<QByteArrayView> localSubrs;
    };

    explicit CffFont(QByteArrayView table);

    QByteArrayView Name() const { return m_name; }
    const CffDict& TopDict() const { return m_topDict; }
    // The String INDEX, whose entries have the string identifiers 391 and up.
    const std::vector<QByteArrayView>& Strings() const { return m_strings; }
    const std::vector<QByteArrayView>& GlobalSubrs() const { return m_globalSubrs; }
    int GlyphCount() const { return int(m_charStrings.size()); }
    QByteArrayView CharString(int glyph) const { return m_charStrings.at(std::size_t(glyph)); }
    bool IsCidKeyed() const { return m_cidKeyed; }
    const std::vector<FontDict>& FontDicts() const { return m_fontDicts; }
    // The font DICT a glyph is drawn with.
    int FontDictOf(int glyph) const { return m_fdSelect.empty() ? 0 : m_fdSelect.at(std::size_t(glyph)); }

private:
    void readFontDicts(const CffDict& top);
    void readFdSelect(std::uint64_t offset);
    FontDict readPrivate(const CffDict& dict, bool required) const;

    QByteArrayView m_table;
    QByteArrayView m_name;
    CffDict m_topDict;
    std::vector<QByteArrayView> m_strings;
    std::vector<QByteArrayView> m_globalSubrs;
    std::vector<QByteArrayView> m_charStrings;
    bool m_cidKeyed = false;
    std::vector<FontDict> m_fontDicts;
    std::vector<std::uint8_t> m_fdSelect;
};

// The subroutines (global, and local of each font DICT) that the charstrings of some glyphs call,
// directly or from other subroutines, found by walking the Type 2 charstrings (Adobe Technical Note
// #5177). A call whose subroutine number the walk cannot know (it was computed) marks every
// subroutine as used, so that the subset is never missing one.
class CffSubroutineUse {
public:
    explicit CffSubroutineUse(const CffFont& font);

    // Walks the glyph's charstring; a damaged charstring raises EFontError.
    void AddGlyph(int glyph);
    bool GlobalUsed(std::size_t index) const { return m_all || m_global.at(index); }
    bool LocalUsed(int fontDict, std::size_t index) const { return m_all || m_local.at(std::size_t(fontDict)).at(index); }

private:
    struct Walk;

    const CffFont& m_font;
    bool m_all = false;
    std::vector<bool> m_global;
    std::vector<std::vector<bool>> m_local;
};

}  // namespace platform
