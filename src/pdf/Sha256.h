#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

struct evp_md_ctx_st;

namespace pdf {

// A SHA-256 digest made by the crypto library, which uses the processor's SHA instructions where
// there are any: a picture added on every page is hashed on every page, and Qt's own digest took
// longer than writing the whole page.
class TSha256 {
public:
    TSha256();
    ~TSha256();
    TSha256(const TSha256&) = delete;
    TSha256& operator=(const TSha256&) = delete;

    void AddData(QByteArrayView data);
    // The 32-byte digest of everything added.
    QByteArray Result();

private:
    std::unique_ptr<evp_md_ctx_st, void (*)(evp_md_ctx_st*)> FContext;
};

}  // namespace pdf
