#include "platform/storage/StgErrors.h"
#include "platform/storage/StgStorage.h"
#include "platform/storage/StgStream.h"
#include "platform/storage/Storage.h"
#include "platform/storage/StorageError.h"

#include "oracles/Tool.h"
#include "oracles/UnwrittenFifo.h"
#include "oracles/EnglishReasons.h"
#include "platform/storage/StorageFailure.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace platform::testing {
namespace {

template <class Error>
QString MessageOf(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (const Error& error) {
        return error.Message();
    }
    ADD_FAILURE() << "no error";
    return {};
}

std::uint32_t OleCodeOf(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (const StorageError& error) {
        return error.Code();
    }
    ADD_FAILURE() << "no error";
    return 0;
}

QByteArray ReadAll(TStgStream& stream)
{
    stream.SetPosition(0);
    return stream.readAll();
}

class StgStorageTest : public ::testing::Test {
protected:
    QString PathOf(const QString& name) const { return FDir.filePath(name); }
    QTemporaryDir FDir;
};

TEST(CheckStorageName, MessagesAndLimits)
{
    const oracles::EnglishReasons english;
    EXPECT_NO_THROW(CheckStorageName(QString(31, u'n')));
    EXPECT_EQ(MessageOf<EStgNameException>([] { CheckStorageName(QString(32, u'n')); }),
              QStringLiteral("The specified name is greater than 31 characters\n'") + QString(32, u'n') + u'\'');
    EXPECT_EQ(MessageOf<EStgNameException>([] { CheckStorageName(QString()); }), QStringLiteral("The name is empty."));
    const QString listed = QStringLiteral("Names cannot include any of the following characters:\n!:/\\\n\n"
                                          "Invalid Name/Path specified: '%1'");
    for (const char* bad : {"Wow!", "C:", "a/b", "a\\b"})
        EXPECT_EQ(MessageOf<EStgNameException>([&] { CheckStorageName(QString::fromLatin1(bad)); }),
                  listed.arg(QString::fromLatin1(bad)));
}

TEST_F(StgStorageTest, TheProgramsSequenceIsReadByOlefile)
{
    const QString path = PathOf(QStringLiteral("label.lbl"));
    {
        auto root = CreateStorageFile(path);
        root->CreateStream(QStringLiteral("Version.dat"), true)->WriteString(QStringLiteral("7.0"));
        auto document = root->CreateStream(QStringLiteral("Document.dat"), true);
        document->write(QByteArray(5000, 'd'));
        auto data = root->CreateSubStorage(QStringLiteral("Data"), true);
        data->CreateStream(QStringLiteral("DataSetting.dat"), true)->write("[DataSetting]\r\n");
        document.reset();
        data.reset();
        root->Commit();
    }
    const QByteArray script = R"(
import sys, olefile
ole = olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT)
for entry in sorted(ole.listdir(streams=True, storages=True)):
    print("/".join(entry), ole.get_type(entry), ole.get_size(entry) if ole.get_type(entry) == 2 else 0)
print(ole.openstream("Data/DataSetting.dat").read().decode())
)";
    const oracles::ToolResult result =
        oracles::runTool(oracles::debianPython(), {QStringLiteral("-c"), QString::fromLatin1(script), path});
    ASSERT_TRUE(result.ok()) << result.err.toStdString();
    EXPECT_EQ(result.out, "Data 1 0\nData/DataSetting.dat 2 15\nDocument.dat 2 5000\nVersion.dat 2 10\n[DataSetting]\r\n\n");

    auto root = OpenStorageFileReadOnly(path);
    EXPECT_TRUE(root->IsRoot());
    EXPECT_EQ(root->Elements(), (QList<TStgElement>{{QStringLiteral("Data"), 1},
                                                    {QStringLiteral("Version.dat"), 2},
                                                    {QStringLiteral("Document.dat"), 2}}));
    EXPECT_EQ(root->OpenStreamReadOnly(QStringLiteral("Version.dat"))->ReadString(), QStringLiteral("7.0"));
    auto data = root->OpenSubStorageReadOnly(QStringLiteral("\\Data"));
    EXPECT_EQ(data->Parent(), root.get());
    EXPECT_EQ(data->OpenStreamReadOnly(QStringLiteral("DataSetting.dat"))->readAll(), "[DataSetting]\r\n");
    EXPECT_EQ(OleCodeOf([&] { root->OpenStreamReadOnly(QStringLiteral("Missing.dat")); }), 0x80030002u);
    EXPECT_EQ(OleCodeOf([&] { root->OpenStreamReadOnly(QStringLiteral("Version.dat"))->write("x"); root->CreateStream(QStringLiteral("New"), false); }),
              0x80030005u);
}

TEST_F(StgStorageTest, NamesAndPaths)
{
    auto root = CreateStorageFile(PathOf(QStringLiteral("a.stg")));
    root->CreateSubStorage(QStringLiteral("Data"), false);
    EXPECT_TRUE(root->ElementExists(QStringLiteral("\\Data")));
    EXPECT_TRUE(root->ElementExists(QStringLiteral("data")));
    EXPECT_FALSE(root->ElementExists(QString()));
    EXPECT_FALSE(root->ElementExists(QStringLiteral("Data\\X")));
    // An empty name is refused like any invalid one, never answered with nothing.
    const std::function<void()> emptyNames[] = {
        [&] { root->CreateStream(QString(), false); },  [&] { root->OpenStream(QString(), true); },
        [&] { root->OpenStreamReadOnly(QString()); },   [&] { root->CreateSubStorage(QString(), false); },
        [&] { root->OpenSubStorage(QString(), true); }, [&] { root->OpenSubStorageReadOnly(QString()); },
    };
    for (const auto& open : emptyNames)
        EXPECT_EQ(MessageOf<EStgNameException>(open), platform::Reason(platform::StorageFailure::EmptyName).Text());
    EXPECT_EQ(MessageOf<EStgNameException>([&] { root->OpenStream(QStringLiteral("A\\\\B"), true); }),
              platform::Reason(platform::StorageFailure::EmptyName).Text());
    EXPECT_EQ(OleCodeOf([&] { root->CreateSubStorage(QStringLiteral("DATA"), false); }), 0x80030050u);

    // A two-part path whose storage is missing: the storage is made, then the stream in it.
    auto stream = root->OpenStream(QStringLiteral("\\Pictures\\Logo.png"), true);
    stream->write("png");
    EXPECT_EQ(stream->Parent()->Parent(), root.get());
    EXPECT_TRUE(root->OpenSubStorageReadOnly(QStringLiteral("pictures"))->ElementExists(QStringLiteral("LOGO.PNG")));

    // Creating through an existing storage keeps what it already holds.
    root->CreateStream(QStringLiteral("Pictures\\Second.png"), true);
    EXPECT_EQ(root->OpenSubStorageReadOnly(QStringLiteral("Pictures"))->Elements().size(), 2);

    // Only ASCII letters match in either case.
    root->CreateStream(QStringLiteral("é"), false);
    EXPECT_FALSE(root->ElementExists(QStringLiteral("É")));

    root->RenameElement(QStringLiteral("Data"), QStringLiteral("Data"));
    root->RenameElement(QStringLiteral("Data"), QStringLiteral("Renamed"));
    EXPECT_TRUE(root->ElementExists(QStringLiteral("Renamed")));
    EXPECT_THROW(root->RenameElement(QStringLiteral("Renamed"), QStringLiteral("a\\b")), EStgNameException);
    root->DestroyElement(QStringLiteral("Renamed"));
    EXPECT_FALSE(root->ElementExists(QStringLiteral("Renamed")));
}

TEST_F(StgStorageTest, HoldersMayBeReleasedInAnyOrder)
{
    const QString path = PathOf(QStringLiteral("order.stg"));
    std::unique_ptr<TStgStream> stream;
    {
        auto root = CreateStorageFile(path);
        stream = root->OpenSubStorage(QStringLiteral("A\\B"), true)->CreateStream(QStringLiteral("S"), true);
    }
    stream->write("kept");
    stream.reset();
    auto root = OpenStorageFileReadOnly(path);
    EXPECT_EQ(root->OpenStreamReadOnly(QStringLiteral("A\\B\\S"))->readAll(), "kept");
}

TEST_F(StgStorageTest, OpeningWhatIsNotACompoundFile)
{
    QFile text(PathOf(QStringLiteral("text.lbl")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("plain text");
    text.close();
    for (const QString& name : {QString(), PathOf(QStringLiteral("missing.lbl")), text.fileName()}) {
        EXPECT_FALSE(IsStorageFile(name));
        auto root = OpenStorageFileReadOnly(name);
        EXPECT_TRUE(root->_IStorage().IsNull());
        EXPECT_TRUE(root->Info().Name.isEmpty());
        EXPECT_TRUE(root->Elements().isEmpty());
    }
    QFile damaged(PathOf(QStringLiteral("damaged.lbl")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(600, '\xFF'));
    damaged.close();
    EXPECT_TRUE(IsStorageFile(damaged.fileName()));
    EXPECT_EQ(OleCodeOf([&] { OpenStorageFileReadOnly(damaged.fileName()); }), 0x80030109u);
}

// A FIFO that nobody writes is no compound file, and opening it, as a storage or as the file a
// stream is loaded from, is refused at once rather than waiting for a writer.
TEST_F(StgStorageTest, AFifoIsRefusedWithoutWaiting)
{
    const oracles::UnwrittenFifo fifo(QStringLiteral("ImgLibs.lib"));
    EXPECT_TRUE(fifo.ReturnsPromptly([&] {
        EXPECT_FALSE(IsStorageFile(fifo.Path()));
        EXPECT_TRUE(OpenStorageFileReadOnly(fifo.Path())->Elements().isEmpty());
        EXPECT_THROW(Storage::OpenFile(fifo.Path(), StorageAccess::ReadOnly), StorageError);
        auto stream = CreateStorageFile(QString())->CreateStream(QStringLiteral("Picture"), false);
        EXPECT_THROW(stream->LoadFromFile(fifo.Path()), EFOpenError);
    }));
}

TEST_F(StgStorageTest, StreamValues)
{
    auto root = CreateStorageFile(PathOf(QStringLiteral("a.stg")));
    auto stream = root->CreateStream(QStringLiteral("Values"), false);
    stream->WriteString(QStringLiteral("abc"));
    EXPECT_EQ(ReadAll(*stream), QByteArray("\x03\0\0\0a\0b\0c\0", 10));
    stream->SetSize(0);
    stream->SetPosition(0);
    stream->WriteInteger(-2);
    stream->WriteBoolean(true);
    stream->WriteString(QStringLiteral("Grüße"));
    stream->WriteBoolean(false);
    EXPECT_EQ(stream->Size(), 8 + 4 + 14 + 4);
    stream->SetPosition(0);
    EXPECT_EQ(stream->ReadInteger(), -2);
    EXPECT_TRUE(stream->ReadBoolean());
    EXPECT_EQ(stream->ReadString(), QStringLiteral("Grüße"));
    EXPECT_FALSE(stream->ReadBoolean());
    EXPECT_THROW(stream->ReadBoolean(), EReadError);

    // A count that the stream cannot hold is refused before anything is allocated.
    stream->SetSize(0);
    stream->SetPosition(0);
    stream->WriteInteger(0x7FFFFFF0);
    stream->Seek(0, SeekOrigin::Begin);
    EXPECT_THROW(stream->ReadString(), EReadError);
    EXPECT_EQ(stream->Seek(-3, std::uint16_t{2}), 5);
    EXPECT_EQ(stream->Position(), 5);
    EXPECT_EQ(OleCodeOf([&] { stream->Seek(-10, SeekOrigin::Current); }), 0x80030001u);
}

TEST_F(StgStorageTest, FileCopiesReportProgress)
{
    const QString source = PathOf(QStringLiteral("block.bin"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(8192, 'b'));
    file.close();

    auto root = CreateStorageFile(PathOf(QStringLiteral("a.stg")));
    auto stream = root->CreateStream(QStringLiteral("Picture"), false);
    stream->write("old contents that go away");
    std::vector<std::int64_t> positions;
    stream->OnProgress = [&](TFileIStorageOp op, const QString& name, std::int64_t position, std::int64_t total) {
        EXPECT_EQ(op, TFileIStorageOp::isopWritingToIStream);
        EXPECT_EQ(name, source);
        EXPECT_EQ(total, 8192);
        positions.push_back(position);
    };
    stream->LoadFromFile(source);
    EXPECT_EQ(positions, (std::vector<std::int64_t>{8192, 8192}));
    EXPECT_EQ(stream->Size(), 8192);

    stream->write("!");
    positions.clear();
    stream->OnProgress = [&](TFileIStorageOp op, const QString&, std::int64_t position, std::int64_t total) {
        EXPECT_EQ(op, TFileIStorageOp::isopReadingFromIStream);
        EXPECT_EQ(total, 8193);
        positions.push_back(position);
    };
    const QString target = PathOf(QStringLiteral("out.bin"));
    stream->SaveToFile(target);
    EXPECT_EQ(positions, (std::vector<std::int64_t>{8192, 8193}));
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray(8192, 'b') + '!');
    EXPECT_THROW(stream->LoadFromFile(PathOf(QStringLiteral("missing.bin"))), EFOpenError);
}

TEST_F(StgStorageTest, InfoTimesAndClass)
{
    const QString path = PathOf(QStringLiteral("a.stg"));
    const QDateTime created(QDate(2024, 2, 29), QTime(13, 14, 15, 160), Qt::LocalTime);
    const QDateTime modified(QDate(2025, 7, 1), QTime(0, 0, 1), Qt::LocalTime);
    const QUuid clsid = QUuid::fromString(QStringLiteral("{00020906-0000-0000-C000-000000000046}"));
    {
        auto root = CreateStorageFile(path);
        auto data = root->CreateSubStorage(QStringLiteral("Data"), false);
        data->SetClass(clsid);
        root->SetElementTimes(QStringLiteral("Data"), created, QDateTime(), modified);
        root->SetElementTimes(QString(), created, created, created);
    }
    auto root = OpenStorageFileReadOnly(path);
    const TStgInfo info = root->OpenSubStorageReadOnly(QStringLiteral("Data"))->Info();
    EXPECT_EQ(info.Name, QStringLiteral("Data"));
    EXPECT_EQ(info.SType, TStgType::stgStorage);
    EXPECT_EQ(info.Guid, clsid);
    // The calendar fields come back unchanged.
    EXPECT_EQ(info.CreateTime.date(), created.date());
    EXPECT_EQ(info.CreateTime.time(), created.time());
    EXPECT_EQ(info.LastModTime.date(), modified.date());
    EXPECT_EQ(info.LastModTime.time(), modified.time());
    auto stream = CreateStorageFile(PathOf(QStringLiteral("b.stg")))->CreateStream(QStringLiteral("S"), false);
    stream->write("12345");
    EXPECT_EQ(stream->Info().SType, TStgType::stgStream);
    EXPECT_EQ(stream->Info().Size, 5);
    auto clone = stream->Clone();
    EXPECT_EQ(clone->Position(), 5);
    clone->SetPosition(0);
    EXPECT_EQ(clone->readAll(), "12345");
}

}  // namespace
}  // namespace platform::testing
