// libFuzzer entry for the importer of earlier-version label files ("scripts/fuzz oldlabel"); the
// seed corpus in tests/App/import/data/fuzz-seeds is replayed by the normal tests.
#include "App/import/ImportError.h"
#include "App/import/OldLabelImport.h"
#include "document/Document.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_oldlabel";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        app::ImportOldLabel(bytes, {}, app::TDataSetting{}, document::Inch, {});
    } catch (const app::EImportError&) {
    }
    return 0;
}
