#pragma once

// Checks shared by the symbology tests: our encoders' bars against zint's module dumps and bar
// states, and read back by zxing-cpp and zbarimg.

#include "barcode/AbstractBarcode.h"
#include "oracles/Zint.h"
#include "oracles/ZxingDecoder.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace barcode::testing {

// The module width every test draws with, in inches.
constexpr double kModule = 0.01;

// Sets the code, draws the symbol and returns the encoder's bars (narrow = kModule).
const TBars& Draw(TAbstractBarcode& encoder, const QString& code, double barRatio);

// The one module row of a linear symbol.
oracles::ModuleRows LinearRows(const TBars& bars);

// The widths in modules of the runs of the row, bars and spaces alternating from the first bar.
std::vector<int> RunsOf(const std::string& row);
// Only the bar widths of the row.
std::vector<int> BarRunsOf(const std::string& row);

// The bar states of a four-state symbol drawn with AddBar_Char ("F", "A", "D", "T"), one per
// 2.5-module pitch, "-" where a pitch holds no bar.
QString FourStatesOf(const TBars& bars, double barHeight);
// The same read from zint's three-row dump (ascenders, trackers, descenders).
QString ZintFourStates(const QString& symbology, const QByteArray& data);

// zxing-cpp's reading of the symbol.
oracles::Decoded ZxingRead(const TBars& bars, const QString& format);
// zbarimg's reading of the symbol drawn into a PNG named after the test.
QString ZbarRead(const TBars& bars, const QString& name);

// zbarimg's readings of many pictures: the content bytes of each, empty where it found nothing.
QList<QByteArray> ZbarReadAll(const QStringList& pictures);
// zxing-wasm's (zxing-cpp 2) readings of many pictures in one run, restricted to one of its format names:
// the content bytes of each, empty where it found nothing.
QList<QByteArray> ZxingWasmReadAll(const QString& format, const QStringList& pictures);

}  // namespace barcode::testing
