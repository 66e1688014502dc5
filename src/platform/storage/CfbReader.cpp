#include "platform/storage/CfbReader.h"

#include "platform/storage/CfbFormat.h"
#include "platform/storage/ElementName.h"
#include "platform/storage/StorageError.h"
#include "platform/storage/StorageFailure.h"

#include <QUuid>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace platform {

using namespace cfb;

namespace {

[[noreturn]] void Damaged(const Reason& why)
{
    throw StorageError(StorageErrorKind::DocfileCorrupt, Reason(StorageFailure::Damaged, {}, why));
}


std::uint64_t CeilDiv(std::uint64_t value, std::uint64_t divisor)
{
    return (value + divisor - 1) / divisor;
}

// A sector-allocation table with the record of which sectors some chain already took.
// Every sector belongs to one chain at most, so a loop or two chains sharing sectors is found
// on the second visit, and all chains together cost no more steps than there are sectors.
class AllocationTable {
public:
    AllocationTable(std::vector<std::uint32_t> next, std::uint64_t sectorCount, QString kind)
        : FNext(std::move(next)), FUsed(sectorCount, false), FKind(std::move(kind))
    {
    }

    std::uint64_t SectorCount() const { return FUsed.size(); }

    void Claim(std::uint32_t sector, const QString& what)
    {
        if (sector >= FUsed.size())
            Damaged(Reason(StorageFailure::PointsOutside, {what, FKind, QString::number(sector)}));
        if (FUsed[sector])
            Damaged(Reason(StorageFailure::LoopsOrShares, {what, FKind, QString::number(sector)}));
        FUsed[sector] = true;
    }

    // The sectors of a chain. With a count, exactly that many are taken (the chain must be at
    // least that long); without one, the chain is followed to its end marker.
    std::vector<std::uint32_t> Chain(std::uint32_t start, const QString& what, std::int64_t count = -1)
    {
        std::vector<std::uint32_t> sectors;
        std::uint32_t sector = start;
        while (count < 0 || static_cast<std::int64_t>(sectors.size()) < count) {
            if (sector == EndOfChain && count < 0)
                break;
            if (sector == EndOfChain)
                Damaged(Reason(StorageFailure::EndsEarly, {what}));
            Claim(sector, what);
            if (sector >= FNext.size())
                Damaged(Reason(StorageFailure::NoAllocationEntry, {what, FKind, QString::number(sector)}));
            sectors.push_back(sector);
            sector = FNext[sector];
        }
        return sectors;
    }

private:
    std::vector<std::uint32_t> FNext;
    std::vector<bool> FUsed;
    QString FKind;
};

class Reader {
public:
    explicit Reader(const QByteArray& file) : FFile(file) {}

    std::shared_ptr<StorageNode> Read()
    {
        ReadHeader();
        ReadFat();
        ReadDirectory();
        ReadMiniStream();
        return BuildTree();
    }

private:
    struct Entry {
        QString name;
        std::uint8_t type = 0;
        std::uint32_t left = NoStream;
        std::uint32_t right = NoStream;
        std::uint32_t child = NoStream;
        QUuid clsid;
        std::uint32_t stateBits = 0;
        std::uint64_t createTime = 0;
        std::uint64_t modifyTime = 0;
        std::uint32_t start = EndOfChain;
        std::uint64_t size = 0;
    };

    // A header field; the header is copied once its size is known to be there.
    const char* At(int offset) const { return FHeader.data() + offset; }

    const char* SectorData(std::uint32_t sector) const
    {
        return FFile.constData() + (static_cast<std::uint64_t>(sector) + 1) * FSectorSize;
    }

    void ReadHeader()
    {
        if (!HasCompoundFileSignature(FFile))
            throw StorageError(StorageErrorKind::InvalidHeader, Reason(StorageFailure::NotCompoundFile));
        if (FFile.size() < HeaderSize)
            Damaged(Reason(StorageFailure::HeaderCut));
        std::memcpy(FHeader.data(), FFile.constData(), HeaderSize);
        const std::uint16_t major = Get16(At(OffMajorVersion));
        const std::uint16_t shift = Get16(At(OffSectorShift));
        if (!((major == 3 && shift == 9) || (major == 4 && shift == 12)))
            Damaged(Reason(StorageFailure::UnknownLayout, {QString::number(major), QString::number(shift)}));
        if (Get16(At(OffByteOrder)) != 0xFFFE)
            Damaged(Reason(StorageFailure::ByteOrder));
        if (Get16(At(OffMiniSectorShift)) != 6 || Get32(At(OffMiniStreamCutoff)) != MiniStreamCutoff)
            Damaged(Reason(StorageFailure::MiniStreamParameters));
        FVersion = major;
        FSectorSize = 1u << shift;
        if (static_cast<std::uint64_t>(FFile.size()) < FSectorSize)
            Damaged(Reason(StorageFailure::FirstSectorCut));
        // Every sector that is read lies whole inside the file, so a cut file is found as soon as
        // a structure reaches beyond what is left of it.
        FSectorCount = std::min<std::uint64_t>(static_cast<std::uint64_t>(FFile.size()) / FSectorSize - 1,
                                               MaxRegularSector + std::uint64_t{1});
    }

    void ReadFat()
    {
        const std::uint32_t fatSectorCount = Get32(At(OffFatSectors));
        if (fatSectorCount > FSectorCount)
            Damaged(Reason(StorageFailure::AllocationSectors, {QString::number(fatSectorCount)}));
        std::vector<std::uint32_t> fatSectors;
        fatSectors.reserve(fatSectorCount);
        for (int i = 0; i < HeaderDifatEntries && fatSectors.size() < fatSectorCount; ++i)
            fatSectors.push_back(Get32(At(OffDifat + 4 * i)));
        // The index sectors beyond the header's 109 entries form a chain of their own, checked
        // against the same record of used sectors as everything else.
        AllocationTable used({}, FSectorCount, Worded(StoragePart::Sector));
        std::vector<std::uint32_t> indexSectors;
        const std::uint32_t perIndexSector = FSectorSize / 4 - 1;
        std::uint32_t next = Get32(At(OffFirstDifatSector));
        while (fatSectors.size() < fatSectorCount) {
            used.Claim(next, Worded(StoragePart::AllocationIndex));
            indexSectors.push_back(next);
            const char* data = SectorData(next);
            for (std::uint32_t i = 0; i < perIndexSector && fatSectors.size() < fatSectorCount; ++i)
                fatSectors.push_back(Get32(data + 4 * i));
            next = Get32(data + 4 * perIndexSector);
        }
        std::vector<std::uint32_t> fat;
        fat.reserve(static_cast<std::size_t>(fatSectorCount) * (FSectorSize / 4));
        for (std::uint32_t sector : fatSectors) {
            used.Claim(sector, Worded(StoragePart::AllocationTable));
            const char* data = SectorData(sector);
            for (std::uint32_t i = 0; i < FSectorSize / 4; ++i)
                fat.push_back(Get32(data + 4 * i));
        }
        FFat = std::make_unique<AllocationTable>(std::move(fat), FSectorCount, Worded(StoragePart::Sector));
        for (const auto& sectors : {fatSectors, indexSectors}) {
            for (std::uint32_t sector : sectors)
                FFat->Claim(sector, Worded(StoragePart::AllocationTable));
        }
    }

    QByteArray ReadChainBytes(std::uint32_t start, std::uint64_t size, const QString& what)
    {
        if (size > static_cast<std::uint64_t>(FFile.size()))
            Damaged(Reason(StorageFailure::ClaimsTooMuch, {what, QString::number(size)}));
        const auto sectors = FFat->Chain(start, what, static_cast<std::int64_t>(CeilDiv(size, FSectorSize)));
        QByteArray bytes;
        bytes.reserve(static_cast<qsizetype>(size));
        std::uint64_t left = size;
        for (std::uint32_t sector : sectors) {
            const std::uint64_t take = std::min<std::uint64_t>(left, FSectorSize);
            bytes.append(SectorData(sector), static_cast<qsizetype>(take));
            left -= take;
        }
        return bytes;
    }

    void ReadDirectory()
    {
        const auto sectors = FFat->Chain(Get32(At(OffFirstDirectorySector)), Worded(StoragePart::Directory));
        const std::uint32_t perSector = FSectorSize / DirectoryEntrySize;
        FEntries.reserve(sectors.size() * perSector);
        for (std::uint32_t sector : sectors) {
            const char* data = SectorData(sector);
            for (std::uint32_t i = 0; i < perSector; ++i)
                FEntries.push_back(ParseEntry(data + i * DirectoryEntrySize));
        }
        if (FEntries.empty() || FEntries[0].type != static_cast<std::uint8_t>(ElementType::Root))
            Damaged(Reason(StorageFailure::NoRootEntry));
    }

    Entry ParseEntry(const char* data) const
    {
        Entry entry;
        entry.type = static_cast<std::uint8_t>(data[EntryType]);
        if (entry.type == 0)
            return entry;
        const std::uint16_t nameBytes = Get16(data + EntryNameLength);
        if (nameBytes >= 2 && nameBytes <= 64 && nameBytes % 2 == 0) {
            for (int i = 0; i < nameBytes / 2 - 1; ++i)
                entry.name += QChar(Get16(data + EntryName + 2 * i));
        }
        entry.left = Get32(data + EntryLeft);
        entry.right = Get32(data + EntryRight);
        entry.child = Get32(data + EntryChild);
        // The format keeps class identifiers with their first three fields little-endian.
        entry.clsid = QUuid(Get32(data + EntryClsid), Get16(data + EntryClsid + 4), Get16(data + EntryClsid + 6),
                            static_cast<uchar>(data[EntryClsid + 8]), static_cast<uchar>(data[EntryClsid + 9]),
                            static_cast<uchar>(data[EntryClsid + 10]), static_cast<uchar>(data[EntryClsid + 11]),
                            static_cast<uchar>(data[EntryClsid + 12]), static_cast<uchar>(data[EntryClsid + 13]),
                            static_cast<uchar>(data[EntryClsid + 14]), static_cast<uchar>(data[EntryClsid + 15]));
        entry.stateBits = Get32(data + EntryStateBits);
        entry.createTime = Get64(data + EntryCreateTime);
        entry.modifyTime = Get64(data + EntryModifyTime);
        entry.start = Get32(data + EntryStartSector);
        // Version 3 files may carry anything in the high half of the size; it is not part of it.
        entry.size = FVersion == 3 ? Get32(data + EntrySize) : Get64(data + EntrySize);
        return entry;
    }

    void ReadMiniStream()
    {
        const Entry& root = FEntries[0];
        FMiniStream = ReadChainBytes(root.start, root.size, Worded(StoragePart::MiniStream));
        std::vector<std::uint32_t> miniFat;
        const std::uint32_t firstMiniFat = Get32(At(OffFirstMiniFatSector));
        if (firstMiniFat != EndOfChain && firstMiniFat != FreeSector) {
            for (std::uint32_t sector : FFat->Chain(firstMiniFat, Worded(StoragePart::MiniAllocationTable))) {
                const char* data = SectorData(sector);
                for (std::uint32_t i = 0; i < FSectorSize / 4; ++i)
                    miniFat.push_back(Get32(data + 4 * i));
            }
        }
        const std::uint64_t miniSectors = CeilDiv(static_cast<std::uint64_t>(FMiniStream.size()), MiniSectorSize);
        FMiniFat = std::make_unique<AllocationTable>(std::move(miniFat), miniSectors, Worded(StoragePart::MiniSector));
    }

    QByteArray ReadMiniBytes(std::uint32_t start, std::uint64_t size, const QString& what)
    {
        const auto sectors = FMiniFat->Chain(start, what, static_cast<std::int64_t>(CeilDiv(size, MiniSectorSize)));
        QByteArray bytes;
        bytes.reserve(static_cast<qsizetype>(size));
        std::uint64_t left = size;
        for (std::uint32_t sector : sectors) {
            const std::uint64_t offset = static_cast<std::uint64_t>(sector) * MiniSectorSize;
            const std::uint64_t take = std::min<std::uint64_t>(left, MiniSectorSize);
            if (offset + take > static_cast<std::uint64_t>(FMiniStream.size()))
                Damaged(Reason(StorageFailure::BeyondMiniStream, {what}));
            bytes.append(FMiniStream.constData() + offset, static_cast<qsizetype>(take));
            left -= take;
        }
        return bytes;
    }

    std::shared_ptr<StorageNode> MakeNode(const Entry& entry, std::uint32_t index)
    {
        const QString what = Worded(StoragePart::Entry, {QString::number(index)});
        if (entry.type != static_cast<std::uint8_t>(ElementType::Storage) &&
            entry.type != static_cast<std::uint8_t>(ElementType::Stream))
            Damaged(Reason(StorageFailure::UnknownType, {what, QString::number(entry.type)}));
        // The names the writer refuses are refused here too, before they reach any caller that
        // might build a path from them.
        if (!IsValidElementName(entry.name))
            Damaged(Reason(StorageFailure::InvalidName, {what}));
        auto node = std::make_shared<StorageNode>();
        node->name = entry.name;
        node->type = static_cast<ElementType>(entry.type);
        node->clsid = entry.clsid;
        node->stateBits = entry.stateBits;
        node->createTime = entry.createTime;
        node->modifyTime = entry.modifyTime;
        if (node->type == ElementType::Stream) {
            const QString streamWhat = Worded(StoragePart::Stream, {entry.name});
            node->data = entry.size < MiniStreamCutoff ? ReadMiniBytes(entry.start, entry.size, streamWhat)
                                                       : ReadChainBytes(entry.start, entry.size, streamWhat);
        }
        return node;
    }

    // Walks every storage's tree of children without recursion; each entry may be reached once.
    std::shared_ptr<StorageNode> BuildTree()
    {
        auto root = std::make_shared<StorageNode>();
        const Entry& rootEntry = FEntries[0];
        root->name = rootEntry.name;
        root->type = ElementType::Root;
        root->clsid = rootEntry.clsid;
        root->stateBits = rootEntry.stateBits;
        root->createTime = rootEntry.createTime;
        root->modifyTime = rootEntry.modifyTime;

        struct Pending {
            std::shared_ptr<StorageNode> storage;
            std::uint32_t tree;
            int depth;
        };
        std::vector<bool> reached(FEntries.size(), false);
        reached[0] = true;
        std::vector<Pending> storages{{root, rootEntry.child, 0}};
        while (!storages.empty()) {
            Pending pending = std::move(storages.back());
            storages.pop_back();
            std::vector<std::uint32_t> siblings;
            if (pending.tree != NoStream)
                siblings.push_back(pending.tree);
            while (!siblings.empty()) {
                const std::uint32_t index = siblings.back();
                siblings.pop_back();
                if (index >= FEntries.size())
                    Damaged(Reason(StorageFailure::EntryOutside, {QString::number(index)}));
                if (reached[index])
                    Damaged(Reason(StorageFailure::EntryTwice, {QString::number(index)}));
                reached[index] = true;
                const Entry& entry = FEntries[index];
                auto node = MakeNode(entry, index);
                for (std::uint32_t sibling : {entry.left, entry.right}) {
                    if (sibling != NoStream)
                        siblings.push_back(sibling);
                }
                if (node->type == ElementType::Storage) {
                    if (pending.depth + 1 > MaxStorageDepth)
                        Damaged(Reason(StorageFailure::NestedTooDeep, {QString::number(MaxStorageDepth)}));
                    storages.push_back({node, entry.child, pending.depth + 1});
                }
                pending.storage->children.push_back(std::move(node));
            }
            SortChildren(*pending.storage);
        }
        return root;
    }

    static void SortChildren(StorageNode& storage)
    {
        auto& children = storage.children;
        std::sort(children.begin(), children.end(), [](const auto& a, const auto& b) {
            return CompareElementNames(a->name, b->name) < 0;
        });
        const auto same = std::adjacent_find(children.begin(), children.end(), [](const auto& a, const auto& b) {
            return CompareElementNames(a->name, b->name) == 0;
        });
        if (same != children.end())
            Damaged(Reason(StorageFailure::SameName, {(*same)->name}));
    }

    const QByteArray& FFile;
    std::array<char, HeaderSize> FHeader{};
    std::uint16_t FVersion = 3;
    std::uint32_t FSectorSize = 512;
    std::uint64_t FSectorCount = 0;
    std::unique_ptr<AllocationTable> FFat;
    std::unique_ptr<AllocationTable> FMiniFat;
    std::vector<Entry> FEntries;
    QByteArray FMiniStream;
};

}  // namespace

bool HasCompoundFileSignature(const QByteArray& bytes)
{
    return bytes.size() >= static_cast<qsizetype>(sizeof Signature) &&
           std::memcmp(bytes.constData(), Signature, sizeof Signature) == 0;
}

std::shared_ptr<StorageNode> ReadCompoundFile(const QByteArray& bytes)
{
    return Reader(bytes).Read();
}

}  // namespace platform
