#pragma once

#include "platform/gdiplus/Enums.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace platform::gdiplus {

// A character range: the first character (counted from 0) and the number of characters.
struct TCharacterRange {
    int First = 0;
    int Length = 0;
    bool operator==(const TCharacterRange&) const = default;
};

// How DrawString and MeasureString lay text out. A default format pads every line by 1/6 em on
// both sides and trims at characters; the typographic format has no padding and no trimming.
// A copy keeps the kind of the format it was made from.
class TGPStringFormat {
public:
    explicit TGPStringFormat(std::uint32_t formatFlags = 0);
    // Flags written as a plain number (0x5000, or 0, which would otherwise also name a null format).
    explicit TGPStringFormat(int formatFlags) : TGPStringFormat(std::uint32_t(formatFlags)) {}
    explicit TGPStringFormat(const TGPStringFormat* format);

    // Shared read-only instances; copy them to change anything.
    static const TGPStringFormat* GenericDefault();
    static const TGPStringFormat* GenericTypographic();

    TGPStringFormat* Clone() const { return new TGPStringFormat(this); }

    Status SetFormatFlags(std::uint32_t flags);
    std::uint32_t GetFormatFlags() const { return m_flags; }
    bool HasFlag(StringFormatFlags flag) const { return (m_flags & flag) != 0; }
    Status SetAlignment(StringAlignment alignment);
    StringAlignment GetAlignment() const { return m_alignment; }
    Status SetLineAlignment(StringAlignment alignment);
    StringAlignment GetLineAlignment() const { return m_lineAlignment; }
    Status SetTrimming(StringTrimming trimming);
    StringTrimming GetTrimming() const { return m_trimming; }
    Status SetMeasurableCharacterRanges(int count, const TCharacterRange* ranges);
    int GetMeasurableCharacterRangeCount() const { return int(m_ranges.size()); }
    const std::vector<TCharacterRange>& MeasurableRanges() const { return m_ranges; }

    bool IsTypographic() const { return m_typographic; }
    bool operator==(const TGPStringFormat&) const = default;

private:
    std::uint32_t m_flags;
    StringAlignment m_alignment = StringAlignmentNear;
    StringAlignment m_lineAlignment = StringAlignmentNear;
    StringTrimming m_trimming = StringTrimmingCharacter;
    std::vector<TCharacterRange> m_ranges;
    bool m_typographic = false;
};

}  // namespace platform::gdiplus
