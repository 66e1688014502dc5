// stream-convert --to-text IN OUT | --to-binary IN OUT | --objects IN OUT
// Converts a component stream between its binary and text forms. With --objects the stream (of
// either form) is read into the registered classes of the label document, the predefined shapes
// and the barcode and written again from them in the same form: an unknown class or property, a value of the wrong
// type or a broken document is an error. Exit code 0 on success, 1 with a message on stderr when
// the input cannot be read or converted, 2 on wrong usage.
#include "barcode/component/BarcodeX.h"
#include "document/Document.h"
#include "gallery/GalleryRegistration.h"
#include "platform/files/AtomicFile.h"
#include "platform/streaming/BinaryToText.h"
#include "platform/streaming/ClassRegistry.h"
#include "platform/streaming/ComponentStreams.h"
#include "platform/streaming/StreamError.h"
#include "platform/streaming/TextToBinary.h"
#include "platform/text/Error.h"

#include <QFile>
#include <QString>

#include <cstdio>
#include <memory>

namespace {

int Fail(const QString& message)
{
    std::fprintf(stderr, "stream-convert: %s\n", message.toLocal8Bit().constData());
    return 1;
}

// Whether the stream's first object is a label document: "TPF0" and the class name in the binary
// form, the last word of the first line ("object TDocument", "object Name: TDocument") in text.
bool IsDocumentStream(const QByteArray& source, bool isBinary)
{
    const QByteArray className = isBinary ? (source.size() > 5 ? source.mid(5, quint8(source[4])) : QByteArray())
                                          : source.left(source.indexOf('\n')).simplified().split(' ').last();
    return className.compare("TDocument", Qt::CaseInsensitive) == 0;
}

// The stream read into the registered classes and written again, in the form it came in. A label
// document is read as the program reads a label, held to the same count of objects.
QByteArray ThroughObjects(const QByteArray& source)
{
    const bool isBinary = source.startsWith("TPF0");
    QByteArray written;
    if (IsDocumentStream(source, isBinary)) {
        document::TDocument label;
        if (isBinary)
            label.LoadFromBinary(source);
        else
            label.LoadFromText(source);
        written = document::SaveDocumentBinary(label);
    } else {
        const QByteArray binary = isBinary ? source : platform::ObjectTextToBinary(source);
        const std::unique_ptr<platform::TComponent> component(platform::ReadComponentBinary(binary, nullptr));
        written = platform::WriteComponentBinary(*component);
    }
    return isBinary ? written : platform::ObjectBinaryToText(written);
}

}  // namespace

int main(int argc, char** argv)
{
    const QByteArray mode = argc == 4 ? QByteArray(argv[1]) : QByteArray();
    if (mode != "--to-text" && mode != "--to-binary" && mode != "--objects") {
        std::fprintf(stderr, "usage: stream-convert --to-text IN OUT | --to-binary IN OUT | --objects IN OUT\n");
        return 2;
    }
    QFile input(QString::fromLocal8Bit(argv[2]));
    if (!input.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("cannot open %1: %2").arg(input.fileName(), input.errorString()));
    const QByteArray source = input.readAll();
    QByteArray result;
    try {
        if (mode == "--objects") {
            document::RegisterDocumentClasses();
            gallery::RegisterGalleryClasses();
            platform::RegisterClass<barcode::TBarcodeX>();
            result = ThroughObjects(source);
        } else {
            result = mode == "--to-text" ? platform::ObjectBinaryToText(source) : platform::ObjectTextToBinary(source);
        }
    } catch (const platform::Error& error) {
        return Fail(QStringLiteral("%1: %2").arg(input.fileName(), error.Message()));
    }
    try {
        platform::WriteFileAtomically(QString::fromLocal8Bit(argv[3]), result);
    } catch (const platform::EFileWriteError& error) {
        return Fail(error.Message());
    }
    return 0;
}
