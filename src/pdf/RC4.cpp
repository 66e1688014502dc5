#include "pdf/RC4.h"

#include "platform/text/Error.h"

#include <numeric>
#include <utility>

namespace pdf {

TRC4::TRC4(const std::uint8_t* key, std::size_t length)
{
    if (length < 1 || length > 256)
        throw platform::Error(platform::ErrorKind::Internal, QStringLiteral("RC4: Invalid key length"));
    std::iota(FState.begin(), FState.end(), std::uint8_t{0});
    std::uint8_t j = 0;
    for (std::size_t i = 0; i < FState.size(); ++i) {
        j = static_cast<std::uint8_t>(j + FState[i] + key[i % length]);
        std::swap(FState[i], FState[j]);
    }
}

void TRC4::Crypt(const std::uint8_t* source, std::uint8_t* dest, std::size_t count)
{
    for (std::size_t n = 0; n < count; ++n) {
        ++FI;
        FJ = static_cast<std::uint8_t>(FJ + FState[FI]);
        std::swap(FState[FI], FState[FJ]);
        dest[n] = source[n] ^ FState[static_cast<std::uint8_t>(FState[FI] + FState[FJ])];
    }
}

QByteArray TRC4::Crypt(const QByteArray& data)
{
    QByteArray result(data.size(), Qt::Uninitialized);
    Crypt(reinterpret_cast<const std::uint8_t*>(data.constData()), reinterpret_cast<std::uint8_t*>(result.data()),
          static_cast<std::size_t>(data.size()));
    return result;
}

QByteArray RC4Crypt(const QByteArray& key, const QByteArray& data)
{
    return TRC4(key).Crypt(data);
}

}  // namespace pdf
