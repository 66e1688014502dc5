#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>

namespace pdf {

// The RC4 stream cipher. One object is one keystream: successive Crypt calls continue it, so a
// stream written in pieces is encrypted as if it had been written at once.
class TRC4 {
public:
    // A key of 1 to 256 bytes; any other length is an internal error.
    TRC4(const std::uint8_t* key, std::size_t length);
    explicit TRC4(const QByteArray& key)
        : TRC4(reinterpret_cast<const std::uint8_t*>(key.constData()), static_cast<std::size_t>(key.size()))
    {
    }

    // XORs count bytes with the keystream; source and dest may be the same buffer.
    void Crypt(const std::uint8_t* source, std::uint8_t* dest, std::size_t count);
    QByteArray Crypt(const QByteArray& data);

private:
    std::array<std::uint8_t, 256> FState{};
    std::uint8_t FI = 0;
    std::uint8_t FJ = 0;
};

// The whole of data encrypted with a fresh keystream of key.
QByteArray RC4Crypt(const QByteArray& key, const QByteArray& data);

}  // namespace pdf
