#include "oracles/TestRunner.h"

#include "platform/printing/SystemPrinter.h"
#include "platform/printing/device/CupsPrinterCatalogue.h"

#include <gtest/gtest.h>

namespace oracles {

int RunTests(int argc, char** argv, const ApplicationMaker& make)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    const std::unique_ptr<QApplication> application = make(argc, argv);
    platform::printing::SetSystemPrinterCatalogue(std::make_shared<platform::printing::CupsPrinterCatalogue>());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

}  // namespace oracles
