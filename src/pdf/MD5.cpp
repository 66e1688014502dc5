#include "pdf/MD5.h"

#include <algorithm>

namespace pdf {

TMD5Context::TMD5Context() : FHash(QCryptographicHash::Md5) {}

void TMD5Context::Update(const void* buffer, std::size_t length)
{
    FHash.addData(QByteArrayView(static_cast<const char*>(buffer), static_cast<qsizetype>(length)));
}

TMD5Digest TMD5Context::Final()
{
    const QByteArray result = FHash.result();
    FHash.reset();
    TMD5Digest digest{};
    std::copy_n(reinterpret_cast<const std::uint8_t*>(result.constData()), digest.size(), digest.begin());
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
    return MD5DigestToHex(MD5Buffer(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace pdf
