#include "pdf/MD5.h"

#include <bit>
#include <cstring>

namespace pdf {

namespace {

// RFC 1321, 3.4: the per-step shift amounts of the four rounds.
constexpr std::uint32_t Shifts[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                      5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                      4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                      6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// RFC 1321, 3.4: T[i] = floor(2^32 * |sin(i + 1)|).
constexpr std::uint32_t Sines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

std::uint32_t LoadLE(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

void TMD5Context::Reset()
{
    // RFC 1321, 3.3: the initial buffer A, B, C, D.
    FState = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    FLength = 0;
}

void TMD5Context::Transform(const std::uint8_t* block)
{
    std::uint32_t x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = LoadLE(block + 4 * i);
    std::uint32_t a = FState[0], b = FState[1], c = FState[2], d = FState[3];
    for (int i = 0; i < 64; ++i) {
        std::uint32_t f;
        int g;
        switch (i / 16) {
        case 0: f = (b & c) | (~b & d); g = i; break;
        case 1: f = (d & b) | (~d & c); g = (5 * i + 1) % 16; break;
        case 2: f = b ^ c ^ d; g = (3 * i + 5) % 16; break;
        default: f = c ^ (b | ~d); g = (7 * i) % 16; break;
        }
        const std::uint32_t rotated = std::rotl(a + f + Sines[i] + x[g], static_cast<int>(Shifts[i]));
        a = d;
        d = c;
        c = b;
        b += rotated;
    }
    FState[0] += a;
    FState[1] += b;
    FState[2] += c;
    FState[3] += d;
}

void TMD5Context::Update(const void* buffer, std::size_t length)
{
    auto* bytes = static_cast<const std::uint8_t*>(buffer);
    std::size_t used = static_cast<std::size_t>(FLength % 64);
    FLength += length;
    if (used > 0) {
        const std::size_t take = std::min(length, 64 - used);
        std::memcpy(FBuffer.data() + used, bytes, take);
        used += take;
        bytes += take;
        length -= take;
        if (used < 64)
            return;
        Transform(FBuffer.data());
    }
    for (; length >= 64; bytes += 64, length -= 64)
        Transform(bytes);
    if (length > 0)
        std::memcpy(FBuffer.data(), bytes, length);
}

TMD5Digest TMD5Context::Final()
{
    // RFC 1321, 3.1 and 3.2: a 1 bit, zeros up to 56 bytes modulo 64, then the bit length.
    const std::uint64_t bits = FLength * 8;
    const std::size_t used = static_cast<std::size_t>(FLength % 64);
    std::uint8_t tail[72] = {0x80};
    const std::size_t padding = used < 56 ? 56 - used : 120 - used;
    for (int i = 0; i < 8; ++i)
        tail[padding + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bits >> (8 * i));
    Update(tail, padding + 8);
    TMD5Digest digest{};
    for (std::size_t i = 0; i < 16; ++i)
        digest[i] = static_cast<std::uint8_t>(FState[i / 4] >> (8 * (i % 4)));
    Reset();
    return digest;
}

TMD5Digest MD5Buffer(const void* data, std::size_t length)
{
    TMD5Context context;
    context.Update(data, length);
    return context.Final();
}

QByteArray MD5DigestToHex(const TMD5Digest& digest)
{
    return QByteArray(reinterpret_cast<const char*>(digest.data()), static_cast<int>(digest.size())).toHex();
}

QByteArray MD5String(const QString& s)
{
    QByteArray bytes;
    bytes.reserve(s.size() * 2);
    for (const QChar c : s) {
        bytes += static_cast<char>(c.unicode() & 0xFF);
        bytes += static_cast<char>(c.unicode() >> 8);
    }
    return MD5DigestToHex(MD5Buffer(bytes));
}

}  // namespace pdf
