#pragma once

#include <QApplication>

#include <functional>
#include <memory>

namespace oracles {

using ApplicationMaker = std::function<std::unique_ptr<QApplication>(int& argc, char** argv)>;

// What the main of a test executable does: the application `make` gives (headless under
// QT_QPA_PLATFORM=offscreen unless told otherwise), so that tests of fonts, pictures and widgets
// find Qt ready, and the system's printers as the program has them (tests stand their own
// catalogues in its place), then GoogleTest. Returns the tests' exit code.
int RunTests(int argc, char** argv, const ApplicationMaker& make);

}  // namespace oracles
