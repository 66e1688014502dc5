#pragma once

#include "pdf/RC4.h"

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <set>

namespace pdf {

enum class TPDFKeyLength { kl40, kl128 };
enum class TPDFCriptoOption {
    coPrint, coModifyStructure, coCopyInformation, coModifyAnnotation, coPrintHi, coFillAnnotation, coExtractInfo,
    coAssemble
};
using TPDFCtiptoOptions = std::set<TPDFCriptoOption>;

// The password as the handler digests it: its first 32 bytes, filled up from the standard padding.
QByteArray PadPassword(const QByteArray& password);

// The /P value: revision 2 for kl40, revision 3 for kl128.
std::int32_t PermissionFlags(TPDFKeyLength keyLength, const TPDFCtiptoOptions& options);

// /O. An empty owner password is replaced by the user password, so a document with a user password
// cannot be opened without one.
QByteArray CalcOwnerPassword(const QByteArray& ownerPassword, const QByteArray& userPassword,
                             TPDFKeyLength keyLength);

// The file key: 5 bytes for revision 2, 16 for revision 3. fileID is the first /ID element's bytes.
QByteArray CalcKey(const QByteArray& userPassword, const QByteArray& ownerEntry, std::int32_t permissions,
                   const QByteArray& fileID, TPDFKeyLength keyLength);

// /U. For revision 3 its last 16 bytes are arbitrary; they are zero.
QByteArray CalcUserPassword(const QByteArray& key, const QByteArray& fileID, TPDFKeyLength keyLength);

// The RC4 key of one object's strings and streams (generation 0).
QByteArray ObjectKey(const QByteArray& key, int objectNumber);

// The standard security handler of one document being written: the values derived from the
// passwords when the document starts, and the encryption of each object's strings and streams.
class TStandardSecurity {
public:
    TStandardSecurity(const QByteArray& userPassword, const QByteArray& ownerPassword, TPDFKeyLength keyLength,
                      const TPDFCtiptoOptions& options, const QByteArray& fileID);

    TPDFKeyLength KeyLength() const { return FKeyLength; }
    std::int32_t Permissions() const { return FPermissions; }
    const QByteArray& OwnerEntry() const { return FOwnerEntry; }
    const QByteArray& Key() const { return FKey; }

    QByteArray EncryptString(const QByteArray& text, int objectNumber) const;
    // A fresh keystream for one stream object.
    TRC4 StreamCipher(int objectNumber) const { return TRC4(ObjectKey(FKey, objectNumber)); }
    // The encryption dictionary's key lines, /U computed now.
    QList<QByteArray> DictionaryLines() const;

private:
    TPDFKeyLength FKeyLength;
    std::int32_t FPermissions;
    QByteArray FFileID;
    QByteArray FOwnerEntry;
    QByteArray FKey;
};

}  // namespace pdf
