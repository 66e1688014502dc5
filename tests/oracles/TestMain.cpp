// The main of every test executable that does not bring its own: the tests under a plain
// QApplication.
#include "oracles/TestRunner.h"

int main(int argc, char** argv)
{
    return oracles::RunTests(argc, argv, [](int& count, char** arguments) {
        return std::make_unique<QApplication>(count, arguments);
    });
}
