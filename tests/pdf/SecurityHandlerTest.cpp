#include "pdf/MD5.h"
#include "pdf/RC4.h"
#include "pdf/StandardSecurity.h"

#include "platform/text/Error.h"

#include <gtest/gtest.h>

namespace pdf {
namespace {

QByteArray Hex(const char* digits)
{
    return QByteArray::fromHex(digits);
}

TEST(RC4, KeystreamMatchesRfc6229)
{
    // RFC 6229, section 2: keystream bytes at offsets 0, 16, 240, 256 and 4096.
    const struct {
        const char* key;
        const char* blocks[5];
    } vectors[] = {
        {"0102030405",
         {"b2396305f03dc027ccc3524a0a1118a8", "6982944f18fc82d589c403a47a0d0919", "28cb1132c96ce286421dcaadb8b69eae",
          "1cfcf62b03eddb641d77dfcf7f8d8c93", "ff25b58995996707e51fbdf08b34d875"}},
        {"0102030405060708090a0b0c0d0e0f10",
         {"9ac7cc9a609d1ef7b2932899cde41b97", "5248c4959014126a6e8a84f11d1a9e1c", "065902e4b620f6cc36c8589f66432f2b",
          "d39d566bc6bce3010768151549f3873f", "a36a4c301ae8ac13610ccbc12256cacc"}},
    };
    const int offsets[] = {0, 16, 240, 256, 4096};
    for (const auto& vector : vectors) {
        const QByteArray keystream = RC4Crypt(Hex(vector.key), QByteArray(4112, '\0'));
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(keystream.mid(offsets[i], 16).toHex(), QByteArray(vector.blocks[i])) << vector.key << " @" << offsets[i];
        // One keystream over several calls gives the same bytes as one call.
        TRC4 pieces(Hex(vector.key));
        QByteArray joined;
        for (int size : {1, 15, 240, 3856})
            joined += pieces.Crypt(QByteArray(size, '\0'));
        EXPECT_EQ(joined, keystream);
    }
}

TEST(RC4, EncryptsTextAndRefusesBadKeyLengths)
{
    EXPECT_EQ(RC4Crypt("Key", "Plaintext").toHex(), QByteArray("bbf316e8d940af0ad3"));
    EXPECT_EQ(RC4Crypt("Secret", "Attack at dawn").toHex(), QByteArray("45a01f645fc35b383552544b9bf5"));
    EXPECT_EQ(RC4Crypt("Key", RC4Crypt("Key", "round trip")), QByteArray("round trip"));
    EXPECT_THROW(TRC4{QByteArray()}, platform::Error);
    EXPECT_THROW(TRC4(QByteArray(257, 'k')), platform::Error);
    EXPECT_NO_THROW(TRC4(QByteArray(256, 'k')));
}

TEST(MD5, LongInputFedByteByByte)
{
    // RFC 1321 leaves this one out; it is the classic "a" repeated a million times.
    TMD5Context context;
    const char a = 'a';
    for (int i = 0; i < 1000000; ++i)
        context.Update(&a, 1);
    EXPECT_EQ(MD5DigestToHex(context.Final()), QByteArray("7707d6ae4e027c70eea2a935c2296f21"));
    EXPECT_EQ(MD5DigestToHex(MD5Buffer(QByteArray(1000000, 'a'))), QByteArray("7707d6ae4e027c70eea2a935c2296f21"));
}

TEST(StandardSecurity, PasswordsArePaddedToThirtyTwoBytes)
{
    const QByteArray padding = Hex("28bf4e5e4e758a4164004e56fffa01082e2e00b6d0683e802f0ca9fe6453697a");
    EXPECT_EQ(PadPassword({}), padding);
    EXPECT_EQ(PadPassword("abc"), "abc" + padding.left(29));
    EXPECT_EQ(PadPassword(QByteArray(40, 'x')), QByteArray(32, 'x'));
}

TEST(StandardSecurity, PermissionValues)
{
    using O = TPDFCriptoOption;
    const TPDFCtiptoOptions all{O::coPrint,   O::coModifyStructure, O::coCopyInformation, O::coModifyAnnotation,
                                O::coPrintHi, O::coFillAnnotation,  O::coExtractInfo,     O::coAssemble};
    const struct {
        TPDFKeyLength keyLength;
        TPDFCtiptoOptions options;
        std::int32_t value;
    } cases[] = {
        {TPDFKeyLength::kl40, {}, -64},
        {TPDFKeyLength::kl40, {O::coPrint}, -60},
        {TPDFKeyLength::kl40, all, -4},
        {TPDFKeyLength::kl40, {O::coPrintHi, O::coAssemble}, -64},
        {TPDFKeyLength::kl128, {}, -3904},
        {TPDFKeyLength::kl128, all, -4},
        {TPDFKeyLength::kl128, {O::coPrintHi}, -3904 + 2048},
        {TPDFKeyLength::kl128, {O::coFillAnnotation, O::coExtractInfo, O::coAssemble}, -3904 + 256 + 512 + 1024},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PermissionFlags(c.keyLength, c.options), c.value);
}

TEST(StandardSecurity, EmptyOwnerPasswordTakesTheUserPassword)
{
    for (const TPDFKeyLength keyLength : {TPDFKeyLength::kl40, TPDFKeyLength::kl128}) {
        EXPECT_EQ(CalcOwnerPassword({}, "user", keyLength), CalcOwnerPassword("user", "user", keyLength));
        EXPECT_NE(CalcOwnerPassword({}, "user", keyLength), CalcOwnerPassword({}, {}, keyLength));
        EXPECT_EQ(CalcOwnerPassword("owner", "user", keyLength).size(), 32);
    }
}

TEST(StandardSecurity, KeysAndEntries)
{
    const QByteArray fileID = Hex("00112233445566778899aabbccddeeff");
    const TStandardSecurity r2("user", "owner", TPDFKeyLength::kl40, {}, fileID);
    EXPECT_EQ(r2.Key().size(), 5);
    EXPECT_EQ(ObjectKey(r2.Key(), 7).size(), 10);
    const TStandardSecurity r3("user", "owner", TPDFKeyLength::kl128, {}, fileID);
    EXPECT_EQ(r3.Key().size(), 16);
    EXPECT_EQ(ObjectKey(r3.Key(), 7).size(), 16);
    // The object key depends on the object number, so equal strings differ between objects.
    EXPECT_NE(r3.EncryptString("text", 7), r3.EncryptString("text", 8));
    EXPECT_EQ(r3.EncryptString({}, 7), QByteArray());
    // Revision 3's /U is a function of the key and the file identifier; its arbitrary half is zero.
    const QByteArray entry = CalcUserPassword(r3.Key(), fileID, TPDFKeyLength::kl128);
    EXPECT_EQ(entry, CalcUserPassword(r3.Key(), fileID, TPDFKeyLength::kl128));
    EXPECT_NE(entry.left(16), CalcUserPassword(r3.Key(), Hex("ffeeddccbbaa99887766554433221100"), TPDFKeyLength::kl128).left(16));
    EXPECT_EQ(entry.mid(16), QByteArray(16, '\0'));
    EXPECT_EQ(CalcUserPassword(r2.Key(), fileID, TPDFKeyLength::kl40), RC4Crypt(r2.Key(), PadPassword({})));
}

TEST(StandardSecurity, DictionaryLinesByRevision)
{
    const QByteArray fileID = Hex("00112233445566778899aabbccddeeff");
    const QList<QByteArray> r2 = TStandardSecurity({}, {}, TPDFKeyLength::kl40, {}, fileID).DictionaryLines();
    EXPECT_EQ(r2.mid(0, 4), (QList<QByteArray>{"/Filter /Standard", "/V 1", "/R 2", "/P -64"}));
    const QList<QByteArray> r3 =
        TStandardSecurity({}, {}, TPDFKeyLength::kl128, {}, fileID).DictionaryLines();
    EXPECT_EQ(r3.mid(0, 5), (QList<QByteArray>{"/Filter /Standard", "/V 2", "/R 3", "/Length 128", "/P -3904"}));
    EXPECT_TRUE(r3[5].startsWith("/O (") && r3[6].startsWith("/U ("));
}

}  // namespace
}  // namespace pdf
