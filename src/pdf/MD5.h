#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

#include <array>
#include <cstdint>

namespace pdf {

// RFC 1321 message digest.
using TMD5Digest = std::array<std::uint8_t, 16>;

class TMD5Context {
public:
    TMD5Context();
    void Update(const void* buffer, std::size_t length);
    // The digest of everything given; the context starts over afterwards.
    TMD5Digest Final();

private:
    QCryptographicHash FHash;
};

TMD5Digest MD5Buffer(const void* data, std::size_t length);

// 32 lower-case hexadecimal digits, first byte first.
QByteArray MD5DigestToHex(const TMD5Digest& digest);

// The hexadecimal digest of the text's UTF-16LE bytes.
QByteArray MD5String(const QString& s);

}  // namespace pdf
