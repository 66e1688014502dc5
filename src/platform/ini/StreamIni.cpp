#include "platform/ini/StreamIni.h"

namespace platform {

TStreamIni::TStreamIni(QIODevice* AStream) : TMemIniFile(QStringLiteral("Stream"), DeferLoad{}), FStream(AStream)
{
    LoadValues();
    // The device is not kept beyond construction.
    FStream = nullptr;
}

void TStreamIni::LoadValues()
{
    if (!FStream) {
        Clear();
        return;
    }
    if (!FStream->isOpen() || (!FStream->isSequential() && !FStream->seek(0)))
        throw EReadError(Worded(IniFailure::ReadError));
    QByteArray bytes;
    char block[8192];
    for (;;) {
        const qint64 read = FStream->read(block, sizeof block);
        if (read < 0)
            throw EReadError(Worded(IniFailure::ReadErrorBecause, {FStream->errorString()}));
        if (read == 0)
            break;
        bytes.append(block, read);
    }
    LoadBytes(bytes);
}

}  // namespace platform
