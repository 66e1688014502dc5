#include "platform/emf/EmfPlus.h"

#include <QtEndian>

namespace platform::emf {

namespace {

// MS-EMFPLUS 2.3.3.3: the comment identifier "EMF+", then records of a 16-bit type and 16-bit
// flags; the header record's first flag says the metafile is dual.
constexpr std::uint32_t kEmfPlusIdentifier = 0x2B464D45;
constexpr std::uint16_t kEmfPlusHeaderType = 0x4001;
constexpr std::uint16_t kDualFlag = 0x0001;

}  // namespace

EmfPlusContent emfPlusContent(const CommentRecord& comment)
{
    const QByteArray& data = comment.data;
    if (data.size() < 4 || qFromLittleEndian<quint32>(data.constData()) != kEmfPlusIdentifier)
        return EmfPlusContent::None;
    if (data.size() < 8 || qFromLittleEndian<quint16>(data.constData() + 4) != kEmfPlusHeaderType)
        return EmfPlusContent::Records;
    return qFromLittleEndian<quint16>(data.constData() + 6) & kDualFlag ? EmfPlusContent::DualHeader
                                                                        : EmfPlusContent::OnlyHeader;
}

}  // namespace platform::emf
