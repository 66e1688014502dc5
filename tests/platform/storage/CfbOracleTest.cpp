// Files we write are read the same by two readers nobody here wrote (python3-olefile in its strict
// mode and libgsf's gsf tool), and files libgsf writes are read by us.
#include "CfbListing.h"

#include "oracles/Tool.h"
#include "platform/storage/CfbFormat.h"
#include "platform/storage/Storage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace platform::testing {
namespace {

void Put(const Storage& storage, const QString& name, const QByteArray& bytes, Listing& expected, const QString& prefix)
{
    Stream stream = storage.CreateStream(name, false);
    stream.Write(bytes.constData(), bytes.size());
    expected[prefix + name] = StreamElement(bytes);
}

// Nested storages, streams on both sides of the mini-stream cutoff, enough entries for several
// directory sectors, a stream spanning more than one allocation sector, names outside ASCII.
Listing WriteSample(const QString& path)
{
    Listing expected;
    Storage root = Storage::CreateFile(path);
    Put(root, QStringLiteral("Version.dat"), Pattern(10, 1), expected, {});
    Put(root, QStringLiteral("Document.dat"), Pattern(5000, 2), expected, {});
    Put(root, QStringLiteral("Données"), Pattern(77, 3), expected, {});
    Put(root, QStringLiteral("名前"), Pattern(4100, 4), expected, {});

    Storage sizes = root.CreateStorage(QStringLiteral("Sizes"), false);
    expected[QStringLiteral("Sizes")] = StorageElement();
    int seed = 10;
    for (qsizetype size : {0, 1, 63, 64, 65, 4095, 4096, 4097, 70000})
        Put(sizes, QStringLiteral("S%1").arg(size, 5, 10, QLatin1Char('0')), Pattern(size, seed++), expected,
            QStringLiteral("Sizes/"));

    Storage data = root.CreateStorage(QStringLiteral("Data"), false);
    Storage level2 = data.CreateStorage(QStringLiteral("Level2"), false);
    Storage level3 = level2.CreateStorage(QStringLiteral("Level3"), false);
    expected[QStringLiteral("Data")] = StorageElement();
    expected[QStringLiteral("Data/Level2")] = StorageElement();
    expected[QStringLiteral("Data/Level2/Level3")] = StorageElement();
    Put(data, QStringLiteral("DataSetting.dat"), Pattern(300, 30), expected, QStringLiteral("Data/"));
    Put(level3, QStringLiteral("Deep.bin"), Pattern(9000, 31), expected, QStringLiteral("Data/Level2/Level3/"));

    Storage many = root.CreateStorage(QStringLiteral("Many"), false);
    expected[QStringLiteral("Many")] = StorageElement();
    for (int i = 0; i < 40; ++i)
        Put(many, QStringLiteral("Item%1").arg(i), Pattern(i * 37, 100 + i), expected, QStringLiteral("Many/"));
    return expected;
}

void ExpectAllReadersSee(const QString& path, const Listing& expected)
{
    EXPECT_EQ(ListWithOurReader(path), expected) << Describe(ListWithOurReader(path));
    EXPECT_EQ(ListWithOlefile(path), expected) << Describe(ListWithOlefile(path));
    EXPECT_EQ(ListWithGsf(path), expected) << Describe(ListWithGsf(path));
}

std::uint32_t HeaderField(const QString& path, int offset)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return cfb::Get32(file.read(cfb::HeaderSize).constData() + offset);
}

TEST(CfbOracle, WrittenTreeIsReadIdenticallyByOlefileAndGsf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sample.stg"));
    const Listing expected = WriteSample(path);
    EXPECT_GT(HeaderField(path, cfb::OffFatSectors), 1u);
    ExpectAllReadersSee(path, expected);
}

TEST(CfbOracle, DeletedRenamedAndResizedElementsAreWrittenBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("edited.stg"));
    Listing expected = WriteSample(path);
    {
        Storage root = Storage::OpenFile(path, StorageAccess::ReadWrite);
        root.OpenStorage(QStringLiteral("many"), StorageAccess::ReadWrite).DestroyElement(QStringLiteral("ITEM5"));
        expected.erase(QStringLiteral("Many/Item5"));

        root.OpenStorage(QStringLiteral("Data"), StorageAccess::ReadWrite).DestroyElement(QStringLiteral("Level2"));
        expected.erase(QStringLiteral("Data/Level2"));
        expected.erase(QStringLiteral("Data/Level2/Level3"));
        expected.erase(QStringLiteral("Data/Level2/Level3/Deep.bin"));

        root.RenameElement(QStringLiteral("Version.dat"), QStringLiteral("Version2.dat"));
        expected[QStringLiteral("Version2.dat")] = expected[QStringLiteral("Version.dat")];
        expected.erase(QStringLiteral("Version.dat"));

        root.RenameElement(QStringLiteral("Many"), QStringLiteral("Lots"));
        for (auto it = expected.begin(); it != expected.end();) {
            if (it->first == QStringLiteral("Many") || it->first.startsWith(QStringLiteral("Many/"))) {
                expected[QStringLiteral("Lots") + it->first.mid(4)] = it->second;
                it = expected.erase(it);
            } else {
                ++it;
            }
        }

        // Big to small moves a stream into the mini stream, small to big out of it.
        Stream shrink = root.OpenStream(QStringLiteral("Document.dat"), StorageAccess::ReadWrite);
        shrink.SetSize(100);
        expected[QStringLiteral("Document.dat")] = StreamElement(Pattern(5000, 2).left(100));
        Stream grow = root.OpenStream(QStringLiteral("Données"), StorageAccess::ReadWrite);
        grow.Seek(0, SeekOrigin::End);
        const QByteArray more = Pattern(6000, 50);
        grow.Write(more.constData(), more.size());
        expected[QStringLiteral("Données")] = StreamElement(Pattern(77, 3) + more);

        Stream replaced = root.CreateStream(QStringLiteral("SIZES"), true);
        replaced.Write("new", 3);
        for (auto it = expected.begin(); it != expected.end();)
            it = it->first.startsWith(QStringLiteral("Sizes")) ? expected.erase(it) : std::next(it);
        expected[QStringLiteral("SIZES")] = StreamElement("new");
        // No commit: releasing the handles keeps the changes.
    }
    ExpectAllReadersSee(path, expected);
}

TEST(CfbOracle, LargeStreamExtendsTheAllocationIndexBeyondTheHeader)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.stg"));
    Listing expected;
    {
        Storage root = Storage::CreateFile(path);
        Put(root, QStringLiteral("Big"), Pattern(8 * 1024 * 1024 + 3, 7), expected, {});
        Put(root, QStringLiteral("Small"), Pattern(200, 8), expected, {});
    }
    EXPECT_GT(HeaderField(path, cfb::OffFatSectors), 109u);
    EXPECT_GE(HeaderField(path, cfb::OffDifatSectors), 1u);
    ExpectAllReadersSee(path, expected);
}

TEST(CfbOracle, FilesWrittenByGsfAreRead)
{
    QTemporaryDir dir;
    QDir source(dir.filePath(QStringLiteral("source")));
    ASSERT_TRUE(source.mkpath(QStringLiteral("Folder/Inner")));
    Listing expected;
    expected[QStringLiteral("Folder")] = StorageElement();
    expected[QStringLiteral("Folder/Inner")] = StorageElement();
    int seed = 200;
    const auto add = [&](const QString& name, qsizetype size) {
        const QByteArray bytes = Pattern(size, seed++);
        QFile file(source.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        expected[name] = StreamElement(bytes);
    };
    add(QStringLiteral("Empty"), 0);
    add(QStringLiteral("Tiny"), 5);
    add(QStringLiteral("Edge"), 4096);
    add(QStringLiteral("Large"), 300000);
    add(QStringLiteral("Folder/Small"), 1000);
    add(QStringLiteral("Folder/Inner/Leaf"), 5000);

    const QString path = dir.filePath(QStringLiteral("gsf.ole"));
    const QStringList arguments{QStringLiteral("createole"), path, source.filePath(QStringLiteral("Empty")),
                                source.filePath(QStringLiteral("Tiny")), source.filePath(QStringLiteral("Edge")),
                                source.filePath(QStringLiteral("Large")), source.filePath(QStringLiteral("Folder"))};
    const oracles::ToolResult created = oracles::runTool(QStringLiteral("gsf"), arguments);
    ASSERT_TRUE(created.ok()) << created.err.toStdString();
    EXPECT_EQ(ListWithOurReader(path), expected) << Describe(ListWithOurReader(path));
}

}  // namespace
}  // namespace platform::testing
