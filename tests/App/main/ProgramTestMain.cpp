// The main of the main window's tests: the tests under the program's own application object, which
// shows an error that escapes an event instead of letting it end the process.
#include "App/ui/ProgramApplication.h"
#include "oracles/TestRunner.h"

int main(int argc, char** argv)
{
    return oracles::RunTests(argc, argv, [](int& count, char** arguments) -> std::unique_ptr<QApplication> {
        return std::make_unique<app::ProgramApplication>(count, arguments);
    });
}
