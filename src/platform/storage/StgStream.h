#pragma once

#include "platform/storage/StgTypes.h"
#include "platform/storage/Stream.h"
#include "platform/streaming/StreamError.h"

#include <QIODevice>

#include <memory>

namespace platform {

class TStgStorage;

// A stream of a compound file as a byte stream. It is also a QIODevice (open unbuffered, read
// and write as the element allows), so it can be handed to any reader of devices. Holding it
// keeps its storage alive. Failures of the compound file raise StorageError.
class TStgStream : public QIODevice {
public:
    TStgStream(Stream Stream, std::shared_ptr<TStgStorage> ELParent);
    ~TStgStream() override;

    // Bytes moved; 0 when there is no stream behind this object.
    std::int64_t Read(char* Buffer, std::int64_t Count);
    std::int64_t Write(const char* Buffer, std::int64_t Count);
    // The new position.
    std::int64_t Seek(std::int64_t Offset, SeekOrigin Origin);
    std::int64_t Seek(int Offset, std::uint16_t Origin);
    std::int64_t Position();
    void SetPosition(std::int64_t Value);
    std::int64_t Size() const;
    void SetSize(std::int64_t NewSize);

    const Stream& _IStream() const { return FStream; }
    TStgStorage* Parent() const { return FParent.get(); }
    TStgInfo Info() const;
    TCSProgress OnProgress;

    // Replaces the contents by the file's; EFOpenError when it cannot be opened.
    void LoadFromFile(const QString& FileName);
    // Writes the whole stream into the file (through a temporary file); EFCreateError on failure.
    void SaveToFile(const QString& FileName);
    // A second stream object on the same element and storage.
    std::unique_ptr<TStgStream> Clone();

    // Little-endian values at the position: 8 bytes; a 32-bit count of UTF-16 code units and the
    // units; 4 bytes (1 or 0). Reading past the end raises EReadError.
    void WriteInteger(std::int64_t Value);
    std::int64_t ReadInteger();
    void WriteString(const QString& Value);
    QString ReadString();
    void WriteBoolean(bool Value);
    bool ReadBoolean();

    bool isSequential() const override { return false; }
    qint64 size() const override;
    bool seek(qint64 pos) override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 len) override;

private:
    void ReadExactly(char* buffer, std::int64_t count);

    Stream FStream;
    std::shared_ptr<TStgStorage> FParent;
};

}  // namespace platform
