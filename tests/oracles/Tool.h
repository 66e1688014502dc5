#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "oracles/QtPrinters.h"

namespace oracles {

struct ToolResult {
    bool started = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;

    bool ok() const { return started && exitCode == 0; }
};

// Runs an outside program to its end (two minutes at most) and returns what it said.
// A program that cannot be started fails the running test with its name: an oracle that is
// missing is a broken installation, never a reason to skip.
ToolResult runTool(const QString& program, const QStringList& arguments, const QByteArray& input = {},
                   const QString& workingDirectory = {});

// The Debian interpreter, which has the Python packages scripts/install-deps installs.
QString debianPython();

// One section of an INI file as Python's configparser reads it (keys as written, a byte-order mark
// honoured, no interpolation): "key=value" lines in file order. A file Python cannot read fails
// the running test.
QStringList iniSectionByPython(const QString& path, const QString& section);

}  // namespace oracles
