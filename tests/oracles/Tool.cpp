#include "oracles/Tool.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace oracles {

ToolResult runTool(const QString& program, const QStringList& arguments, const QByteArray& input,
                   const QString& workingDirectory)
{
    ToolResult result;
    QProcess process;
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start(program, arguments);
    if (!process.waitForStarted()) {
        ADD_FAILURE() << "cannot start " << program.toStdString() << ": " << process.errorString().toStdString()
                      << " (scripts/install-deps installs the test oracles)";
        return result;
    }
    result.started = true;
    if (!input.isEmpty())
        process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << program.toStdString() << " did not finish within two minutes";
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

QString debianPython()
{
    const QString system = QStringLiteral("/usr/bin/python3");
    return QFileInfo::exists(system) ? system : QStringLiteral("python3");
}

QStringList iniSectionByPython(const QString& path, const QString& section)
{
    const ToolResult python = runTool(debianPython(),
                                      {QStringLiteral("-c"),
                                       QStringLiteral("import configparser,sys\n"
                                                      "c=configparser.ConfigParser(strict=False,interpolation=None)\n"
                                                      "c.optionxform=str\n"
                                                      "c.read(sys.argv[1],encoding='utf-8-sig')\n"
                                                      "for k,v in c[sys.argv[2]].items(): print(k+'='+v)"),
                                       path, section});
    EXPECT_TRUE(python.ok()) << python.err.toStdString();
    return QString::fromUtf8(python.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}  // namespace oracles
