// cfb-tool list FILE          the tree of a compound file with stream sizes
// cfb-tool unpack FILE DIR    storages become folders, streams files
// cfb-tool pack DIR FILE      the reverse: a new compound file from a folder tree
#include "platform/storage/Storage.h"
#include "platform/storage/StorageError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

namespace {

using namespace platform;

QTextStream& Out()
{
    static QTextStream out(stdout);
    return out;
}

void List(const Storage& storage, int depth)
{
    for (const ElementStat& element : storage.Elements()) {
        const QString indent(2 * depth, u' ');
        if (element.type == ElementType::Storage) {
            Out() << indent << element.name << "/\n";
            List(storage.OpenStorage(element.name, StorageAccess::ReadOnly), depth + 1);
        } else {
            Out() << indent << element.name << "  " << element.size << "\n";
        }
    }
}

QByteArray ReadStream(Stream stream)
{
    QByteArray bytes(stream.Size(), '\0');
    stream.Read(bytes.data(), bytes.size());
    return bytes;
}

void Unpack(const Storage& storage, const QDir& folder)
{
    for (const ElementStat& element : storage.Elements()) {
        if (element.type == ElementType::Storage) {
            if (!folder.mkpath(element.name))
                throw StorageError(StorageErrorKind::WriteFault, QStringLiteral("cannot make %1").arg(folder.filePath(element.name)));
            Unpack(storage.OpenStorage(element.name, StorageAccess::ReadOnly), QDir(folder.filePath(element.name)));
            continue;
        }
        QFile file(folder.filePath(element.name));
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(ReadStream(storage.OpenStream(element.name, StorageAccess::ReadOnly))) != static_cast<qint64>(element.size))
            throw StorageError(StorageErrorKind::WriteFault, QStringLiteral("cannot write %1").arg(file.fileName()));
    }
}

void Pack(const QDir& folder, const Storage& storage)
{
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
        if (entry.isDir()) {
            Pack(QDir(entry.filePath()), storage.CreateStorage(entry.fileName(), false));
            continue;
        }
        QFile file(entry.filePath());
        if (!file.open(QIODevice::ReadOnly))
            throw StorageError(StorageErrorKind::ReadFault, QStringLiteral("cannot read %1").arg(entry.filePath()));
        const QByteArray bytes = file.readAll();
        storage.CreateStream(entry.fileName(), false).Write(bytes.constData(), bytes.size());
    }
}

int Usage()
{
    std::fputs("usage: cfb-tool list FILE | unpack FILE DIR | pack DIR FILE\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.isEmpty())
        return Usage();
    try {
        const QString& command = arguments.at(0);
        if (command == QStringLiteral("list") && arguments.size() == 2) {
            List(Storage::OpenFile(arguments.at(1), StorageAccess::ReadOnly), 0);
        } else if (command == QStringLiteral("unpack") && arguments.size() == 3) {
            const QDir folder(arguments.at(2));
            if (!folder.mkpath(QStringLiteral(".")))
                throw StorageError(StorageErrorKind::WriteFault, QStringLiteral("cannot make %1").arg(arguments.at(2)));
            Unpack(Storage::OpenFile(arguments.at(1), StorageAccess::ReadOnly), folder);
        } else if (command == QStringLiteral("pack") && arguments.size() == 3) {
            if (!QFileInfo(arguments.at(1)).isDir())
                throw StorageError(StorageErrorKind::FileNotFound, QStringLiteral("%1 is not a folder").arg(arguments.at(1)));
            Storage root = Storage::CreateFile(arguments.at(2));
            Pack(QDir(arguments.at(1)), root);
            root.Commit();
        } else {
            return Usage();
        }
    } catch (const StorageError& error) {
        std::fprintf(stderr, "cfb-tool: %s\n", qPrintable(error.Message()));
        return 1;
    }
    Out().flush();
    return 0;
}
