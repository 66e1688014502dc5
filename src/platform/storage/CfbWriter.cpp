#include "platform/storage/CfbWriter.h"

#include "platform/storage/CfbFormat.h"

#include <cstring>
#include <vector>

namespace platform {

using namespace cfb;

namespace {

constexpr std::uint32_t SectorSize = 512;
constexpr std::uint32_t EntriesPerSector = SectorSize / 4;
constexpr std::uint32_t EntriesPerIndexSector = EntriesPerSector - 1;
constexpr std::uint32_t DirectoryEntriesPerSector = SectorSize / DirectoryEntrySize;

std::uint32_t CeilDiv(std::uint64_t value, std::uint64_t divisor)
{
    return static_cast<std::uint32_t>((value + divisor - 1) / divisor);
}

struct OutEntry {
    const StorageNode* node = nullptr;
    std::uint32_t left = NoStream;
    std::uint32_t right = NoStream;
    std::uint32_t child = NoStream;
    std::uint8_t color = ColorBlack;
    std::uint32_t start = EndOfChain;
    std::uint64_t size = 0;
};

class Writer {
public:
    explicit Writer(const StorageNode& root) { Flatten(root); }

    QByteArray Write()
    {
        PlaceMiniStreams();
        PlanSectors();
        QByteArray file(static_cast<qsizetype>(SectorSize) * (1 + FTotalSectors), '\0');
        WriteHeader(file.data());
        WriteAllocation(file);
        WriteDirectory(file);
        WriteMiniAllocation(file);
        WriteStreamSectors(file, FMiniStreamStart, FMiniStream);
        for (const OutEntry& entry : FEntries) {
            if (entry.node->type == ElementType::Stream && entry.size >= MiniStreamCutoff)
                WriteStreamSectors(file, entry.start, entry.node->data);
        }
        return file;
    }

private:
    // Entries in breadth-first order; the children of one storage get consecutive indices in name
    // order, so a balanced tree over an index range is a search tree in the format's order.
    void Flatten(const StorageNode& root)
    {
        FEntries.push_back({&root});
        for (std::size_t i = 0; i < FEntries.size(); ++i) {
            const StorageNode* storage = FEntries[i].node;
            if (!storage->IsStorage() || storage->children.empty())
                continue;
            const auto first = static_cast<std::uint32_t>(FEntries.size());
            for (const auto& child : storage->children)
                FEntries.push_back({child.get()});
            const auto count = static_cast<std::uint32_t>(storage->children.size());
            FEntries[i].child = BuildTree(first, first + count, 0, TreeDepth(count));
        }
    }

    static int TreeDepth(std::uint32_t count)
    {
        int depth = -1;
        for (std::uint32_t n = count; n > 0; n /= 2)
            ++depth;
        return depth;
    }

    // A tree split at the middle has all its empty links at depth d or d + 1; colouring the
    // nodes of the deepest level red (when it is below the root) gives every path the same
    // number of black nodes and no red node a red parent.
    std::uint32_t BuildTree(std::uint32_t begin, std::uint32_t end, int depth, int deepest)
    {
        if (begin >= end)
            return NoStream;
        const std::uint32_t middle = begin + (end - begin) / 2;
        OutEntry& entry = FEntries[middle];
        entry.color = depth == deepest && depth > 0 ? ColorRed : ColorBlack;
        const std::uint32_t left = BuildTree(begin, middle, depth + 1, deepest);
        const std::uint32_t right = BuildTree(middle + 1, end, depth + 1, deepest);
        FEntries[middle].left = left;
        FEntries[middle].right = right;
        return middle;
    }

    void PlaceMiniStreams()
    {
        for (OutEntry& entry : FEntries) {
            if (entry.node->type != ElementType::Stream)
                continue;
            entry.size = static_cast<std::uint64_t>(entry.node->data.size());
            if (entry.size == 0 || entry.size >= MiniStreamCutoff)
                continue;
            const std::uint32_t sectors = CeilDiv(entry.size, MiniSectorSize);
            entry.start = static_cast<std::uint32_t>(FMiniFat.size());
            for (std::uint32_t i = 0; i < sectors; ++i)
                FMiniFat.push_back(i + 1 < sectors ? entry.start + i + 1 : EndOfChain);
            FMiniStream.append(entry.node->data);
            FMiniStream.append(QByteArray(static_cast<qsizetype>(sectors) * MiniSectorSize - entry.node->data.size(), '\0'));
        }
    }

    std::uint32_t Allocate(std::uint32_t sectors)
    {
        const std::uint32_t start = FNextSector;
        FNextSector += sectors;
        return sectors == 0 ? EndOfChain : start;
    }

    void PlanSectors()
    {
        const std::uint32_t directorySectors = CeilDiv(FEntries.size(), DirectoryEntriesPerSector);
        const std::uint32_t miniFatSectors = CeilDiv(FMiniFat.size(), EntriesPerSector);
        const std::uint32_t miniStreamSectors = CeilDiv(static_cast<std::uint64_t>(FMiniStream.size()), SectorSize);
        std::uint64_t content = std::uint64_t{directorySectors} + miniFatSectors + miniStreamSectors;
        for (const OutEntry& entry : FEntries) {
            if (entry.node->type == ElementType::Stream && entry.size >= MiniStreamCutoff)
                content += CeilDiv(entry.size, SectorSize);
        }
        // The table must also describe its own sectors and those of its index.
        std::uint32_t fat = 0;
        std::uint32_t index = 0;
        for (;;) {
            const std::uint32_t neededFat = CeilDiv(content + fat + index, EntriesPerSector);
            const std::uint32_t neededIndex =
                neededFat > HeaderDifatEntries ? CeilDiv(neededFat - HeaderDifatEntries, EntriesPerIndexSector) : 0;
            if (neededFat == fat && neededIndex == index)
                break;
            fat = neededFat;
            index = neededIndex;
        }
        FFatSectors = fat;
        FIndexSectors = index;
        Allocate(fat);
        FIndexStart = Allocate(index);
        FDirectoryStart = Allocate(directorySectors);
        FDirectorySectors = directorySectors;
        FMiniFatStart = Allocate(miniFatSectors);
        FMiniFatSectors = miniFatSectors;
        FMiniStreamStart = Allocate(miniStreamSectors);
        FEntries[0].start = FMiniStreamStart;
        FEntries[0].size = static_cast<std::uint64_t>(FMiniStream.size());
        for (OutEntry& entry : FEntries) {
            if (entry.node->type == ElementType::Stream && entry.size >= MiniStreamCutoff)
                entry.start = Allocate(CeilDiv(entry.size, SectorSize));
        }
        FTotalSectors = FNextSector;
    }

    char* Sector(QByteArray& file, std::uint32_t sector) const
    {
        return file.data() + (static_cast<qsizetype>(sector) + 1) * SectorSize;
    }

    void WriteHeader(char* header) const
    {
        std::memcpy(header, Signature, sizeof Signature);
        Put16(header + OffMinorVersion, 0x003E);
        Put16(header + OffMajorVersion, 3);
        Put16(header + OffByteOrder, 0xFFFE);
        Put16(header + OffSectorShift, 9);
        Put16(header + OffMiniSectorShift, 6);
        Put32(header + OffFatSectors, FFatSectors);
        Put32(header + OffFirstDirectorySector, FDirectoryStart);
        Put32(header + OffMiniStreamCutoff, MiniStreamCutoff);
        Put32(header + OffFirstMiniFatSector, FMiniFatStart);
        Put32(header + OffMiniFatSectors, FMiniFatSectors);
        Put32(header + OffFirstDifatSector, FIndexStart);
        Put32(header + OffDifatSectors, FIndexSectors);
        for (std::uint32_t i = 0; i < HeaderDifatEntries; ++i)
            Put32(header + OffDifat + 4 * i, i < FFatSectors ? i : FreeSector);
    }

    void WriteAllocation(QByteArray& file) const
    {
        std::vector<std::uint32_t> fat(static_cast<std::size_t>(FFatSectors) * EntriesPerSector, FreeSector);
        for (std::uint32_t i = 0; i < FFatSectors; ++i)
            fat[i] = FatSector;
        for (std::uint32_t i = 0; i < FIndexSectors; ++i)
            fat[FIndexStart + i] = DifatSector;
        const auto chain = [&fat](std::uint32_t start, std::uint32_t sectors) {
            for (std::uint32_t i = 0; i < sectors; ++i)
                fat[start + i] = i + 1 < sectors ? start + i + 1 : EndOfChain;
        };
        chain(FDirectoryStart, FDirectorySectors);
        chain(FMiniFatStart, FMiniFatSectors);
        chain(FMiniStreamStart, CeilDiv(static_cast<std::uint64_t>(FMiniStream.size()), SectorSize));
        for (const OutEntry& entry : FEntries) {
            if (entry.node->type == ElementType::Stream && entry.size >= MiniStreamCutoff)
                chain(entry.start, CeilDiv(entry.size, SectorSize));
        }
        for (std::size_t i = 0; i < fat.size(); ++i)
            Put32(Sector(file, static_cast<std::uint32_t>(i / EntriesPerSector)) + 4 * (i % EntriesPerSector), fat[i]);

        // The index sectors continue the header's list of allocation sectors.
        for (std::uint32_t s = 0; s < FIndexSectors; ++s) {
            char* data = Sector(file, FIndexStart + s);
            for (std::uint32_t i = 0; i < EntriesPerIndexSector; ++i) {
                const std::uint64_t fatSector = HeaderDifatEntries + std::uint64_t{s} * EntriesPerIndexSector + i;
                Put32(data + 4 * i, fatSector < FFatSectors ? static_cast<std::uint32_t>(fatSector) : FreeSector);
            }
            Put32(data + 4 * EntriesPerIndexSector, s + 1 < FIndexSectors ? FIndexStart + s + 1 : EndOfChain);
        }
    }

    void WriteDirectory(QByteArray& file) const
    {
        const std::uint32_t slots = FDirectorySectors * DirectoryEntriesPerSector;
        for (std::uint32_t i = 0; i < slots; ++i) {
            char* data = Sector(file, FDirectoryStart + i / DirectoryEntriesPerSector) +
                         (i % DirectoryEntriesPerSector) * DirectoryEntrySize;
            if (i < FEntries.size())
                WriteEntry(data, FEntries[i]);
            else
                WriteUnusedEntry(data);
        }
    }

    static void WriteUnusedEntry(char* data)
    {
        Put32(data + EntryLeft, NoStream);
        Put32(data + EntryRight, NoStream);
        Put32(data + EntryChild, NoStream);
    }

    static void WriteEntry(char* data, const OutEntry& entry)
    {
        const StorageNode& node = *entry.node;
        const QString& name = node.name;
        for (qsizetype i = 0; i < name.size(); ++i)
            Put16(data + EntryName + 2 * i, name.at(i).unicode());
        Put16(data + EntryNameLength, static_cast<std::uint16_t>((name.size() + 1) * 2));
        data[EntryType] = static_cast<char>(node.type);
        data[EntryColor] = static_cast<char>(entry.color);
        Put32(data + EntryLeft, entry.left);
        Put32(data + EntryRight, entry.right);
        Put32(data + EntryChild, entry.child);
        if (node.IsStorage()) {
            const QUuid& id = node.clsid;
            Put32(data + EntryClsid, id.data1);
            Put16(data + EntryClsid + 4, id.data2);
            Put16(data + EntryClsid + 6, id.data3);
            std::memcpy(data + EntryClsid + 8, id.data4, 8);
            Put32(data + EntryStateBits, node.stateBits);
            // The root's creation time stays unrecorded, as the format asks.
            Put64(data + EntryCreateTime, node.type == ElementType::Root ? 0 : node.createTime);
            Put64(data + EntryModifyTime, node.modifyTime);
        }
        const bool holdsData = node.type == ElementType::Stream || node.type == ElementType::Root;
        Put32(data + EntryStartSector, holdsData ? entry.start : 0);
        Put64(data + EntrySize, holdsData ? entry.size : 0);
    }

    void WriteMiniAllocation(QByteArray& file) const
    {
        for (std::uint32_t i = 0; i < FMiniFatSectors * EntriesPerSector; ++i) {
            const std::uint32_t value = i < FMiniFat.size() ? FMiniFat[i] : FreeSector;
            Put32(Sector(file, FMiniFatStart + i / EntriesPerSector) + 4 * (i % EntriesPerSector), value);
        }
    }

    void WriteStreamSectors(QByteArray& file, std::uint32_t start, const QByteArray& data) const
    {
        if (data.isEmpty())
            return;
        // Consecutive sectors of one chain are consecutive in the file.
        std::memcpy(Sector(file, start), data.constData(), static_cast<std::size_t>(data.size()));
    }

    std::vector<OutEntry> FEntries;
    std::vector<std::uint32_t> FMiniFat;
    QByteArray FMiniStream;
    std::uint32_t FNextSector = 0;
    std::uint32_t FTotalSectors = 0;
    std::uint32_t FFatSectors = 0;
    std::uint32_t FIndexSectors = 0;
    std::uint32_t FIndexStart = EndOfChain;
    std::uint32_t FDirectoryStart = EndOfChain;
    std::uint32_t FDirectorySectors = 0;
    std::uint32_t FMiniFatStart = EndOfChain;
    std::uint32_t FMiniFatSectors = 0;
    std::uint32_t FMiniStreamStart = EndOfChain;
};

}  // namespace

QByteArray WriteCompoundFile(const StorageNode& root)
{
    return Writer(root).Write();
}

}  // namespace platform
