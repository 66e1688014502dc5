#pragma once

#include <QByteArray>

#include <functional>

class QObject;

namespace platform {

class TBinaryReader;
class TBinaryWriter;

// What an object's DefineProperties hook talks to: the reader or the writer of a stream. A class
// defines properties of its own beyond its published ones ("Picture", "BarcodeX", the lines of
// a string list): each with a procedure that reads its value, one that writes it, and whether
// there is anything to write.
class TFiler {
public:
    using TReadProc = std::function<void(TBinaryReader&)>;
    using TWriteProc = std::function<void(TBinaryWriter&)>;
    using TBinaryReadProc = std::function<void(const QByteArray&)>;
    using TBinaryWriteProc = std::function<QByteArray()>;

    virtual ~TFiler() = default;

    // A value of any kind, read from and written to the stream by the procedures themselves.
    virtual void DefineProperty(const QByteArray& name, const TReadProc& readData, const TWriteProc& writeData,
                                bool hasData) = 0;
    // A block of bytes, stored as a binary value.
    virtual void DefineBinaryProperty(const QByteArray& name, const TBinaryReadProc& readData,
                                      const TBinaryWriteProc& writeData, bool hasData) = 0;

    // While writing: the object that the class's constructor makes (the defaults a stored value
    // is compared with), or nullptr when there is none. Always nullptr while reading.
    virtual const QObject* Ancestor() const { return nullptr; }
};

}  // namespace platform
