#include "platform/emf/EmfPlus.h"

#include "platform/emf/ByteCursor.h"

namespace platform::emf {

namespace {

// MS-EMFPLUS 2.3.3.3: the comment identifier "EMF+", then records of a 16-bit type and 16-bit
// flags; the header record's first flag says the metafile is dual.
constexpr std::uint32_t kEmfPlusIdentifier = 0x2B464D45;
constexpr std::uint16_t kEmfPlusHeaderType = 0x4001;
constexpr std::uint16_t kDualFlag = 0x0001;

}  // namespace

EmfPlusContent EmfPlusContentOf(const CommentRecord& comment)
{
    ByteCursor cursor(comment.data, QStringLiteral("comment"));
    if (cursor.Remaining() < 4 || cursor.U32() != kEmfPlusIdentifier)
        return EmfPlusContent::None;
    if (cursor.Remaining() < 4 || cursor.U16() != kEmfPlusHeaderType)
        return EmfPlusContent::Records;
    return cursor.U16() & kDualFlag ? EmfPlusContent::DualHeader : EmfPlusContent::OnlyHeader;
}

}  // namespace platform::emf
