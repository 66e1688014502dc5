#include "oracles/Zint.h"

#include "oracles/Tool.h"

#include <QTemporaryFile>

namespace oracles {

namespace {

std::string bitsOfHexRow(const QByteArray& line)
{
    std::string bits;
    for (char c : line) {
        if (c == ' ')
            continue;
        const int nibble = QByteArray(1, c).toInt(nullptr, 16);
        for (int bit = 3; bit >= 0; --bit)
            bits += (nibble >> bit & 1) ? '1' : '0';
    }
    return bits;
}

}  // namespace

ModuleRows zintDump(const QString& symbology, const QByteArray& data, const QStringList& extraArguments)
{
    QTemporaryFile input;
    if (!input.open()) {
        ADD_FAILURE() << "cannot write zint's input file";
        return {};
    }
    input.write(data);
    input.flush();
    QStringList arguments{QStringLiteral("--barcode=") + symbology, QStringLiteral("--dump"),
                          QStringLiteral("--input=") + input.fileName()};
    arguments += extraArguments;
    const ToolResult result = runTool(QStringLiteral("zint"), arguments);
    if (!result.ok() || result.out.startsWith("Error")) {
        ADD_FAILURE() << "zint refused " << symbology.toStdString() << " '" << data.toStdString()
                      << "': " << (result.err + result.out).trimmed().toStdString();
        return {};
    }
    ModuleRows rows;
    for (const QByteArray& line : result.out.split('\n'))
        if (!line.trimmed().isEmpty())
            rows.push_back(bitsOfHexRow(line.trimmed()));
    return rows;
}

testing::AssertionResult sameModules(const ModuleRows& ours, const ModuleRows& zint)
{
    if (ours.size() != zint.size())
        return testing::AssertionFailure() << "we have " << ours.size() << " rows, zint has " << zint.size();
    for (std::size_t row = 0; row < ours.size(); ++row) {
        std::string padded = ours[row];
        padded.resize((padded.size() + 3) / 4 * 4, '0');
        if (padded == zint[row])
            continue;
        std::size_t column = 0;
        while (column < padded.size() && column < zint[row].size() && padded[column] == zint[row][column])
            ++column;
        return testing::AssertionFailure() << "row " << row << " differs from column " << column << "\n  ours: "
                                           << ours[row] << "\n  zint: " << zint[row];
    }
    return testing::AssertionSuccess();
}

}  // namespace oracles
