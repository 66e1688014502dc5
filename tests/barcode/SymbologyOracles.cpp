#include "SymbologyOracles.h"

#include "BarsOracle.h"
#include "oracles/Tool.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <vector>

namespace barcode::testing {

const TBars& Draw(TAbstractBarcode& encoder, const QString& code, double barRatio)
{
    encoder.BarWidth = kModule;
    encoder.BarRatio = barRatio;
    encoder.BarHeight = 0.5;
    encoder.SetCode(code);
    encoder.MakeBarcode();
    return encoder.Bars;
}

oracles::ModuleRows LinearRows(const TBars& bars)
{
    return ModuleRowsFor(bars, kModule);
}

std::vector<int> RunsOf(const std::string& row)
{
    std::vector<int> runs;
    std::size_t at = 0;
    const std::size_t end = row.find_last_of('1') + 1;
    while (at < end) {
        const char kind = row[at];
        std::size_t next = at;
        while (next < end && row[next] == kind)
            ++next;
        runs.push_back(static_cast<int>(next - at));
        at = next;
    }
    return runs;
}

std::vector<int> BarRunsOf(const std::string& row)
{
    const std::vector<int> runs = RunsOf(row);
    std::vector<int> bars;
    for (std::size_t i = 0; i < runs.size(); i += 2)
        bars.push_back(runs[i]);
    return bars;
}

QString FourStatesOf(const TBars& bars, double barHeight)
{
    QString states;
    for (const TBar& bar : bars.BarList) {
        const auto index = static_cast<qsizetype>(std::lround(bar.FOffsetX / (2.5 * kModule)));
        while (states.size() <= index)
            states += u'-';
        const bool ascender = bar.FOffsetY < barHeight / 6;
        const bool descender = bar.FOffsetY + bar.FBarHeight > barHeight * 5 / 6;
        states[index] = ascender ? (descender ? u'F' : u'A') : (descender ? u'D' : u'T');
    }
    return states;
}

QString ZintFourStates(const QString& symbology, const QByteArray& data)
{
    const oracles::ModuleRows rows = oracles::zintDump(symbology, data);
    if (rows.size() != 3)
        return QStringLiteral("zint gave %1 rows").arg(rows.size());
    QString states;
    const std::size_t end = rows[1].find_last_of('1') + 1;
    for (std::size_t x = 0; x < end; x += 2) {
        const bool ascender = rows[0][x] == '1';
        const bool descender = rows[2][x] == '1';
        states += ascender ? (descender ? u'F' : u'A') : (descender ? u'D' : u'T');
    }
    return states;
}

oracles::Decoded ZxingRead(const TBars& bars, const QString& format)
{
    oracles::RasterOptions raster;
    raster.moduleInches = kModule;
    oracles::DecodeOptions options;
    options.format = format;
    return oracles::decodeRects(DarkRectsOf(bars), raster, options);
}

QString ZbarRead(const TBars& bars, const QString& name)
{
    const QString path = WritePng(bars, kModule, name);
    const oracles::ToolResult result = oracles::runTool(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), path});
    return QString::fromUtf8(result.out).trimmed();
}

QList<QByteArray> ZbarReadAll(const QStringList& pictures)
{
    // One run per picture (a few at a time): within one run zbar's DataBar decoder keeps the segments
    // of earlier pictures and joins them with later ones.
    const auto read = [](const QString& picture) {
        const QStringList arguments{QStringLiteral("--raw"), QStringLiteral("-q"), picture};
        QByteArray reading = oracles::runTool(QStringLiteral("zbarimg"), arguments).out;
        if (reading.endsWith('\n'))
            reading.chop(1);
        return reading;
    };
    constexpr qsizetype Parallel = 4;
    QList<QByteArray> readings;
    for (qsizetype first = 0; first < pictures.size(); first += Parallel) {
        std::vector<std::future<QByteArray>> running;
        for (qsizetype i = first; i < std::min(first + Parallel, pictures.size()); ++i)
            running.push_back(std::async(std::launch::async, read, pictures[i]));
        for (std::future<QByteArray>& reading : running)
            readings.append(reading.get());
    }
    return readings;
}

QList<QByteArray> ZxingWasmReadAll(const QString& format, const QStringList& pictures)
{
    const QStringList arguments = QStringList{QStringLiteral(TORVANE_TEST_DATA "/zxing-wasm-read.mjs"),
                                              QStringLiteral("/opt/torvane/zxing-wasm"), format}
        + pictures;
    const oracles::ToolResult result = oracles::runTool(QStringLiteral("node"), arguments);
    QList<QByteArray> readings;
    for (const QByteArray& line : result.out.trimmed().split('\n')) {
        const qsizetype space = line.indexOf(' ');
        readings.append(space < 0 ? QByteArray() : QByteArray::fromHex(line.mid(space + 1)));
    }
    while (readings.size() < pictures.size())
        readings.append(QByteArray());
    return readings;
}

}  // namespace barcode::testing
