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

}  // namespace oracles
