// cfb-tool list FILE          the tree of a compound file with stream sizes
// cfb-tool unpack FILE DIR    storages become folders, streams files
// cfb-tool pack DIR FILE      the reverse: a new compound file from a folder tree
// Element names become file names with "%XX" in place of what a file name must not hold (or
// should not: "/", "\", control characters, names of dots only) and of "%" itself; pack reads
// them back. pack takes regular files and folders only: a symbolic link (which could lead out of
// the folder, or to a device that never ends), a FIFO, a device or a socket is refused with its
// reason. Every file is written whole or not at all; a failure exits with 1, its reason in the
// program's English words.
#include "ToolWording.h"

#include "platform/files/AtomicFile.h"
#include "platform/files/RegularFile.h"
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

QString Escaped(QChar c)
{
    return QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
}

QString FileNameOf(const QString& element)
{
    const bool dotsOnly = element.count(u'.') == element.size();
    QString name;
    for (QChar c : element) {
        const bool unsafe = c < u' ' || c == u'\x7F' || c == u'/' || c == u'\\' || c == u'%' || (dotsOnly && c == u'.');
        name += unsafe ? Escaped(c) : QString(c);
    }
    return name;
}

QString ElementNameOf(const QString& fileName)
{
    QString name;
    const auto isHex = [](QChar c) { return (c >= u'0' && c <= u'9') || (c.toUpper() >= u'A' && c.toUpper() <= u'F'); };
    for (qsizetype i = 0; i < fileName.size(); ++i) {
        const QString code = fileName.mid(i + 1, 2);
        if (fileName.at(i) == u'%' && code.size() == 2 && isHex(code.at(0)) && isHex(code.at(1))) {
            name += QChar(code.toUShort(nullptr, 16));
            i += 2;
        } else {
            name += fileName.at(i);
        }
    }
    return name;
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
        const QString path = folder.filePath(FileNameOf(element.name));
        if (element.type == ElementType::Storage) {
            if (!folder.mkpath(FileNameOf(element.name)))
                throw StorageError(StorageErrorKind::WriteFault, QStringLiteral("cannot make %1").arg(path));
            Unpack(storage.OpenStorage(element.name, StorageAccess::ReadOnly), QDir(path));
            continue;
        }
        WriteFileAtomically(path, ReadStream(storage.OpenStream(element.name, StorageAccess::ReadOnly)));
    }
}

void Pack(const QDir& folder, const Storage& storage)
{
    // Every entry, FIFOs, devices and sockets among them, so that none is left out unsaid.
    const QDir::Filters entries = QDir::Dirs | QDir::Files | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden;
    for (const QFileInfo& entry : folder.entryInfoList(entries, QDir::Name)) {
        if (entry.isSymLink())
            throw StorageError(StorageErrorKind::ReadFault,
                               QStringLiteral("%1 is a symbolic link, which pack does not follow").arg(entry.filePath()));
        if (entry.isDir()) {
            Pack(QDir(entry.filePath()), storage.CreateStorage(ElementNameOf(entry.fileName()), false));
            continue;
        }
        RegularFile file(entry.filePath());
        if (!file.open(QIODevice::ReadOnly))
            throw StorageError(StorageErrorKind::ReadFault,
                               QStringLiteral("cannot read %1: %2").arg(entry.filePath(), file.errorString()));
        const QByteArray bytes = file.readAll();
        storage.CreateStream(ElementNameOf(entry.fileName()), false).Write(bytes.constData(), bytes.size());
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
    tools::WordReasonsInEnglish();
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
    } catch (const Error& error) {
        std::fprintf(stderr, "cfb-tool: %s\n", qPrintable(error.Message()));
        return 1;
    }
    Out().flush();
    return 0;
}
