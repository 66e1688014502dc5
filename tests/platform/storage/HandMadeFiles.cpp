#include "HandMadeFiles.h"

#include "CfbListing.h"
#include "platform/storage/CfbFormat.h"

#include <cstring>

namespace platform::testing {

using namespace cfb;

namespace {

constexpr int Sector = 4096;

char* SectorAt(QByteArray& file, int sector)
{
    return file.data() + (sector + 1) * Sector;
}

void Entry(char* data, const char16_t* name, std::uint8_t type, std::uint8_t color, std::uint32_t left,
           std::uint32_t right, std::uint32_t child, std::uint32_t start, std::uint64_t size)
{
    int length = 0;
    for (; name[length] != 0; ++length)
        Put16(data + 2 * length, name[length]);
    Put16(data + EntryNameLength, static_cast<std::uint16_t>((length + 1) * 2));
    data[EntryType] = static_cast<char>(type);
    data[EntryColor] = static_cast<char>(color);
    Put32(data + EntryLeft, left);
    Put32(data + EntryRight, right);
    Put32(data + EntryChild, child);
    Put32(data + EntryStartSector, start);
    Put64(data + EntrySize, size);
}

}  // namespace

QByteArray HandMadeLarge() { return Pattern(5000, 401); }
QByteArray HandMadeSmall() { return Pattern(10, 402); }
QByteArray HandMadeInner() { return Pattern(20, 403); }

QByteArray HandMadeVersion4File()
{
    // Sectors: 0 allocation table, 1 directory, 2 mini allocation table, 3 mini stream, 4-5 Large.
    QByteArray file(7 * Sector, '\0');
    char* header = file.data();
    std::memcpy(header, Signature, sizeof Signature);
    Put16(header + OffMinorVersion, 0x003E);
    Put16(header + OffMajorVersion, 4);
    Put16(header + OffByteOrder, 0xFFFE);
    Put16(header + OffSectorShift, 12);
    Put16(header + OffMiniSectorShift, 6);
    Put32(header + OffDirectorySectors, 1);
    Put32(header + OffFatSectors, 1);
    Put32(header + OffFirstDirectorySector, 1);
    Put32(header + OffMiniStreamCutoff, 4096);
    Put32(header + OffFirstMiniFatSector, 2);
    Put32(header + OffMiniFatSectors, 1);
    Put32(header + OffFirstDifatSector, EndOfChain);
    Put32(header + OffDifat, 0);
    for (int i = 1; i < HeaderDifatEntries; ++i)
        Put32(header + OffDifat + 4 * i, FreeSector);

    char* fat = SectorAt(file, 0);
    for (int i = 0; i < Sector / 4; ++i)
        Put32(fat + 4 * i, FreeSector);
    Put32(fat + 0, FatSector);
    Put32(fat + 4, EndOfChain);   // directory
    Put32(fat + 8, EndOfChain);   // mini allocation table
    Put32(fat + 12, EndOfChain);  // mini stream
    Put32(fat + 16, 5);           // Large, first half
    Put32(fat + 20, EndOfChain);  // Large, second half

    char* directory = SectorAt(file, 1);
    for (int i = 0; i < Sector / DirectoryEntrySize; ++i) {
        Put32(directory + i * DirectoryEntrySize + EntryLeft, NoStream);
        Put32(directory + i * DirectoryEntrySize + EntryRight, NoStream);
        Put32(directory + i * DirectoryEntrySize + EntryChild, NoStream);
    }
    Entry(directory + 0 * DirectoryEntrySize, u"Root Entry", 5, ColorBlack, NoStream, NoStream, 2, 3, 3 * 64);
    Entry(directory + 1 * DirectoryEntrySize, u"Large", 2, ColorRed, NoStream, NoStream, NoStream, 4, 5000);
    Entry(directory + 2 * DirectoryEntrySize, u"Small", 2, ColorBlack, 1, 3, NoStream, 0, 10);
    Entry(directory + 3 * DirectoryEntrySize, u"Store", 1, ColorRed, NoStream, NoStream, 4, 0, 0);
    Entry(directory + 4 * DirectoryEntrySize, u"Inner", 2, ColorBlack, NoStream, NoStream, NoStream, 1, 20);

    char* miniFat = SectorAt(file, 2);
    for (int i = 0; i < Sector / 4; ++i)
        Put32(miniFat + 4 * i, FreeSector);
    Put32(miniFat + 0, EndOfChain);  // Small: mini sector 0
    Put32(miniFat + 4, EndOfChain);  // Inner: mini sector 1 (20 bytes)
    Put32(miniFat + 8, EndOfChain);  // unused third mini sector, kept as a one-sector chain

    char* miniStream = SectorAt(file, 3);
    std::memcpy(miniStream, HandMadeSmall().constData(), 10);
    std::memcpy(miniStream + 64, HandMadeInner().constData(), 20);
    std::memcpy(SectorAt(file, 4), HandMadeLarge().constData(), 5000);
    return file;
}

}  // namespace platform::testing
