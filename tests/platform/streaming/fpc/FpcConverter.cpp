#include "FpcConverter.h"

#include "oracles/Tool.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace fpc {

namespace {

// A folder in the build tree for this test process: ctest runs tests in parallel processes.
const QTemporaryDir& WorkDir()
{
    static const QTemporaryDir dir = [] {
        QDir().mkpath(QStringLiteral(FPC_BUILD_DIR));
        return QTemporaryDir(QStringLiteral(FPC_BUILD_DIR "/run-XXXXXX"));
    }();
    return dir;
}

// Compiles the Pascal converter once per test process.
QString FpcConverter()
{
    static const QString program = [] {
        const QString output = WorkDir().filePath(QStringLiteral("streamconv"));
        const oracles::ToolResult result = oracles::runTool(
            QStringLiteral("fpc"), {QStringLiteral("-FU") + WorkDir().path(), QStringLiteral("-o") + output,
                                    QStringLiteral(FPC_CONVERTER_SOURCE)});
        EXPECT_TRUE(result.ok()) << result.out.toStdString() << result.err.toStdString();
        return output;
    }();
    return program;
}

}  // namespace

QByteArray RunFpc(const char* direction, const QByteArray& input)
{
    const QString program = FpcConverter();
    const QString in = WorkDir().filePath(QStringLiteral("in.dat"));
    const QString out = WorkDir().filePath(QStringLiteral("out.dat"));
    QFile inFile(in);
    if (!inFile.open(QIODevice::WriteOnly | QIODevice::Truncate) || inFile.write(input) != input.size())
        ADD_FAILURE() << "cannot write " << in.toStdString();
    inFile.close();
    const oracles::ToolResult result = oracles::runTool(program, {QString::fromLatin1(direction), in, out});
    EXPECT_TRUE(result.ok()) << direction << ": " << result.out.toStdString() << result.err.toStdString();
    QFile outFile(out);
    if (!outFile.open(QIODevice::ReadOnly))
        return {};
    return outFile.readAll();
}

}  // namespace fpc
