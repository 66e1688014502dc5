#pragma once

#include <QByteArray>

#include <cstdint>

// Layout facts of the compound file binary format (sector markers, header offsets, entry layout)
// and little-endian access to its fields.
namespace platform::cfb {

constexpr std::uint32_t MaxRegularSector = 0xFFFFFFFA;
constexpr std::uint32_t DifatSector = 0xFFFFFFFC;
constexpr std::uint32_t FatSector = 0xFFFFFFFD;
constexpr std::uint32_t EndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t FreeSector = 0xFFFFFFFF;
constexpr std::uint32_t NoStream = 0xFFFFFFFF;

constexpr unsigned char Signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr int HeaderSize = 512;
constexpr int HeaderDifatEntries = 109;
constexpr int DirectoryEntrySize = 128;
constexpr int MiniSectorSize = 64;
constexpr std::uint32_t MiniStreamCutoff = 4096;

// Header field offsets.
constexpr int OffMinorVersion = 0x18;
constexpr int OffMajorVersion = 0x1A;
constexpr int OffByteOrder = 0x1C;
constexpr int OffSectorShift = 0x1E;
constexpr int OffMiniSectorShift = 0x20;
constexpr int OffDirectorySectors = 0x28;
constexpr int OffFatSectors = 0x2C;
constexpr int OffFirstDirectorySector = 0x30;
constexpr int OffMiniStreamCutoff = 0x38;
constexpr int OffFirstMiniFatSector = 0x3C;
constexpr int OffMiniFatSectors = 0x40;
constexpr int OffFirstDifatSector = 0x44;
constexpr int OffDifatSectors = 0x48;
constexpr int OffDifat = 0x4C;

// Directory entry field offsets.
constexpr int EntryName = 0x00;
constexpr int EntryNameLength = 0x40;
constexpr int EntryType = 0x42;
constexpr int EntryColor = 0x43;
constexpr int EntryLeft = 0x44;
constexpr int EntryRight = 0x48;
constexpr int EntryChild = 0x4C;
constexpr int EntryClsid = 0x50;
constexpr int EntryStateBits = 0x60;
constexpr int EntryCreateTime = 0x64;
constexpr int EntryModifyTime = 0x6C;
constexpr int EntryStartSector = 0x74;
constexpr int EntrySize = 0x78;

constexpr std::uint8_t ColorRed = 0;
constexpr std::uint8_t ColorBlack = 1;

inline std::uint16_t Get16(const char* p)
{
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

inline std::uint32_t Get32(const char* p)
{
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
           (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

inline std::uint64_t Get64(const char* p)
{
    return static_cast<std::uint64_t>(Get32(p)) | (static_cast<std::uint64_t>(Get32(p + 4)) << 32);
}

inline void Put16(char* p, std::uint16_t v)
{
    p[0] = static_cast<char>(v & 0xFF);
    p[1] = static_cast<char>(v >> 8);
}

inline void Put32(char* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline void Put64(char* p, std::uint64_t v)
{
    Put32(p, static_cast<std::uint32_t>(v & 0xFFFFFFFF));
    Put32(p + 4, static_cast<std::uint32_t>(v >> 32));
}

}  // namespace platform::cfb
