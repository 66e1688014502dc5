// The main of every test executable: a QApplication (headless under QT_QPA_PLATFORM=offscreen)
// so that tests of fonts, pictures and widgets find Qt ready, and the system's printers as the
// program has them (tests stand their own catalogues in its place), then GoogleTest.
#include "platform/printing/SystemPrinter.h"
#include "platform/printing/device/CupsPrinterCatalogue.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    platform::printing::SetSystemPrinterCatalogue(std::make_shared<platform::printing::CupsPrinterCatalogue>());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
