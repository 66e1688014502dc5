#include "pdf/Sha256.h"

#include "pdf/PDFException.h"
#include "pdf/PdfFailure.h"

#include <openssl/evp.h>

namespace pdf {

namespace {

[[noreturn]] void fail()
{
    throw TPDFException(platform::Reason(PdfFailure::PictureDigest));
}

}  // namespace

TSha256::TSha256() : FContext(EVP_MD_CTX_new(), EVP_MD_CTX_free)
{
    if (!FContext || EVP_DigestInit_ex(FContext.get(), EVP_sha256(), nullptr) != 1)
        fail();
}

TSha256::~TSha256() = default;

void TSha256::AddData(QByteArrayView data)
{
    if (EVP_DigestUpdate(FContext.get(), data.data(), static_cast<std::size_t>(data.size())) != 1)
        fail();
}

QByteArray TSha256::Result()
{
    QByteArray digest(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(FContext.get(), reinterpret_cast<unsigned char*>(digest.data()), &length) != 1)
        fail();
    digest.truncate(length);
    return digest;
}

}  // namespace pdf
