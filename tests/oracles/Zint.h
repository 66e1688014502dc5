#pragma once

#include "oracles/QtPrinters.h"
#include "oracles/Raster.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace oracles {

// The module rows that `zint --dump` gives for a symbology (zint's name or number) and data.
// zint pads each row to whole hexadecimal digits, so a row may end with up to three light
// modules that are not part of the symbol. Fails the running test when zint refuses the data.
ModuleRows zintDump(const QString& symbology, const QByteArray& data, const QStringList& extraArguments = {});

// Compares our module rows with zint's, allowing for zint's padding; the message names the
// first row and column that differ.
testing::AssertionResult sameModules(const ModuleRows& ours, const ModuleRows& zint);

}  // namespace oracles
