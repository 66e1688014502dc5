#include "PdfOracles.h"

#include "oracles/Tool.h"
#include "pdf/PDFException.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace pdftest {

QString Message(const std::function<void()>& action)
{
    try {
        action();
    } catch (const platform::Error& error) {
        return error.Message();
    }
    return {};
}

QString OutputPath(const QString& name)
{
    const QString folder = QStringLiteral(TORVANE_TEST_OUTPUT) + QStringLiteral("/pdf");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void ExpectQpdfClean(const QString& path, const QString& password)
{
    QStringList arguments{QStringLiteral("--check"), path};
    if (!password.isEmpty())
        arguments << QStringLiteral("--password=") + password;
    const oracles::ToolResult result = oracles::runTool(QStringLiteral("qpdf"), arguments);
    EXPECT_EQ(result.exitCode, 0) << result.out.toStdString() << result.err.toStdString();
    EXPECT_FALSE(result.out.contains("WARNING") || result.err.contains("WARNING"))
        << result.out.toStdString() << result.err.toStdString();
    EXPECT_TRUE(result.out.contains("No syntax or stream encoding errors found")) << result.out.toStdString();
}

std::vector<FontRow> Fonts(const QString& path)
{
    const oracles::ToolResult result = oracles::runTool(QStringLiteral("pdffonts"), {path});
    EXPECT_TRUE(result.ok()) << result.err.toStdString();
    const QStringList lines = QString::fromUtf8(result.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.size() < 2)
        return {};
    // The second line's dashes mark the columns: name, type, encoding, emb, sub, uni, object.
    std::vector<std::pair<qsizetype, qsizetype>> columns;
    for (qsizetype at = lines[1].indexOf(u'-'); at >= 0;) {
        const qsizetype end = lines[1].indexOf(u' ', at);
        columns.emplace_back(at, (end < 0 ? lines[1].size() : end) - at);
        at = end < 0 ? -1 : lines[1].indexOf(u'-', end);
    }
    std::vector<FontRow> rows;
    for (const QString& line : lines.mid(2)) {
        const auto column = [&](std::size_t i) { return line.mid(columns[i].first, columns[i].second).trimmed(); };
        if (columns.size() < 6) {
            ADD_FAILURE() << "pdffonts heading: " << lines[1].toStdString();
            break;
        }
        rows.push_back({column(0), column(1), column(3) == QLatin1String("yes"), column(4) == QLatin1String("yes"),
                        column(5) == QLatin1String("yes")});
    }
    return rows;
}

QJsonObject ReadByPdfJs(const QString& path, const QString& password)
{
    QStringList arguments{QStringLiteral(TORVANE_SOURCE_DIR "/tests/pdf/data/pdfjs-read.mjs"),
                          QStringLiteral("/opt/torvane/pdfjs"), path};
    if (!password.isEmpty())
        arguments << password;
    const oracles::ToolResult result = oracles::runTool(QStringLiteral("node"), arguments);
    EXPECT_TRUE(result.ok()) << result.err.toStdString();
    return QJsonDocument::fromJson(result.out).object();
}

QString PdfInfo(const QString& path, const QStringList& extra)
{
    const oracles::ToolResult result = oracles::runTool(QStringLiteral("pdfinfo"), QStringList(extra) << path);
    EXPECT_TRUE(result.ok()) << result.err.toStdString();
    return QString::fromUtf8(result.out);
}

QString ReadingOrderCharacters(const QString& path, int page)
{
    const QString number = QString::number(page);
    const oracles::ToolResult result = oracles::runTool(
        QStringLiteral("pdftotext"), {QStringLiteral("-f"), number, QStringLiteral("-l"), number, QStringLiteral("-enc"),
                                      QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    EXPECT_TRUE(result.ok()) << result.err.toStdString();
    return QString::fromUtf8(result.out).remove(QRegularExpression(QStringLiteral("[\u202A-\u202E\\s]")));
}

std::vector<ShownCharacter> MuPdfCharacters(const QString& path, int page)
{
    const oracles::ToolResult result = oracles::runTool(
        QStringLiteral("mutool"), {QStringLiteral("draw"), QStringLiteral("-F"), QStringLiteral("stext"), QStringLiteral("-o"),
                                   QStringLiteral("-"), path, QString::number(page)});
    EXPECT_TRUE(result.ok()) << result.err.toStdString();
    static const QRegularExpression character(QStringLiteral("<char [^>]*x=\"([-0-9.]+)\" y=\"([-0-9.]+)\"[^>]* c=\"([^\"]*)\"/>"));
    std::vector<ShownCharacter> shown;
    for (const QRegularExpressionMatch& m : character.globalMatch(QString::fromUtf8(result.out)))
        shown.push_back({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
    return shown;
}

QImage RenderPage(const QString& path, int page, int dpi)
{
    const QString prefix = path + QStringLiteral(".render");
    const QString number = QString::number(page);
    const oracles::ToolResult result = oracles::runTool(
        QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                     QStringLiteral("-f"), number, QStringLiteral("-l"), number,
                                     QStringLiteral("-singlefile"), path, prefix});
    EXPECT_TRUE(result.ok()) << result.err.toStdString();
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

QImage RenderPageWithGhostscript(const QString& path, int page, int dpi)
{
    const QString output = path + QStringLiteral(".gs.png");
    const QString number = QString::number(page);
    const oracles::ToolResult result = oracles::runTool(
        QStringLiteral("gs"), {QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
                               QStringLiteral("-dNOPAUSE"), QStringLiteral("-sDEVICE=png16m"),
                               QStringLiteral("-r") + QString::number(dpi), QStringLiteral("-dFirstPage=") + number,
                               QStringLiteral("-dLastPage=") + number, QStringLiteral("-sOutputFile=") + output, path});
    EXPECT_TRUE(result.ok()) << result.err.toStdString();
    return QImage(output).convertToFormat(QImage::Format_RGB32);
}

std::vector<QImage> ExtractImages(const QString& path)
{
    const QFileInfo info(path);
    const QString folder = path + QStringLiteral(".images");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const oracles::ToolResult result =
        oracles::runTool(QStringLiteral("pdfimages"), {QStringLiteral("-png"), path, folder + QStringLiteral("/img")});
    EXPECT_TRUE(result.ok()) << result.err.toStdString();
    std::vector<QImage> images;
    const QStringList names = QDir(folder).entryList({QStringLiteral("img-*.png")}, QDir::Files, QDir::Name);
    for (const QString& name : names)
        images.push_back(QImage(folder + QLatin1Char('/') + name));
    return images;
}

QJsonObject SubsetFacts(const QString& program, const QString& source, int face, const QString& text)
{
    QStringList codes;
    for (const char32_t c : text.toUcs4())
        codes << QString::number(c);
    const oracles::ToolResult result = oracles::runTool(
        oracles::debianPython(), {QStringLiteral(TORVANE_TEST_DATA "/subset-facts.py"), program, source,
                                  QString::number(face), codes.join(QLatin1Char(','))});
    EXPECT_TRUE(result.ok()) << result.err.toStdString();
    return QJsonDocument::fromJson(result.out).object();
}

// Every character's glyph in the program is the source's glyph: same outline kind, box and advance.
void ExpectSameGlyphs(const QJsonObject& facts, const QString& text)
{
    const QJsonObject characters = facts["characters"].toObject();
    for (const char32_t c : text.toUcs4()) {
        const QJsonObject entry = characters[QString::number(c)].toObject();
        SCOPED_TRACE(static_cast<int>(c));
        ASSERT_TRUE(entry["program"].isObject());
        const QJsonObject program = entry["program"].toObject();
        const QJsonObject source = entry["source"].toObject();
        EXPECT_EQ(program["contours"], source["contours"]);
        EXPECT_EQ(program["box"], source["box"]);
        EXPECT_EQ(program["advance"], source["advance"]);
    }
}

}  // namespace pdftest
