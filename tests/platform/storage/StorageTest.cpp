#include "CfbListing.h"

#include "oracles/SmallDisk.h"

#include "platform/storage/ElementName.h"
#include "platform/storage/Storage.h"
#include "platform/storage/StorageError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace platform::testing {
namespace {

StorageErrorKind KindOf(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (const StorageError& error) {
        return error.Kind();
    }
    ADD_FAILURE() << "no error";
    return StorageErrorKind::InvalidFunction;
}

QByteArray ReadAll(Stream stream)
{
    QByteArray bytes(stream.Size(), '\0');
    stream.Seek(0, SeekOrigin::Begin);
    stream.Read(bytes.data(), bytes.size());
    return bytes;
}

class StorageFile : public ::testing::Test {
protected:
    QString PathOf(const QString& name) const { return FDir.filePath(name); }
    QString Folder() const { return FDir.path(); }
    QTemporaryDir FDir;
};

TEST(ElementName, OrderIsLengthFirstThenUpperCased)
{
    struct Case {
        const char16_t* left;
        const char16_t* right;
        int order;
    };
    const Case cases[] = {
        {u"B", u"AA", -1}, {u"a", u"B", -1}, {u"abc", u"ABC", 0}, {u"Z", u"a", 1},
        {u"é", u"É", 0},   {u"Data", u"DATA", 0}, {u"_", u"a", 1},  // "_" (0x5F) sorts after "A" (0x41)
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareElementNames(QString::fromUtf16(c.left), QString::fromUtf16(c.right)), c.order)
            << QString::fromUtf16(c.left).toStdString() << " " << QString::fromUtf16(c.right).toStdString();
}

TEST(ElementName, ValidNames)
{
    EXPECT_TRUE(IsValidElementName(QString(31, u'x')));
    EXPECT_FALSE(IsValidElementName(QString(32, u'x')));
    EXPECT_FALSE(IsValidElementName(QString()));
    for (const char* bad : {"a/b", "a\\b", "a:b", "a!b"})
        EXPECT_FALSE(IsValidElementName(QString::fromLatin1(bad))) << bad;
}

TEST_F(StorageFile, ChangesAreKeptOnReleaseWithoutCommit)
{
    const QString path = PathOf(QStringLiteral("kept.stg"));
    {
        Storage root = Storage::CreateFile(path);
        Stream stream = root.CreateStream(QStringLiteral("Document.dat"), false);
        stream.Write("label", 5);
        root.CreateStorage(QStringLiteral("Data"), false).CreateStream(QStringLiteral("Inner"), false).Write("x", 1);
    }
    const Listing expected{{QStringLiteral("Data"), StorageElement()},
                           {QStringLiteral("Data/Inner"), StreamElement("x")},
                           {QStringLiteral("Document.dat"), StreamElement("label")}};
    EXPECT_EQ(ListWithOlefile(path), expected);
    // Only the file itself is left in the folder: the save went through a temporary file.
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.stg")});
}

// Creating a file over an old one leaves the old one whole until the new one is written; a save
// abandoned by an exception is not written when its handles let go.
TEST_F(StorageFile, TheOldFileStaysUntilTheNewOneIsComplete)
{
    const QString path = PathOf(QStringLiteral("label.stg"));
    Storage::CreateFile(path).CreateStream(QStringLiteral("Old"), false).Write("old", 3);
    const auto current = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray old = current();
    const auto failingSave = [&](const std::function<Storage()>& open) {
        try {
            Storage root = open();
            root.CreateStream(QStringLiteral("New"), true).Write("half", 4);
            EXPECT_EQ(current(), old);
            throw std::runtime_error("the save failed half-way");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(current(), old);
    };
    failingSave([&] { return Storage::CreateFile(path); });
    failingSave([&] { return Storage::OpenFile(path, StorageAccess::ReadWrite); });
    {
        Storage root = Storage::CreateFile(path);
        root.CreateStream(QStringLiteral("New"), false).Write("new", 3);
        EXPECT_EQ(current(), old);
        root.Commit();
    }
    EXPECT_EQ(ListWithOlefile(path), (Listing{{QStringLiteral("New"), StreamElement("new")}}));
}

TEST(StorageOnAFullDisk, CommitRaisesAndTheOldFileStays)
{
    oracles::SmallDisk disk;
    ASSERT_TRUE(disk.Mounted());
    const QString path = disk.FilePath(QStringLiteral("label.stg"));
    Storage::CreateFile(path).CreateStream(QStringLiteral("Old"), false).Write("old", 3);
    disk.Fill();
    {
        Storage root = Storage::OpenFile(path, StorageAccess::ReadWrite);
        root.CreateStream(QStringLiteral("Big"), false).Write(QByteArray(8000, 'b').constData(), 8000);
        EXPECT_EQ(KindOf([&] { root.Commit(); }), StorageErrorKind::WriteFault);
    }
    disk.Unfill();
    EXPECT_EQ(ListWithOlefile(path), (Listing{{QStringLiteral("Old"), StreamElement("old")}}));
    EXPECT_EQ(disk.Entries(), QStringList{QStringLiteral("label.stg")});
}

TEST_F(StorageFile, CreateReplacesOrFails)
{
    Storage root = Storage::CreateFile(PathOf(QStringLiteral("a.stg")));
    root.CreateStream(QStringLiteral("Name"), false).Write("old", 3);
    EXPECT_EQ(KindOf([&] { root.CreateStream(QStringLiteral("NAME"), false); }), StorageErrorKind::FileAlreadyExists);
    EXPECT_EQ(KindOf([&] { root.CreateStorage(QStringLiteral("name"), false); }), StorageErrorKind::FileAlreadyExists);
    Stream old = root.OpenStream(QStringLiteral("Name"), StorageAccess::ReadWrite);
    Storage replaced = root.CreateStorage(QStringLiteral("name"), true);
    EXPECT_EQ(root.Elements().size(), 1u);
    EXPECT_EQ(root.Elements().front().type, ElementType::Storage);
    EXPECT_EQ(root.Elements().front().name, QStringLiteral("name"));
    EXPECT_EQ(KindOf([&] { old.Write("x", 1); }), StorageErrorKind::Reverted);
}

TEST_F(StorageFile, OpenFindsNamesInAnyCaseAndRefusesTheWrongKind)
{
    Storage root = Storage::CreateFile(PathOf(QStringLiteral("a.stg")));
    root.CreateStorage(QStringLiteral("Data"), false);
    root.CreateStream(QStringLiteral("Version.dat"), false);
    EXPECT_FALSE(root.OpenStorage(QStringLiteral("dATA"), StorageAccess::ReadOnly).IsNull());
    EXPECT_FALSE(root.OpenStream(QStringLiteral("VERSION.DAT"), StorageAccess::ReadOnly).IsNull());
    EXPECT_TRUE(root.ElementExists(QStringLiteral("data")));
    EXPECT_FALSE(root.ElementExists(QStringLiteral("Dat")));
    EXPECT_EQ(KindOf([&] { root.OpenStream(QStringLiteral("Data"), StorageAccess::ReadOnly); }),
              StorageErrorKind::FileNotFound);
    EXPECT_EQ(KindOf([&] { root.OpenStorage(QStringLiteral("Missing"), StorageAccess::ReadOnly); }),
              StorageErrorKind::FileNotFound);
    EXPECT_EQ(KindOf([&] { root.CreateStream(QStringLiteral("a:b"), false); }), StorageErrorKind::InvalidName);
}

TEST_F(StorageFile, ElementsComeInTheFormatsNameOrder)
{
    const QString path = PathOf(QStringLiteral("order.stg"));
    {
        Storage root = Storage::CreateFile(path);
        for (const char* name : {"bb", "A", "c", "AAA", "B"})
            root.CreateStream(QString::fromLatin1(name), false);
    }
    QStringList names;
    for (const ElementStat& element : Storage::OpenFile(path, StorageAccess::ReadOnly).Elements())
        names << element.name;
    EXPECT_EQ(names, (QStringList{"A", "B", "c", "bb", "AAA"}));
}

TEST_F(StorageFile, DeleteAndRename)
{
    Storage root = Storage::CreateFile(PathOf(QStringLiteral("a.stg")));
    Storage data = root.CreateStorage(QStringLiteral("Data"), false);
    Stream inner = data.CreateStream(QStringLiteral("Inner"), false);
    root.CreateStream(QStringLiteral("Other"), false);
    EXPECT_EQ(KindOf([&] { root.RenameElement(QStringLiteral("Data"), QStringLiteral("OTHER")); }),
              StorageErrorKind::FileAlreadyExists);
    root.RenameElement(QStringLiteral("Data"), QStringLiteral("Moved"));
    EXPECT_TRUE(root.ElementExists(QStringLiteral("Moved")));
    inner.Write("still there", 11);
    root.RenameElement(QStringLiteral("moved"), QStringLiteral("MOVED"));
    EXPECT_EQ(root.Elements().front().name, QStringLiteral("MOVED"));
    root.DestroyElement(QStringLiteral("Moved"));
    EXPECT_FALSE(root.ElementExists(QStringLiteral("Moved")));
    EXPECT_EQ(KindOf([&] { inner.Write("x", 1); }), StorageErrorKind::Reverted);
    EXPECT_EQ(KindOf([&] { data.CreateStream(QStringLiteral("New"), false); }), StorageErrorKind::Reverted);
    EXPECT_EQ(KindOf([&] { root.DestroyElement(QStringLiteral("Moved")); }), StorageErrorKind::FileNotFound);
}

TEST_F(StorageFile, ReadOnlyOpenRefusesWrites)
{
    const QString path = PathOf(QStringLiteral("a.stg"));
    Storage::CreateFile(path).CreateStream(QStringLiteral("S"), false).Write("abc", 3);
    Storage root = Storage::OpenFile(path, StorageAccess::ReadOnly);
    Stream stream = root.OpenStream(QStringLiteral("S"), StorageAccess::ReadOnly);
    EXPECT_EQ(KindOf([&] { stream.Write("x", 1); }), StorageErrorKind::AccessDenied);
    EXPECT_EQ(KindOf([&] { root.CreateStream(QStringLiteral("T"), false); }), StorageErrorKind::AccessDenied);
    EXPECT_EQ(KindOf([&] { root.OpenStream(QStringLiteral("S"), StorageAccess::ReadWrite); }),
              StorageErrorKind::AccessDenied);
    EXPECT_EQ(KindOf([&] { root.DestroyElement(QStringLiteral("S")); }), StorageErrorKind::AccessDenied);
}

TEST_F(StorageFile, StreamReadWriteSeekAndSize)
{
    Storage root = Storage::CreateFile(PathOf(QStringLiteral("a.stg")));
    Stream stream = root.CreateStream(QStringLiteral("S"), false);
    EXPECT_EQ(stream.Write("hello", 5), 5);
    EXPECT_EQ(stream.Seek(-2, SeekOrigin::End), 3);
    char buffer[8] = {};
    EXPECT_EQ(stream.Read(buffer, 8), 2);
    EXPECT_EQ(QByteArray(buffer, 2), "lo");
    EXPECT_EQ(stream.Read(buffer, 8), 0);
    EXPECT_EQ(KindOf([&] { stream.Seek(-1, SeekOrigin::Begin); }), StorageErrorKind::InvalidFunction);
    EXPECT_EQ(stream.Position(), 5);
    // Writing past the end fills the gap with zeros.
    stream.Seek(8, SeekOrigin::Begin);
    stream.Write("!", 1);
    EXPECT_EQ(ReadAll(stream), QByteArray("hello\0\0\0!", 9));
    stream.SetSize(2);
    EXPECT_EQ(ReadAll(stream), "he");
    stream.SetSize(4);
    EXPECT_EQ(ReadAll(stream), QByteArray("he\0\0", 4));
    EXPECT_EQ(stream.Stat().size, 4u);
    EXPECT_EQ(stream.Stat().name, QStringLiteral("S"));
    EXPECT_EQ(KindOf([&] { stream.SetSize(Stream::MaxSize + 1); }), StorageErrorKind::InvalidParameter);

    Stream clone = stream.Clone();
    clone.Seek(1, SeekOrigin::Begin);
    stream.Seek(3, SeekOrigin::Begin);
    EXPECT_EQ(clone.Position(), 1);
    clone.Write("E", 1);
    EXPECT_EQ(ReadAll(stream), QByteArray("hE\0\0", 4));
}

TEST_F(StorageFile, CopyAndMoveElements)
{
    Storage root = Storage::CreateFile(PathOf(QStringLiteral("a.stg")));
    Storage source = root.CreateStorage(QStringLiteral("Source"), false);
    source.CreateStream(QStringLiteral("One"), false).Write("1", 1);
    source.CreateStorage(QStringLiteral("Sub"), false).CreateStream(QStringLiteral("Two"), false).Write("2", 1);
    Storage other = Storage::CreateFile(PathOf(QStringLiteral("b.stg")));

    source.MoveElementTo(QStringLiteral("Sub"), other, QStringLiteral("Copied"), false);
    EXPECT_TRUE(source.ElementExists(QStringLiteral("Sub")));
    EXPECT_EQ(ReadAll(other.OpenStorage(QStringLiteral("Copied"), StorageAccess::ReadOnly)
                          .OpenStream(QStringLiteral("Two"), StorageAccess::ReadOnly)),
              "2");
    source.MoveElementTo(QStringLiteral("One"), root, QStringLiteral("OneMoved"), true);
    EXPECT_FALSE(source.ElementExists(QStringLiteral("One")));
    EXPECT_EQ(ReadAll(root.OpenStream(QStringLiteral("OneMoved"), StorageAccess::ReadOnly)), "1");
    EXPECT_EQ(KindOf([&] { root.MoveElementTo(QStringLiteral("Source"), source, QStringLiteral("X"), true); }),
              StorageErrorKind::AccessDenied);
    EXPECT_EQ(KindOf([&] { root.MoveElementTo(QStringLiteral("Source"), root, QStringLiteral("OneMoved"), false); }),
              StorageErrorKind::FileAlreadyExists);

    EXPECT_EQ(KindOf([&] { root.CopyTo(source); }), StorageErrorKind::AccessDenied);
    source.CopyTo(other);
    EXPECT_TRUE(other.ElementExists(QStringLiteral("Sub")));
    EXPECT_TRUE(other.ElementExists(QStringLiteral("Copied")));
}

TEST_F(StorageFile, ClassTimesAndDepth)
{
    const QString path = PathOf(QStringLiteral("a.stg"));
    const QUuid clsid(0x12345678, 0x9ABC, 0xDEF0, 1, 2, 3, 4, 5, 6, 7, 8);
    {
        Storage root = Storage::CreateFile(path);
        Storage data = root.CreateStorage(QStringLiteral("Data"), false);
        data.SetClass(clsid);
        root.SetElementTimes(QStringLiteral("Data"), 130000000000000000ULL, 0, 131000000000000000ULL);
        Storage deep = root;
        for (int level = 0; level < MaxStorageDepth; ++level)
            deep = deep.CreateStorage(QStringLiteral("L"), false);
        EXPECT_EQ(KindOf([&] { deep.CreateStorage(QStringLiteral("L"), false); }), StorageErrorKind::InvalidParameter);
    }
    const ElementStat data = Storage::OpenFile(path, StorageAccess::ReadOnly).OpenStorage(QStringLiteral("Data"), StorageAccess::ReadOnly).Stat();
    EXPECT_EQ(data.clsid, clsid);
    EXPECT_EQ(data.createTime, 130000000000000000ULL);
    EXPECT_EQ(data.modifyTime, 131000000000000000ULL);
    EXPECT_EQ(data.type, ElementType::Storage);
}

TEST_F(StorageFile, OpeningFailures)
{
    EXPECT_EQ(KindOf([&] { Storage::OpenFile(PathOf(QStringLiteral("missing.stg")), StorageAccess::ReadOnly); }),
              StorageErrorKind::FileNotFound);
    QFile text(PathOf(QStringLiteral("text.stg")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a compound file at all");
    text.close();
    EXPECT_FALSE(CompoundFile::IsCompoundFile(text.fileName()));
    EXPECT_EQ(KindOf([&] { Storage::OpenFile(text.fileName(), StorageAccess::ReadOnly); }), StorageErrorKind::InvalidHeader);
    EXPECT_FALSE(CompoundFile::IsCompoundFile(PathOf(QStringLiteral("missing.stg"))));
    EXPECT_FALSE(CompoundFile::IsCompoundFile(QString()));
}

TEST_F(StorageFile, EveryOpenIsExclusive)
{
    const QString path = PathOf(QStringLiteral("a.stg"));
    {
        Storage root = Storage::CreateFile(path);
        Stream stream = root.CreateStream(QStringLiteral("S"), false);
        stream.Write("mine", 4);
        EXPECT_EQ(KindOf([&] { Storage::OpenFile(path, StorageAccess::ReadOnly); }), StorageErrorKind::ShareViolation);
        EXPECT_EQ(KindOf([&] { Storage::OpenFile(Folder() + QStringLiteral("/./a.stg"), StorageAccess::ReadWrite); }),
                  StorageErrorKind::ShareViolation);
        EXPECT_EQ(KindOf([&] { Storage::CreateFile(path); }), StorageErrorKind::ShareViolation);
    }
    Storage again = Storage::OpenFile(path, StorageAccess::ReadOnly);
    EXPECT_EQ(ReadAll(again.OpenStream(QStringLiteral("S"), StorageAccess::ReadOnly)), "mine");
}

TEST_F(StorageFile, FailedSaveRaisesOnCommit)
{
    const QString folder = PathOf(QStringLiteral("gone"));
    ASSERT_TRUE(QDir().mkpath(folder));
    Storage root = Storage::CreateFile(folder + QStringLiteral("/a.stg"));
    root.CreateStream(QStringLiteral("S"), false);
    ASSERT_TRUE(QDir(folder).removeRecursively());
    EXPECT_EQ(KindOf([&] { root.Commit(); }), StorageErrorKind::WriteFault);
}

TEST_F(StorageFile, TemporaryFileGoesAwayOnRelease)
{
    QString path;
    {
        Storage root = Storage::CreateFile(QString());
        root.CreateStream(QStringLiteral("S"), false).Write("x", 1);
        root.Commit();
        path = root.FilePath();
        EXPECT_TRUE(CompoundFile::IsCompoundFile(path));
        EXPECT_EQ(ReadAll(root.OpenStream(QStringLiteral("S"), StorageAccess::ReadOnly)), "x");
    }
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace platform::testing
