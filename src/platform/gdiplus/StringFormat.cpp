#include "platform/gdiplus/StringFormat.h"

namespace platform::gdiplus {

TGPStringFormat::TGPStringFormat(std::uint32_t formatFlags) : m_flags(formatFlags) {}

TGPStringFormat::TGPStringFormat(const TGPStringFormat* format) : TGPStringFormat(std::uint32_t(0))
{
    if (format)
        *this = *format;
}

const TGPStringFormat* TGPStringFormat::GenericDefault()
{
    static const TGPStringFormat format;
    return &format;
}

const TGPStringFormat* TGPStringFormat::GenericTypographic()
{
    static const TGPStringFormat format = [] {
        TGPStringFormat typographic(StringFormatFlagsNoClip | StringFormatFlagsLineLimit |
                                    StringFormatFlagsNoFitBlackBox);
        typographic.m_trimming = StringTrimmingNone;
        typographic.m_typographic = true;
        return typographic;
    }();
    return &format;
}

Status TGPStringFormat::SetFormatFlags(std::uint32_t flags)
{
    m_flags = flags;
    return Ok;
}

Status TGPStringFormat::SetAlignment(StringAlignment alignment)
{
    if (alignment < StringAlignmentNear || alignment > StringAlignmentFar)
        return InvalidParameter;
    m_alignment = alignment;
    return Ok;
}

Status TGPStringFormat::SetLineAlignment(StringAlignment alignment)
{
    if (alignment < StringAlignmentNear || alignment > StringAlignmentFar)
        return InvalidParameter;
    m_lineAlignment = alignment;
    return Ok;
}

Status TGPStringFormat::SetTrimming(StringTrimming trimming)
{
    if (trimming < StringTrimmingNone || trimming > StringTrimmingEllipsisPath)
        return InvalidParameter;
    m_trimming = trimming;
    return Ok;
}

Status TGPStringFormat::SetMeasurableCharacterRanges(int count, const TCharacterRange* ranges)
{
    if (count < 0 || (count > 0 && !ranges))
        return InvalidParameter;
    m_ranges.assign(ranges, ranges + count);
    return Ok;
}

}  // namespace platform::gdiplus
