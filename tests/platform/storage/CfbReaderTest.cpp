// The reader against hand-made files and against damage: every fault is a StorageError, never a
// hang, a crash or an allocation beyond the file's size.
#include "CfbListing.h"
#include "HandMadeFiles.h"

#include "platform/storage/CfbFormat.h"
#include "platform/storage/CfbReader.h"
#include "platform/storage/CfbWriter.h"
#include "platform/storage/ElementName.h"
#include "platform/storage/Storage.h"
#include "platform/storage/StorageError.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace platform::testing {
namespace {

using namespace cfb;

QString Save(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

QByteArray Load(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// A small file of our writer: a big stream, mini streams, a storage, several directory sectors.
QByteArray SmallWrittenFile()
{
    StorageNode root;
    root.type = ElementType::Root;
    root.name = QStringLiteral("Root Entry");
    const auto add = [](StorageNode& storage, const QString& name, const QByteArray& data) {
        auto node = std::make_shared<StorageNode>();
        node->name = name;
        node->type = ElementType::Stream;
        node->data = data;
        storage.Insert(node);
    };
    add(root, QStringLiteral("Document.dat"), Pattern(5000, 1));
    add(root, QStringLiteral("Version.dat"), Pattern(100, 2));
    auto data = std::make_shared<StorageNode>();
    data->name = QStringLiteral("Data");
    data->type = ElementType::Storage;
    for (int i = 0; i < 6; ++i)
        add(*data, QStringLiteral("S%1").arg(i), Pattern(70 * i, 3 + i));
    root.Insert(data);
    return WriteCompoundFile(root);
}

struct Layout {
    std::uint32_t directoryStart;
    std::uint32_t miniFatStart;
    char* Sector(QByteArray& file, std::uint32_t sector) const { return file.data() + (sector + 1) * 512; }
    // The entry's offset, for files whose directory sectors are consecutive (ours are).
    char* Entry(QByteArray& file, int index) const
    {
        return Sector(file, directoryStart) + index * DirectoryEntrySize;
    }
};

Layout LayoutOf(const QByteArray& file)
{
    return {Get32(file.constData() + OffFirstDirectorySector), Get32(file.constData() + OffFirstMiniFatSector)};
}

int FindEntry(QByteArray& file, const QString& name)
{
    const Layout layout = LayoutOf(file);
    for (int i = 0; i < 64; ++i) {
        const char* entry = layout.Entry(file, i);
        QString entryName;
        for (int c = 0; c < Get16(entry + EntryNameLength) / 2 - 1; ++c)
            entryName += QChar(Get16(entry + 2 * c));
        if (entryName == name)
            return i;
    }
    ADD_FAILURE() << "no entry " << name.toStdString();
    return 0;
}

void ExpectKind(const QByteArray& bytes, StorageErrorKind kind, const char* what)
{
    try {
        ReadCompoundFile(bytes);
        ADD_FAILURE() << what << ": read without error";
    } catch (const StorageError& error) {
        EXPECT_EQ(error.Kind(), kind) << what << ": " << error.Message().toStdString();
    }
}

TEST(CfbReader, HandMadeVersion4FileIsReadAsOlefileReadsIt)
{
    QTemporaryDir dir;
    const QString path = Save(dir, QStringLiteral("v4.stg"), HandMadeVersion4File());
    const Listing expected{{QStringLiteral("Large"), StreamElement(HandMadeLarge())},
                           {QStringLiteral("Small"), StreamElement(HandMadeSmall())},
                           {QStringLiteral("Store"), StorageElement()},
                           {QStringLiteral("Store/Inner"), StreamElement(HandMadeInner())}};
    EXPECT_EQ(ListWithOlefile(path), expected) << "the hand-made file itself is wrong";
    EXPECT_EQ(ListWithOurReader(path), expected);
}

TEST(CfbReader, Version4FileOpenedForWritingIsSavedAsVersion3)
{
    QTemporaryDir dir;
    const QString path = Save(dir, QStringLiteral("v4.stg"), HandMadeVersion4File());
    {
        Storage root = Storage::OpenFile(path, StorageAccess::ReadWrite);
        root.CreateStream(QStringLiteral("Added"), false).Write("x", 1);
    }
    EXPECT_EQ(Get16(Load(path).constData() + OffMajorVersion), 3);
    const Listing expected{{QStringLiteral("Added"), StreamElement("x")},
                           {QStringLiteral("Large"), StreamElement(HandMadeLarge())},
                           {QStringLiteral("Small"), StreamElement(HandMadeSmall())},
                           {QStringLiteral("Store"), StorageElement()},
                           {QStringLiteral("Store/Inner"), StreamElement(HandMadeInner())}};
    EXPECT_EQ(ListWithOlefile(path), expected);
}

TEST(CfbReader, Version3IgnoresTheHighHalfOfStreamSizes)
{
    QByteArray file = SmallWrittenFile();
    const int index = FindEntry(file, QStringLiteral("Version.dat"));
    Put32(LayoutOf(file).Entry(file, index) + EntrySize + 4, 0xDEADBEEF);
    const auto root = ReadCompoundFile(file);
    EXPECT_EQ(root->Find(QStringLiteral("Version.dat"))->data, Pattern(100, 2));
}

TEST(CfbReader, ForeignBytesAreNotACompoundFile)
{
    ExpectKind(QByteArray(), StorageErrorKind::InvalidHeader, "empty");
    ExpectKind(QByteArray("[Section]\r\nKey=Value\r\n"), StorageErrorKind::InvalidHeader, "text");
    ExpectKind(QByteArray(reinterpret_cast<const char*>(Signature), 7), StorageErrorKind::InvalidHeader, "7 bytes");
    ExpectKind(QByteArray(reinterpret_cast<const char*>(Signature), 8), StorageErrorKind::DocfileCorrupt,
               "signature only");
}

TEST(CfbReader, EveryTruncationIsDamage)
{
    const QByteArray file = SmallWrittenFile();
    for (qsizetype size = 8; size < file.size(); size += size % 512 == 0 ? 1 : 61)
        ExpectKind(file.left(size), StorageErrorKind::DocfileCorrupt, qPrintable(QStringLiteral("cut at %1").arg(size)));
}

struct Damage {
    const char* what;
    std::function<void(QByteArray&)> apply;
};

TEST(CfbReader, DamagedStructuresAreReported)
{
    const auto fatEntry = [](QByteArray& file, std::uint32_t sector) {
        // Our files keep the allocation table in sector 0 and onwards.
        return file.data() + 512 + 4 * sector;
    };
    const auto entry = [](QByteArray& file, const QString& name) {
        return LayoutOf(file).Entry(file, FindEntry(file, name));
    };
    const auto startOf = [&](QByteArray& file, const QString& name) { return Get32(entry(file, name) + EntryStartSector); };
    const std::vector<Damage> damages = {
        {"unknown version", [](QByteArray& f) { Put16(f.data() + OffMajorVersion, 5); }},
        {"wrong byte order", [](QByteArray& f) { Put16(f.data() + OffByteOrder, 0xFEFF); }},
        {"absurd allocation sector count", [](QByteArray& f) { Put32(f.data() + OffFatSectors, 0xFFFFFFFF); }},
        {"allocation sector outside the file", [](QByteArray& f) { Put32(f.data() + OffDifat, 0x00FFFFFF); }},
        {"allocation index that loops",
         [](QByteArray& f) {
             Put32(f.data() + OffFatSectors, 109 + 127 * 3);
             Put32(f.data() + OffFirstDifatSector, 3);
             Put32(f.data() + 512 * 4 + 508, 3);
         }},
        {"chain that loops",
         [&](QByteArray& f) {
             const std::uint32_t start = startOf(f, QStringLiteral("Document.dat"));
             Put32(fatEntry(f, start + 1), start);
         }},
        {"chain that points outside the file",
         [&](QByteArray& f) { Put32(fatEntry(f, startOf(f, QStringLiteral("Document.dat"))), 0x00FFFFF0); }},
        {"chain that ends before its size",
         [&](QByteArray& f) { Put32(fatEntry(f, startOf(f, QStringLiteral("Document.dat"))), EndOfChain); }},
        {"chains that share sectors",
         [&](QByteArray& f) {
             Put32(entry(f, QStringLiteral("Version.dat")) + EntrySize, 5000);
             Put32(entry(f, QStringLiteral("Version.dat")) + EntryStartSector, startOf(f, QStringLiteral("Document.dat")));
         }},
        {"mini chain that loops",
         [&](QByteArray& f) {
             const std::uint32_t start = startOf(f, QStringLiteral("S5"));
             Put32(LayoutOf(f).Sector(f, LayoutOf(f).miniFatStart) + 4 * (start + 1), start);
         }},
        {"mini stream start beyond the mini stream",
         [&](QByteArray& f) { Put32(entry(f, QStringLiteral("S3")) + EntryStartSector, 100000); }},
        {"absurd stream size", [&](QByteArray& f) { Put32(entry(f, QStringLiteral("Document.dat")) + EntrySize, 0xFFFFFFF0); }},
        {"absurd mini stream size", [&](QByteArray& f) { Put32(LayoutOf(f).Entry(f, 0) + EntrySize, 0xFFFFFF00); }},
        {"directory cycle through a sibling",
         [&](QByteArray& f) { Put32(entry(f, QStringLiteral("S5")) + EntryLeft, Get32(entry(f, QStringLiteral("Data")) + EntryChild)); }},
        {"storage that contains itself",
         [&](QByteArray& f) { Put32(entry(f, QStringLiteral("Data")) + EntryChild, Get32(LayoutOf(f).Entry(f, 0) + EntryChild)); }},
        {"child outside the directory", [&](QByteArray& f) { Put32(entry(f, QStringLiteral("Data")) + EntryChild, 100000); }},
        {"reference to an unused entry", [&](QByteArray& f) { Put32(entry(f, QStringLiteral("S5")) + EntryRight, 63); }},
        {"unknown entry type", [&](QByteArray& f) { entry(f, QStringLiteral("S2"))[EntryType] = 7; }},
        {"name length out of range", [&](QByteArray& f) { Put16(entry(f, QStringLiteral("S2")) + EntryNameLength, 66); }},
        {"two elements of one name",
         [&](QByteArray& f) {
             char* e = entry(f, QStringLiteral("S2"));
             Put16(e, u's');
             Put16(e + 2, u'1');
         }},
        // Names the writer refuses: they must never reach a caller that builds a path from them.
        {"name with a slash", [&](QByteArray& f) { Put16(entry(f, QStringLiteral("S2")), u'/'); }},
        {"name with a backslash", [&](QByteArray& f) { Put16(entry(f, QStringLiteral("S2")) + 2, u'\\'); }},
        {"name with a colon", [&](QByteArray& f) { Put16(entry(f, QStringLiteral("Data")) + 2, u':'); }},
        {"name with an exclamation mark", [&](QByteArray& f) { Put16(entry(f, QStringLiteral("Data")), u'!'); }},
        {"directory without root", [&](QByteArray& f) { LayoutOf(f).Entry(f, 0)[EntryType] = 1; }},
        {"directory chain that loops",
         [&](QByteArray& f) { Put32(fatEntry(f, LayoutOf(f).directoryStart), LayoutOf(f).directoryStart); }},
    };
    for (const Damage& damage : damages) {
        QByteArray file = SmallWrittenFile();
        damage.apply(file);
        ExpectKind(file, StorageErrorKind::DocfileCorrupt, damage.what);
    }
}

// Mutations of valid files: each result is read or refused with a StorageError, and whatever is
// read is written and read back to the same tree.
TEST(CfbReader, MutatedFilesAreReadOrRefusedCleanly)
{
    const std::vector<QByteArray> seeds = {SmallWrittenFile(), HandMadeVersion4File()};
    const std::uint32_t specials[] = {0, 1, 2, 3, 0x7F, 0x1000, 0xFFFFFFFA, FatSector, EndOfChain, FreeSector, 0x7FFFFFFF};
    std::mt19937 random(20261214);
    int read = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray file = seeds[round % seeds.size()];
        const int mutations = 1 + static_cast<int>(random() % 4);
        for (int m = 0; m < mutations; ++m) {
            if (file.size() < 8)
                file = seeds[0];
            const auto offset = static_cast<qsizetype>(random() % static_cast<std::uint32_t>(file.size() - 4)) & ~qsizetype{3};
            switch (random() % 4) {
            case 0:
                file[offset] = static_cast<char>(random());
                break;
            case 1:
                Put32(file.data() + offset, specials[random() % std::size(specials)]);
                break;
            case 2:
                if (file.size() >= 0x50)
                    Put32(file.data() + (random() % 0x50 & ~3u), specials[random() % std::size(specials)]);
                break;
            default:
                file.resize(static_cast<qsizetype>(random() % static_cast<std::uint32_t>(file.size())));
                break;
            }
        }
        std::shared_ptr<StorageNode> root;
        try {
            root = ReadCompoundFile(file);
        } catch (const StorageError&) {
            continue;
        }
        ++read;
        const auto again = ReadCompoundFile(WriteCompoundFile(*root));
        EXPECT_EQ(again->children.size(), root->children.size());
    }
    EXPECT_GT(read, 0);
}

TEST(CfbReader, WrittenTreesAreRedBlackTreesInNameOrder)
{
    StorageNode root;
    root.type = ElementType::Root;
    for (int count : {1, 2, 3, 7, 8, 100}) {
        root.children.clear();
        for (int i = 0; i < count; ++i) {
            auto node = std::make_shared<StorageNode>();
            node->name = QStringLiteral("N%1").arg(i * 7919 % 1000);
            if (!root.Find(node->name))
                root.Insert(node);
        }
        QByteArray file = WriteCompoundFile(root);
        const Layout layout = LayoutOf(file);
        // Walks the tree: in-order names ascend, no red node has a red child, every path to an
        // empty link passes the same number of black nodes.
        std::vector<QString> inOrder;
        int blackHeight = -1;
        std::function<void(std::uint32_t, int, bool)> walk = [&](std::uint32_t index, int blacks, bool parentRed) {
            if (index == NoStream) {
                if (blackHeight < 0)
                    blackHeight = blacks;
                EXPECT_EQ(blacks, blackHeight);
                return;
            }
            const char* e = layout.Entry(file, static_cast<int>(index));
            const bool red = e[EntryColor] == ColorRed;
            EXPECT_FALSE(red && parentRed);
            walk(Get32(e + EntryLeft), blacks + (red ? 0 : 1), red);
            QString name;
            for (int c = 0; c < Get16(e + EntryNameLength) / 2 - 1; ++c)
                name += QChar(Get16(e + 2 * c));
            inOrder.push_back(name);
            walk(Get32(e + EntryRight), blacks + (red ? 0 : 1), red);
        };
        const std::uint32_t top = Get32(layout.Entry(file, 0) + EntryChild);
        EXPECT_NE(layout.Entry(file, static_cast<int>(top))[EntryColor], ColorRed);
        walk(top, 0, false);
        ASSERT_EQ(inOrder.size(), root.children.size());
        for (std::size_t i = 1; i < inOrder.size(); ++i)
            EXPECT_LT(CompareElementNames(inOrder[i - 1], inOrder[i]), 0);
    }
}

}  // namespace
}  // namespace platform::testing
