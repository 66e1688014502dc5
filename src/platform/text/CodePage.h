#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace platform {

// Windows code page numbers, converted through the C library's iconv.
namespace CodePage {
constexpr int Utf16LE = 1200;
constexpr int Utf16BE = 1201;
constexpr int Windows1252 = 1252;
constexpr int ShiftJis = 932;
// GB 2312 proper (EUC-CN), without the extensions of code page 936.
constexpr int Gb2312 = 20936;
constexpr int Utf8 = 65001;
}  // namespace CodePage

// The code page that stands for the system's "ANSI" code page wherever a file format stores
// single-byte text. One place, so that changing it changes every reader and writer.
int AnsiCodePage();

// The code page of a GDI font character set (a LOGFONT's lfCharSet). DEFAULT_CHARSET (1) stands
// for the system's default, whose code page is the ANSI one, as is that of every set without a
// code page of its own.
int CharsetToCodePage(std::uint8_t charset);

// UTF-16 to the code page. A character the code page cannot carry raises EConvertError.
QByteArray EncodeText(const QString& text, int codePage);

// The code page to UTF-16. A byte sequence that is not valid in the code page raises EConvertError.
QString DecodeText(const QByteArray& bytes, int codePage);

// Whether every character of the text has a form in the code page.
bool CanEncodeText(const QString& text, int codePage);

}  // namespace platform
