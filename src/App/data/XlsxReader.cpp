#include "App/data/XlsxReader.h"

#include "App/data/DataError.h"
#include "App/data/DataLimits.h"
#include "App/data/SheetCells.h"
#include "App/data/SpreadsheetDates.h"
#include "platform/text/NumberText.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

#include <memory>

namespace app {

namespace {

[[noreturn]] void Damaged(const QString& what)
{
    throw EDataError(platform::ErrorKind::Read, QCoreApplication::translate("app", "The workbook is damaged: %1.").arg(what));
}

// A part's name inside the archive from a relationship target, relative to the part that names it.
QString ResolvePart(const QString& fromPart, const QString& target)
{
    if (target.startsWith(u'/'))
        return target.mid(1);
    QStringList path = fromPart.split(u'/');
    path.removeLast();
    for (const QString& piece : target.split(u'/')) {
        if (piece == QStringLiteral(".."))
            path.isEmpty() ? void() : path.removeLast();
        else if (piece != QStringLiteral(".") && !piece.isEmpty())
            path << piece;
    }
    return path.join(u'/');
}

QString RelsPartOf(const QString& part)
{
    const qsizetype slash = part.lastIndexOf(u'/');
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

void CheckXml(const QXmlStreamReader& xml, const QString& part)
{
    if (xml.hasError())
        Damaged(QCoreApplication::translate("app", "\"%1\" is no well-formed XML (%2, line %3)").arg(part, xml.errorString()).arg(xml.lineNumber()));
}

// The text of a string item: its <t> elements, phonetic runs left out.
QString ReadStringItem(QXmlStreamReader& xml)
{
    QString text;
    const QString endName = xml.name().toString();
    int phonetic = 0;
    while (xml.readNext() != QXmlStreamReader::Invalid) {
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (xml.name() == QLatin1String("t") && phonetic == 0)
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("rPh"))
                --phonetic;
            else if (xml.name() == endName)
                break;
        }
    }
    return text;
}

// "BC12" → column 55 (0-based 54), row 12; false for anything else.
bool ParseCellReference(QStringView reference, int& col, int& row)
{
    qsizetype i = 0;
    qint64 column = 0;
    while (i < reference.size() && reference[i].isLetter() && reference[i].unicode() < 128) {
        column = column * 26 + (reference[i].toUpper().unicode() - 'A' + 1);
        if (column > kMaxTableColumns)
            return false;
        ++i;
    }
    bool ok = false;
    const qint64 number = reference.mid(i).toLongLong(&ok);
    if (i == 0 || !ok || number < 1 || number > kMaxTableRows)
        return false;
    col = static_cast<int>(column - 1);
    row = static_cast<int>(number - 1);
    return true;
}

}  // namespace

XlsxReader::XlsxReader(ZipArchive archive) : m_archive(std::move(archive))
{
    m_workbookPart = RelationTarget(QStringLiteral("_rels/.rels"), QStringLiteral("/officeDocument"), {});
    if (m_workbookPart.isEmpty())
        m_workbookPart = QStringLiteral("xl/workbook.xml");
    if (!m_archive.Contains(m_workbookPart))
        throw EDataError(platform::ErrorKind::Read, QCoreApplication::translate("app", "The file is not an Excel workbook: it has no workbook part."));
    ReadWorkbook();
    ReadSharedStrings();
    ReadStyles();
}

QString XlsxReader::RelationTarget(const QString& relsPart, const QString& typeSuffix, const QString& id) const
{
    const auto bytes = m_archive.Read(relsPart);
    if (!bytes)
        return {};
    const QString from = relsPart.left(relsPart.indexOf(QStringLiteral("_rels/"))) +
                         relsPart.mid(relsPart.lastIndexOf(u'/') + 1).chopped(5);
    QXmlStreamReader xml(*bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("Relationship"))
            continue;
        const auto attributes = xml.attributes();
        const bool match = id.isEmpty() ? attributes.value(QLatin1String("Type")).endsWith(typeSuffix)
                                        : attributes.value(QLatin1String("Id")) == id;
        if (match && attributes.value(QLatin1String("TargetMode")) != QLatin1String("External"))
            return ResolvePart(from, attributes.value(QLatin1String("Target")).toString());
    }
    CheckXml(xml, relsPart);
    return {};
}

void XlsxReader::ReadWorkbook()
{
    const QByteArray bytes = m_archive.Read(m_workbookPart).value_or(QByteArray());
    const QString rels = RelsPartOf(m_workbookPart);
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("workbookPr")) {
            const QStringView flag = xml.attributes().value(QLatin1String("date1904"));
            m_date1904 = flag == QLatin1String("1") || flag == QLatin1String("true");
        } else if (xml.name() == QLatin1String("sheet")) {
            QString id;
            for (const QXmlStreamAttribute& attribute : xml.attributes())
                if (attribute.name() == QLatin1String("id") && !attribute.namespaceUri().isEmpty())
                    id = attribute.value().toString();
            m_sheetNames << xml.attributes().value(QLatin1String("name")).toString();
            m_sheetParts << RelationTarget(rels, {}, id);
        }
    }
    CheckXml(xml, m_workbookPart);
}

void XlsxReader::ReadSharedStrings()
{
    const QString part = RelationTarget(RelsPartOf(m_workbookPart), QStringLiteral("/sharedStrings"), {});
    const std::unique_ptr<ZipArchive::Entry> entry = part.isEmpty() ? nullptr : m_archive.Open(part);
    if (!entry)
        return;
    QXmlStreamReader xml(entry.get());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("si"))
            continue;
        // A table holds no more different texts than cells.
        if (m_sharedStrings.size() >= kMaxTableCells)
            throw EDataError(platform::ErrorKind::Resource,
                             QCoreApplication::translate("app", "The sheet has more than %1 cells.").arg(kMaxTableCells));
        m_sharedStrings << ReadStringItem(xml);
    }
    entry->Check();
    CheckXml(xml, part);
}

void XlsxReader::ReadStyles()
{
    const QString part = RelationTarget(RelsPartOf(m_workbookPart), QStringLiteral("/styles"), {});
    const auto bytes = part.isEmpty() ? std::nullopt : m_archive.Read(part);
    if (!bytes)
        return;
    QHash<int, bool> customDates;
    QXmlStreamReader xml(*bytes);
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("cellXfs"))
            inCellXfs = false;
        if (token != QXmlStreamReader::StartElement)
            continue;
        const auto attributes = xml.attributes();
        if (xml.name() == QLatin1String("numFmt")) {
            customDates.insert(attributes.value(QLatin1String("numFmtId")).toInt(),
                               IsDateFormatCode(attributes.value(QLatin1String("formatCode")).toString()));
        } else if (xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = true;
        } else if (inCellXfs && xml.name() == QLatin1String("xf")) {
            const int id = attributes.value(QLatin1String("numFmtId")).toInt();
            m_dateStyles << customDates.value(id, IsBuiltInDateFormat(id));
        }
    }
    CheckXml(xml, part);
}

QString XlsxReader::CellText(const QString& type, const QString& value, int style) const
{
    if (type == QLatin1String("s")) {
        bool ok = false;
        const int index = value.trimmed().toInt(&ok);
        if (!ok || index < 0 || index >= m_sharedStrings.size())
            Damaged(QCoreApplication::translate("app", "a cell names shared string %1 of %2").arg(value.left(20)).arg(m_sharedStrings.size()));
        return m_sharedStrings[index];
    }
    if (type == QLatin1String("b"))
        return value.trimmed() == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    if (type == QLatin1String("str") || type == QLatin1String("e") || type == QLatin1String("inlineStr") ||
        type == QLatin1String("d") || value.isEmpty())
        return value;
    double number = 0;
    try {
        number = platform::ParseFloat(value);
    } catch (const platform::Error&) {
        return value;
    }
    return m_dateStyles.value(style, false) ? SerialDateText(number, m_date1904) : platform::FormatFloat(number);
}

DataTable XlsxReader::ReadSheet(const QString& name, const ImportStep& step) const
{
    const qsizetype sheet = m_sheetNames.indexOf(name);
    if (sheet < 0)
        throw EDataError(platform::ErrorKind::Input, QCoreApplication::translate("app", "The workbook has no sheet \"%1\".").arg(name));
    const QString part = m_sheetParts[sheet];
    const std::unique_ptr<ZipArchive::Entry> entry = part.isEmpty() ? nullptr : m_archive.Open(part);
    if (!entry)
        Damaged(QCoreApplication::translate("app", "the sheet \"%1\" is missing").arg(name));

    // The cells are taken as the sheet is unpacked and read.
    ImportPace pace(step);
    SheetCells cells;
    int row = -1, col = -1;
    QXmlStreamReader xml(entry.get());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto attributes = xml.attributes();
        if (xml.name() == QLatin1String("row")) {
            pace.Report(entry->Unpacked(), entry->HeaderSize());
            bool ok = false;
            const int number = attributes.value(QLatin1String("r")).toInt(&ok);
            if (ok && (number < 1 || number > kMaxTableRows))
                Damaged(QCoreApplication::translate("app", "a row is numbered %1").arg(number));
            row = ok ? number - 1 : row + 1;
            col = -1;
        } else if (xml.name() == QLatin1String("c")) {
            const QStringView reference = attributes.value(QLatin1String("r"));
            int cellCol = col + 1, cellRow = std::max(row, 0);
            if (!reference.isEmpty() && !ParseCellReference(reference, cellCol, cellRow))
                Damaged(QCoreApplication::translate("app", "a cell has the reference \"%1\"").arg(reference.left(20)));
            if (cellCol >= kMaxTableColumns)
                Damaged(QCoreApplication::translate("app", "a row has more than %1 cells").arg(kMaxTableColumns));
            col = cellCol;
            const QString type = attributes.value(QLatin1String("t")).toString();
            const int style = attributes.value(QLatin1String("s")).toInt();
            QString value;
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("v"))
                    value = xml.readElementText();
                else if (xml.name() == QLatin1String("is"))
                    value = ReadStringItem(xml);
                else
                    xml.skipCurrentElement();
            }
            cells.Set(cellCol, cellRow, CellText(type, value, style));
        }
    }
    entry->Check();
    CheckXml(xml, part);
    return cells.Table();
}

}  // namespace app
