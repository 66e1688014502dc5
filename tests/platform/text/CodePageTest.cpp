#include "platform/text/CodePage.h"
#include "platform/text/ConvertError.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(CodePage, Windows1252RoundTripsEveryByte)
{
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte)
        all += static_cast<char>(byte);
    const QString text = DecodeText(all, CodePage::Windows1252);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text.at(0x80), QChar(0x20AC));  // euro sign
    EXPECT_EQ(text.at(0x9F), QChar(0x0178));  // Y with diaeresis
    EXPECT_EQ(text.at(0x81), QChar(0x0081));  // undefined bytes keep their value
    EXPECT_EQ(text.at(0xE9), QChar(0x00E9));
    EXPECT_EQ(EncodeText(text, CodePage::Windows1252), all);
    EXPECT_EQ(AnsiCodePage(), CodePage::Windows1252);
}

TEST(CodePage, Cp932CarriesKanjiAndHalfWidthKatakana)
{
    struct Case {
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {QStringLiteral("ABC"), "ABC"},
        {QString::fromUtf8("\xef\xbd\xb1\xef\xbe\x9d"), "\xb1\xdd"},      // half-width katakana A, N
        {QString::fromUtf8("\xe6\xbc\xa2\xe5\xad\x97"), "\x8a\xbf\x8e\x9a"},  // kanji for "kanji"
        {QString::fromUtf8("\xe3\x81\x82"), "\x82\xa0"},                   // hiragana A
        {QString::fromUtf8("\xef\xbd\x9e"), "\x81\x60"},                   // full-width tilde (CP932, not JIS)
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeText(c.text, CodePage::ShiftJis), c.bytes) << c.text.toStdString();
        EXPECT_EQ(DecodeText(c.bytes, CodePage::ShiftJis), c.text) << c.text.toStdString();
    }
}

// GB 2312 proper: A1AA is the horizontal bar U+2015 (code page 936 gives it to the em dash U+2014,
// which GB 2312 lacks), A1A4 the katakana middle dot; the euro sign has no form.
TEST(CodePage, Gb2312)
{
    EXPECT_EQ(EncodeText(QString::fromUtf8("\xe2\x80\x95\xe3\x83\xbb\xe4\xb8\xad"), CodePage::Gb2312), "\xa1\xaa\xa1\xa4\xd6\xd0");
    EXPECT_EQ(DecodeText("\xa1\xaa", CodePage::Gb2312), QString(QChar(0x2015)));
    EXPECT_FALSE(CanEncodeText(QString(QChar(0x2014)), CodePage::Gb2312));
    EXPECT_FALSE(CanEncodeText(QString(QChar(0x20AC)), CodePage::Gb2312));
}

TEST(CodePage, UnencodableTextIsAnErrorNamingTheCharacter)
{
    EXPECT_FALSE(CanEncodeText(QString::fromUtf8("caf\xc3\xa9 \xe6\xbc\xa2"), CodePage::Windows1252));
    EXPECT_TRUE(CanEncodeText(QString::fromUtf8("caf\xc3\xa9"), CodePage::Windows1252));
    try {
        EncodeText(QString::fromUtf8("ab\xc4\x80"), CodePage::ShiftJis);
        FAIL() << "U+0100 has no Shift JIS form";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.GetReason(), Reason(ConvertFailure::CharacterNotInCodePage,
                                           {QStringLiteral("0100"), QStringLiteral("3"), QStringLiteral("932")}));
    }
    // A lead byte with nothing after it.
    EXPECT_THROW(DecodeText("A\x82", CodePage::ShiftJis), EConvertError);
    EXPECT_THROW(DecodeText("A", 99999), EConvertError);
}

TEST(CodePage, Utf8AndUtf16)
{
    const QString text = QString::fromUtf8("\xe2\x82\xac x");
    EXPECT_EQ(EncodeText(text, CodePage::Utf8), QByteArray("\xe2\x82\xac x"));
    EXPECT_EQ(EncodeText(text, CodePage::Utf16BE), QByteArray("\x20\xac\x00\x20\x00\x78", 6));
    EXPECT_EQ(DecodeText(QByteArray("\xac\x20\x20\x00\x78\x00", 6), CodePage::Utf16LE), text);
    EXPECT_THROW(DecodeText("\xff\xfe", CodePage::Utf8), EConvertError);
}

}  // namespace
}  // namespace platform
