#include "pdf/StandardSecurity.h"

#include "pdf/MD5.h"
#include "pdf/ValueEncoding.h"

#include <QList>


namespace pdf {

namespace {

// ISO 32000-1, 7.6.3.3, Algorithm 2 step a: the 32-byte padding string.
const std::uint8_t Padding[32] = {0x28, 0xBF, 0x4E, 0x5E, 0x4E, 0x75, 0x8A, 0x41, 0x64, 0x00, 0x4E,
                                  0x56, 0xFF, 0xFA, 0x01, 0x08, 0x2E, 0x2E, 0x00, 0xB6, 0xD0, 0x68,
                                  0x3E, 0x80, 0x2F, 0x0C, 0xA9, 0xFE, 0x64, 0x53, 0x69, 0x7A};

QByteArray PaddingBytes()
{
    return QByteArray(reinterpret_cast<const char*>(Padding), 32);
}

bool Is128(TPDFKeyLength keyLength)
{
    return keyLength == TPDFKeyLength::kl128;
}

QByteArray Digest(const TMD5Digest& digest)
{
    return QByteArray(reinterpret_cast<const char*>(digest.data()), static_cast<int>(digest.size()));
}

// Revision 3 hashes its first digest 50 more times.
QByteArray Rehash50(QByteArray digest)
{
    for (int i = 0; i < 50; ++i)
        digest = Digest(MD5Buffer(digest));
    return digest;
}

QByteArray XorKey(const QByteArray& key, int value)
{
    QByteArray result = key;
    for (char& byte : result)
        byte = static_cast<char>(byte ^ value);
    return result;
}

QByteArray LowBytesFirst(std::uint32_t value, int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

}  // namespace

QByteArray PadPassword(const QByteArray& password)
{
    const QByteArray cut = password.left(32);
    return cut + PaddingBytes().left(32 - cut.size());
}

std::int32_t PermissionFlags(TPDFKeyLength keyLength, const TPDFCtiptoOptions& options)
{
    // ISO 32000-1, Table 22: bit n has the value 2^(n-1).
    std::uint32_t flags = Is128(keyLength) ? 0xFFFFF0C0u : 0xFFFFFFC0u;
    const auto add = [&](TPDFCriptoOption option, std::uint32_t bit) {
        if (options.contains(option))
            flags |= bit;
    };
    add(TPDFCriptoOption::coPrint, 4);
    add(TPDFCriptoOption::coModifyStructure, 8);
    add(TPDFCriptoOption::coCopyInformation, 16);
    add(TPDFCriptoOption::coModifyAnnotation, 32);
    if (Is128(keyLength)) {
        add(TPDFCriptoOption::coFillAnnotation, 256);
        add(TPDFCriptoOption::coExtractInfo, 512);
        add(TPDFCriptoOption::coAssemble, 1024);
        add(TPDFCriptoOption::coPrintHi, 2048);
    }
    return static_cast<std::int32_t>(flags);
}

QByteArray CalcOwnerPassword(const QByteArray& ownerPassword, const QByteArray& userPassword,
                             TPDFKeyLength keyLength)
{
    // ISO 32000-1, 7.6.3.4, Algorithm 3.
    const QByteArray& owner = ownerPassword.isEmpty() ? userPassword : ownerPassword;
    QByteArray digest = Digest(MD5Buffer(PadPassword(owner)));
    if (Is128(keyLength))
        digest = Rehash50(digest);
    const QByteArray key = Is128(keyLength) ? digest : digest.left(5);
    QByteArray entry = RC4Crypt(key, PadPassword(userPassword));
    if (Is128(keyLength))
        for (int i = 1; i <= 19; ++i)
            entry = RC4Crypt(XorKey(key, i), entry);
    return entry;
}

QByteArray CalcKey(const QByteArray& userPassword, const QByteArray& ownerEntry, std::int32_t permissions,
                   const QByteArray& fileID, TPDFKeyLength keyLength)
{
    // ISO 32000-1, 7.6.3.3, Algorithm 2.
    TMD5Context context;
    context.Update(PadPassword(userPassword));
    context.Update(ownerEntry);
    context.Update(LowBytesFirst(static_cast<std::uint32_t>(permissions), 4));
    context.Update(fileID);
    QByteArray digest = Digest(context.Final());
    if (Is128(keyLength))
        return Rehash50(digest);
    return digest.left(5);
}

QByteArray CalcUserPassword(const QByteArray& key, const QByteArray& fileID, TPDFKeyLength keyLength)
{
    if (!Is128(keyLength))
        return RC4Crypt(key, PaddingBytes());  // ISO 32000-1, 7.6.3.4, Algorithm 4
    // ISO 32000-1, 7.6.3.4, Algorithm 5.
    TMD5Context context;
    context.Update(PaddingBytes());
    context.Update(fileID);
    QByteArray entry = Digest(context.Final());
    for (int i = 0; i <= 19; ++i)
        entry = RC4Crypt(XorKey(key, i), entry);
    // The 16 arbitrary bytes are zero, so that /U follows from the key and the file identifier.
    return entry + QByteArray(16, '\0');
}

QByteArray ObjectKey(const QByteArray& key, int objectNumber)
{
    // ISO 32000-1, 7.6.2, Algorithm 1: the key, three bytes of the object number, two of the generation.
    const QByteArray digest = Digest(MD5Buffer(key + LowBytesFirst(static_cast<std::uint32_t>(objectNumber), 3) +
                                               QByteArray(2, '\0')));
    return digest.left(std::min<qsizetype>(key.size() + 5, 16));
}

TStandardSecurity::TStandardSecurity(const QByteArray& userPassword, const QByteArray& ownerPassword,
                                     TPDFKeyLength keyLength, const TPDFCtiptoOptions& options,
                                     const QByteArray& fileID)
    : FKeyLength(keyLength),
      FPermissions(PermissionFlags(keyLength, options)),
      FFileID(fileID),
      FOwnerEntry(CalcOwnerPassword(ownerPassword, userPassword, keyLength)),
      FKey(CalcKey(userPassword, FOwnerEntry, FPermissions, fileID, keyLength))
{
}

QByteArray TStandardSecurity::EncryptString(const QByteArray& text, int objectNumber) const
{
    if (text.isEmpty())
        return text;
    return RC4Crypt(ObjectKey(FKey, objectNumber), text);
}

QList<QByteArray> TStandardSecurity::DictionaryLines() const
{
    QList<QByteArray> lines{"/Filter /Standard"};
    if (Is128(FKeyLength))
        lines << "/V 2" << "/R 3" << "/Length 128";
    else
        lines << "/V 1" << "/R 2";
    lines << "/P " + QByteArray::number(FPermissions);
    lines << "/O (" + EscapeLiteral(FOwnerEntry) + ")";
    lines << "/U (" + EscapeLiteral(CalcUserPassword(FKey, FFileID, FKeyLength)) + ")";
    return lines;
}

}  // namespace pdf
