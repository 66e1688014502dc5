#pragma once

#include <QByteArray>

namespace datatest {

// A label file whose label holds the given number of lines, written as a file from elsewhere may
// be: past the limit that every save of the program holds to.
QByteArray LabelFileOfLines(int lines);

}  // namespace datatest
