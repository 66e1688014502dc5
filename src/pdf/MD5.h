#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

namespace pdf {

// RFC 1321 message digest.
using TMD5Digest = std::array<std::uint8_t, 16>;

class TMD5Context {
public:
    TMD5Context() { Reset(); }
    void Update(const void* buffer, std::size_t length);
    void Update(const QByteArray& bytes) { Update(bytes.constData(), static_cast<std::size_t>(bytes.size())); }
    // The digest of everything given; the context starts over afterwards.
    TMD5Digest Final();

private:
    void Reset();
    void Transform(const std::uint8_t* block);

    std::array<std::uint32_t, 4> FState{};
    std::uint64_t FLength = 0;
    std::array<std::uint8_t, 64> FBuffer{};
};

TMD5Digest MD5Buffer(const void* data, std::size_t length);
inline TMD5Digest MD5Buffer(const QByteArray& bytes)
{
    return MD5Buffer(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// 32 lower-case hexadecimal digits, first byte first.
QByteArray MD5DigestToHex(const TMD5Digest& digest);

// The hexadecimal digest of the text's UTF-16LE bytes.
QByteArray MD5String(const QString& s);

}  // namespace pdf
