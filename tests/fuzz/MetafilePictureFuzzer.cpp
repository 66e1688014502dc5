// A metafile picture as a label shows it: bytes that begin like an enhanced or a Windows metafile
// are refused with a reason, or read and played by the picture player onto a small picture, as the
// picture library's thumbnail does. Nothing else escapes.
#include "document/PictureDecoder.h"

#include <QGuiApplication>
#include <QSize>

#include <cstddef>
#include <cstdint>

namespace {

// A metafile's text is measured with fonts, which need the application object.
bool StartQt()
{
    static int argc = 1;
    static char name[] = "fuzz_metafile_picture";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = StartQt();
    (void)started;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (document::LooksLikeMetafile(bytes))
        document::DecodePicture(bytes, QSize(64, 64));
    return 0;
}
