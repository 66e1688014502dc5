// stream-convert --to-text IN OUT | --to-binary IN OUT
// Converts a component stream between its binary and text forms. Exit code 0 on success,
// 1 with a message on stderr when the input cannot be read or converted, 2 on wrong usage.
#include "platform/files/AtomicFile.h"
#include "platform/streaming/BinaryToText.h"
#include "platform/streaming/StreamError.h"
#include "platform/streaming/TextToBinary.h"

#include <QFile>
#include <QString>

#include <cstdio>

namespace {

int Fail(const QString& message)
{
    std::fprintf(stderr, "stream-convert: %s\n", message.toLocal8Bit().constData());
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4 || (QByteArray(argv[1]) != "--to-text" && QByteArray(argv[1]) != "--to-binary")) {
        std::fprintf(stderr, "usage: stream-convert --to-text IN OUT | --to-binary IN OUT\n");
        return 2;
    }
    const bool toText = QByteArray(argv[1]) == "--to-text";
    QFile input(QString::fromLocal8Bit(argv[2]));
    if (!input.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("cannot open %1: %2").arg(input.fileName(), input.errorString()));
    const QByteArray source = input.readAll();
    QByteArray result;
    try {
        result = toText ? platform::ObjectBinaryToText(source) : platform::ObjectTextToBinary(source);
    } catch (const platform::EFilerError& error) {
        return Fail(QStringLiteral("%1: %2").arg(input.fileName(), error.Message()));
    }
    try {
        platform::WriteFileAtomically(QString::fromLocal8Bit(argv[3]), result);
    } catch (const platform::EFileWriteError& error) {
        return Fail(error.Message());
    }
    return 0;
}
