// Workbooks written by outside tools (python3-openpyxl for XLSX; LibreOffice Calc, python3-xlwt and
// SheetJS for XLS) read to the cells those tools wrote; damaged workbooks give errors, never a crash.
#include "DataFixtures.h"

#include "App/data/DataError.h"
#include "App/data/XlsReader.h"
#include "App/data/XlsxReader.h"
#include "platform/storage/CfbReader.h"
#include "platform/storage/CfbWriter.h"
#include "platform/storage/StorageFailure.h"
#include "platform/text/NumberText.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

using namespace app;
using datatest::Table;

namespace {

// The same cells for both tools: text (with a non-Latin name), whole and fractional numbers,
// a date, a date-time, a Boolean (XLSX only), an empty cell and a second sheet.
const char* kSheetRows = R"(
import datetime
rows = [
    ["Name", "Qty", "Price", "Date", "When"],
    ["Åsa Øberg", 3, 1.25, datetime.date(2024, 1, 15), datetime.datetime(2024, 1, 15, 10, 30, 0)],
    ["日本", 1234567, -0.5, datetime.date(1999, 12, 31), datetime.datetime(2000, 2, 29, 23, 59, 59)],
    ["", 0, 1e-7, None, None],
]
)";

const QList<QStringList> kExpected = {
    {"Name", "Qty", "Price", "Date", "When"},
    {QString::fromUtf8("\xC3\x85sa \xC3\x98" "berg"), "3", "1.25", "2024-01-15", "2024-01-15 10:30:00"},
    {QString::fromUtf8("\xE6\x97\xA5\xE6\x9C\xAC"), "1234567", "-0.5", "1999-12-31", "2000-02-29 23:59:59"},
    {"", "0", "1E-7", "", ""},
};

QString MakeXlsx(const QTemporaryDir& dir)
{
    const QString file = dir.filePath(QStringLiteral("book.xlsx"));
    datatest::RunPython(QString::fromUtf8(kSheetRows) + QStringLiteral(R"(
import sys, openpyxl
book = openpyxl.Workbook()
sheet = book.active
sheet.title = "Labels"
for row in rows:
    sheet.append(row)
sheet["F1"] = "Flag"
sheet["F2"] = True
sheet["F3"] = False
other = book.create_sheet("Second")
other["B3"] = "only"
book.save(sys.argv[1])
)"),
                        {file});
    return file;
}

DataTable XlsxTable(const QString& file, const QString& sheet)
{
    return XlsxReader(ZipArchive::FromFile(file)).ReadSheet(sheet);
}

QByteArray XlsSeed(const char* name)
{
    return datatest::ReadFileBytes(QStringLiteral(TORVANE_TEST_DATA "/fuzz-seeds/xls/") + QLatin1String(name));
}

// The compound file again, written by our own writer, after `change` had its workbook stream.
QByteArray WithWorkbook(const QByteArray& file, const std::function<void(platform::StorageNode&)>& change)
{
    const auto root = platform::ReadCompoundFile(file);
    const auto stream = root->Find(QStringLiteral("Workbook"));
    change(stream ? *stream : *root->Find(QStringLiteral("Book")));
    return platform::WriteCompoundFile(*root);
}

// Where the records of a workbook stream start, in order (type and length in the first four bytes).
QList<qsizetype> RecordOffsets(const QByteArray& stream)
{
    QList<qsizetype> offsets;
    for (qsizetype at = 0; at + 4 <= stream.size(); at += 4 + qFromLittleEndian<quint16>(stream.constData() + at + 2))
        offsets << at;
    return offsets;
}

// Where the n-th record of the type starts.
qsizetype RecordAt(const QByteArray& stream, quint16 type, int n = 0)
{
    for (const qsizetype at : RecordOffsets(stream))
        if (qFromLittleEndian<quint16>(stream.constData() + at) == type && n-- == 0)
            return at;
    ADD_FAILURE() << "no record " << type;
    return 0;
}

void PutU16(QByteArray& bytes, qsizetype at, quint16 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

void PutU32(QByteArray& bytes, qsizetype at, quint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

}  // namespace

TEST(Xlsx, OpenpyxlWorkbookReadsToItsCells)
{
    QTemporaryDir dir;
    const XlsxReader reader(ZipArchive::FromFile(MakeXlsx(dir)));
    EXPECT_EQ(reader.SheetNames(), (QStringList{"Labels", "Second"}));
    QList<QStringList> expected = kExpected;
    expected[0] << "Flag";
    expected[1] << "TRUE";
    expected[2] << "FALSE";
    expected[3] << "";
    EXPECT_EQ(reader.ReadSheet(QStringLiteral("Labels")), Table(expected));
    EXPECT_EQ(reader.ReadSheet(QStringLiteral("Second")), Table({{"", ""}, {"", ""}, {"", "only"}}));
    EXPECT_THROW(reader.ReadSheet(QStringLiteral("Missing")), EDataError);
}

TEST(Xlsx, InlineStringsRichTextAndDate1904)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("inline.xlsx"));
    // A minimal package written part by part with Python's zipfile: inline and rich strings,
    // a phonetic run that is not text, a formula string, an error cell, cells without references.
    datatest::RunPython(QStringLiteral(R"(
import sys, zipfile
parts = {
 "[Content_Types].xml": '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>',
 "_rels/.rels": '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="r1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>',
 "xl/workbook.xml": '<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><workbookPr date1904="1"/><sheets><sheet name="S &amp; 1" sheetId="1" r:id="rId7"/></sheets></workbook>',
 "xl/_rels/workbook.xml.rels": '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId7" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/data.xml"/><Relationship Id="rId8" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="/xl/styles.xml"/><Relationship Id="rId9" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="strings.xml"/></Relationships>',
 "xl/strings.xml": '<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><r><t>Ri</t></r><r><t xml:space="preserve">ch </t></r><rPh><t>x</t></rPh></si></sst>',
 "xl/styles.xml": '<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><numFmts><numFmt numFmtId="164" formatCode="dd/mm/yyyy\\ &quot;h&quot;"/><numFmt numFmtId="165" formatCode="0.00&quot;d&quot;"/></numFmts><cellXfs><xf numFmtId="0"/><xf numFmtId="164"/><xf numFmtId="165"/></cellXfs></styleSheet>',
 "xl/worksheets/data.xml": '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row><c t="inlineStr"><is><t>Inline</t></is></c><c t="s"><v>0</v></c><c t="str"><f>A1</f><v>formula</v></c></row><row r="3"><c r="B3" t="e"><v>#DIV/0!</v></c><c s="1"><v>1</v></c><c s="2"><v>1.5</v></c></row></sheetData></worksheet>',
}
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    for name, text in parts.items():
        z.writestr(name, text)
)"),
                        {file});
    const XlsxReader reader(ZipArchive::FromFile(file));
    ASSERT_EQ(reader.SheetNames(), QStringList{"S & 1"});
    EXPECT_EQ(reader.ReadSheet(QStringLiteral("S & 1")),
              Table({{"Inline", "Rich ", "formula", ""}, {"", "", "", ""}, {"", "#DIV/0!", "1904-01-02", "1.5"}}));
}

TEST(Xlsx, DamagedWorkbooksRaiseErrors)
{
    QTemporaryDir dir;
    QFile file(MakeXlsx(dir));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    int refused = 0;
    for (qsizetype length = 0; length < bytes.size(); length += 97) {
        QByteArray damaged = bytes;
        damaged[length] = static_cast<char>(damaged[length] ^ 0x5A);
        for (const QByteArray& candidate : {bytes.left(length), damaged}) {
            try {
                const XlsxReader reader(ZipArchive::FromBytes(candidate));
                for (const QString& sheet : reader.SheetNames())
                    reader.ReadSheet(sheet);
            } catch (const EDataError&) {
                ++refused;
            }
        }
    }
    EXPECT_GT(refused, 0);
    EXPECT_THROW(ZipArchive::FromBytes("PK\x03\x04 not really"), EDataError);
}

// Bounds hold while a workbook is read: a sheet part whose header names a size beyond the bound
// is refused before it is unpacked, and a sheet is refused at the cell that makes its table too
// large (here two cells, A1 and Z400000, of a sheet written by openpyxl).
TEST(Xlsx, SizesBeyondTheBoundsAreRefusedWhileReading)
{
    const QList<QPair<QString, QString>> cases = {
        {QStringLiteral("sheet-header-2GiB.xlsx"), QStringLiteral("unpacks to more than 256 MiB")},
        {QStringLiteral("corners-10.4M-cells.xlsx"), QStringLiteral("more than 10000000 cells")},
    };
    for (const auto& [name, said] : cases) {
        try {
            const XlsxReader reader(ZipArchive::FromFile(QStringLiteral(TORVANE_TEST_DATA "/fuzz-seeds/xlsx/") + name));
            reader.ReadSheet(reader.SheetNames().value(0));
            ADD_FAILURE() << name.toStdString() << ": read";
        } catch (const EDataError& error) {
            EXPECT_EQ(error.Kind(), platform::ErrorKind::Resource) << name.toStdString();
            EXPECT_TRUE(error.Message().contains(said)) << error.Message().toStdString();
        }
    }
}

TEST(Xlsx, DateFormatsAndSerials)
{
    EXPECT_TRUE(IsDateFormatCode(QStringLiteral("yyyy-mm-dd")));
    EXPECT_TRUE(IsDateFormatCode(QStringLiteral("[$-409]h:mm AM/PM")));
    EXPECT_FALSE(IsDateFormatCode(QStringLiteral("0.00\"days\"")));
    EXPECT_FALSE(IsDateFormatCode(QStringLiteral("#,##0;[Red]-#,##0")));
    EXPECT_FALSE(IsDateFormatCode(QStringLiteral("General")));
    EXPECT_EQ(SerialDateText(1, false), "1900-01-01");
    EXPECT_EQ(SerialDateText(59, false), "1900-02-28");
    EXPECT_EQ(SerialDateText(61, false), "1900-03-01");
    EXPECT_EQ(SerialDateText(45306.4375, false), "2024-01-15 10:30:00");
    EXPECT_EQ(SerialDateText(0.5, false), "12:00:00");
    EXPECT_EQ(SerialDateText(0, true), "1904-01-01");
}

TEST(Xls, XlwtWorkbookReadsToItsCells)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("book.xls"));
    datatest::RunPython(QString::fromUtf8(kSheetRows) + QStringLiteral(R"(
import sys, xlwt
book = xlwt.Workbook(encoding="utf-8")
sheet = book.add_sheet("Labels")
date_style = xlwt.easyxf(num_format_str="yyyy-mm-dd")
datetime_style = xlwt.easyxf(num_format_str="yyyy-mm-dd hh:mm:ss")
for r, row in enumerate(rows):
    for c, value in enumerate(row):
        if value is None or value == "":
            continue
        if isinstance(value, datetime.datetime):
            sheet.write(r, c, value, datetime_style)
        elif isinstance(value, datetime.date):
            sheet.write(r, c, value, date_style)
        else:
            sheet.write(r, c, value)
book.add_sheet("Second").write(2, 1, "only")
book.save(sys.argv[1])
)"),
                        {file});
    const XlsReader reader(datatest::ReadFileBytes(file));
    EXPECT_EQ(reader.SheetNames(), (QStringList{"Labels", "Second"}));
    EXPECT_EQ(reader.ReadSheet(QStringLiteral("Labels")), Table(kExpected));
}

TEST(Xls, NoWorkbookGivesAnError)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("fake.xls"));
    QFile fake(file);
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("this is plain text, not a workbook");
    fake.close();
    EXPECT_THROW(XlsReader{datatest::ReadFileBytes(file)}, EDataError);
}

// A real spreadsheet program's workbook: LibreOffice Calc saves the openpyxl workbook above as a
// 97-2003 workbook, which reads to the cells of the XLSX (Booleans, dates and shared strings
// included).
TEST(Xls, LibreOfficeSavesTheWorkbookAndItReadsToTheSameCells)
{
    QTemporaryDir dir;
    const QString xlsx = MakeXlsx(dir);
    QProcess office;
    office.setProcessEnvironment([&dir] {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), dir.path());
        return environment;
    }());
    office.start(QStringLiteral("libreoffice"), {QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("xls"),
                                                 QStringLiteral("--outdir"), dir.path(), xlsx});
    ASSERT_TRUE(office.waitForFinished(120'000)) << "LibreOffice (scripts/install-deps) did not run";
    const XlsReader reader(datatest::ReadFileBytes(dir.filePath(QStringLiteral("book.xls"))));
    EXPECT_EQ(reader.SheetNames(), (QStringList{"Labels", "Second"}));
    EXPECT_EQ(reader.ReadSheet(QStringLiteral("Labels")), XlsxTable(xlsx, QStringLiteral("Labels")));
    EXPECT_EQ(reader.ReadSheet(QStringLiteral("Second")), Table({{"", ""}, {"", ""}, {"", "only"}}));
}

// The seeds of the fuzz drivers, written by LibreOffice Calc, xlwt and SheetJS
// (data/make-xls-seeds): workbooks whose stream lies in the compound file's mini stream and past
// it, the 5.0/95 form, formulas' last values, and a table of shared strings continued over
// several records.
TEST(Xls, OutsideWorkbooksReadToTheirCells)
{
    const QString u = QString::fromUtf8("\xC3\x85sa \xC3\x98" "berg");
    const QString japan = QString::fromUtf8("\xE6\x97\xA5\xE6\x9C\xAC");
    const QList<QStringList> sheetJs = {{"Name", "Qty", "Price"}, {u, "3", "1.25"}, {japan, "1234567", "-0.5"}};
    QList<QStringList> sheetJsLarge = sheetJs;
    for (int i = 0; i < 200; ++i)
        sheetJsLarge << QStringList{QStringLiteral("row %1").arg(i), QString::number(i), platform::FormatFloat(i / 4.0)};
    QList<QStringList> strings;
    for (int i = 0; i < 400; ++i)
        strings << QStringList{QStringLiteral("text %1").arg(i, 4, 10, QLatin1Char('0')),
                               QString::fromUtf8("\xCF\x84\xCE\xB9\xCE\xBC\xCE\xAE %1 \xC3\xBCn\xC3\xAF" "c\xC3\xB6" "d\xC3\xA9")
                                   .arg(i, 4, 10, QLatin1Char('0')),
                               QString::number(i)};
    const struct {
        const char* file;
        QStringList sheets;
        QList<QStringList> cells;
    } cases[] = {
        {"libreoffice.xls", {"Labels", "Second"},
         {{"Name", "Qty", "Price", "Date", "When", "Flag", "Joined", "Ratio"},
          {u, "3", "1.25", "2024-01-15", "2024-01-15 10:30:00", "TRUE", u + "!", "#DIV/0!"},
          {japan, "1234567", "-0.5", "1999-12-31", "2000-02-29 23:59:59", "FALSE", "2469134", "0.75"}}},
        {"libreoffice-strings.xls", {"Strings"}, strings},
        // xlwt writes no last value of a formula.
        {"xlwt.xls", {"Labels", "Second"}, {{"Name", "Flag", ""}, {u, "TRUE", "2024-01-15"}, {"12.5", "", ""}}},
        {"sheetjs-small.xls", {"Labels", "Second"}, sheetJs},
        {"sheetjs-large.xls", {"Labels", "Second"}, sheetJsLarge},
        // SheetJS writes the 5.0/95 form's texts in ASCII, "_" for every other character.
        {"sheetjs-95.xls", {"Labels", "Second"}, {{"Name", "Qty", "Price"}, {"_sa _berg", "3", "1.25"}, {"__", "1234567", "-0.5"}}},
    };
    ASSERT_LT(platform::ReadCompoundFile(XlsSeed("sheetjs-small.xls"))->Find(QStringLiteral("Workbook"))->data.size(), 4096)
        << "the small workbook is no longer in the mini stream";
    for (const auto& [file, sheets, cells] : cases) {
        SCOPED_TRACE(file);
        try {
            const XlsReader reader(datatest::ReadFileBytes(QStringLiteral(TORVANE_TEST_DATA "/fuzz-seeds/xls/") + file));
            EXPECT_EQ(reader.SheetNames(), sheets);
            EXPECT_EQ(reader.ReadSheet(sheets[0]), Table(cells));
        } catch (const EDataError& error) {
            ADD_FAILURE() << error.Message().toStdString();
        }
    }
}

// Damage of each kind in LibreOffice's workbook is refused with its reason and where it is found.
// The first case is one changed byte that ended the program before: a record length near the end
// of the workbook stream.
TEST(Xls, DamagedWorkbooksAreRefusedWithTheirReason)
{
    const QByteArray book = XlsSeed("libreoffice.xls");
    const QByteArray stream = platform::ReadCompoundFile(book)->Find(QStringLiteral("Workbook"))->data;
    const qsizetype nearEnd = RecordOffsets(stream).value(RecordOffsets(stream).size() - 3);
    const qsizetype sst = RecordAt(stream, 0x00FC);
    const qsizetype labelSst = RecordAt(stream, 0x00FD);
    const qsizetype second = qFromLittleEndian<quint32>(stream.constData() + RecordAt(stream, 0x0085, 1) + 4);
    const struct {
        const char* damage;
        QByteArray file;
        QString sheet;
        QString said;
    } cases[] = {
        {"a record length near the end",
         WithWorkbook(book, [&](platform::StorageNode& node) { PutU16(node.data, nearEnd + 2, 0xFFF0); }), "Second",
         QStringLiteral("the sheet \"Second\" is damaged at byte %1").arg(nearEnd)},
        {"a sheet outside the stream",
         WithWorkbook(book, [&](platform::StorageNode& node) { PutU32(node.data, RecordAt(stream, 0x0085) + 4, 0x7FFFFFF0); }),
         "Labels", QStringLiteral("the sheet \"Labels\" is damaged at byte 2147483632")},
        {"a cell naming a shared string past the table",
         WithWorkbook(book, [&](platform::StorageNode& node) { PutU32(node.data, labelSst + 10, 0xFFFFFFFF); }), "Labels",
         QStringLiteral("the sheet \"Labels\" is damaged at byte %1").arg(labelSst)},
        {"a shared string longer than its records",
         WithWorkbook(book, [&](platform::StorageNode& node) { PutU16(node.data, sst + 12, 0xFFFF); }), "",
         QStringLiteral("its workbook stream is damaged at byte %1").arg(sst)},
        {"a stream cut in the middle",
         WithWorkbook(book, [&](platform::StorageNode& node) { node.data.truncate(second + 30); }), "Second",
         QStringLiteral("the sheet \"Second\" is damaged at byte")},
        {"a password",
         WithWorkbook(book, [&](platform::StorageNode& node) { node.data.insert(RecordOffsets(stream)[1], QByteArray("\x2F\x00\x00\x00", 4)); }),
         "", QStringLiteral("The workbook is protected by a password.")},
        {"no workbook stream", WithWorkbook(book, [&](platform::StorageNode& node) { node.name = QStringLiteral("Other"); }), "",
         QStringLiteral("it holds no workbook stream")},
        {"plain text", "Name;Qty\n", "", QStringLiteral("it is not a compound file")},
        {"an Excel 2.1 worksheet", XlsSeed("sheetjs-2.1.xls"), "", QStringLiteral("it is an Excel 2.1-4.0 worksheet")},
    };
    for (const auto& [damage, file, sheet, said] : cases) {
        SCOPED_TRACE(damage);
        try {
            const XlsReader reader(file);
            EXPECT_TRUE(reader.SheetNames().contains(sheet)) << reader.SheetNames().join(u',').toStdString();
            reader.ReadSheet(sheet);
            ADD_FAILURE() << "read";
        } catch (const EDataError& error) {
            EXPECT_EQ(error.Kind(), platform::ErrorKind::Read);
            EXPECT_TRUE(error.Message().contains(said)) << error.Message().toStdString();
        }
    }
}

// Counts and sizes the bytes claim are bounds to check, never promises: a shared-string table that
// claims four billion strings reads the strings it has, a damaged compound file is refused by its
// reader with its reason, and cells far apart that make a table beyond the bounds are refused at
// the cell that does.
TEST(Xls, ClaimsOfTheBytesAreCheckedNotTrusted)
{
    const QByteArray book = XlsSeed("libreoffice.xls");
    const QByteArray stream = platform::ReadCompoundFile(book)->Find(QStringLiteral("Workbook"))->data;
    const DataTable labels = XlsReader(book).ReadSheet(QStringLiteral("Labels"));
    const QByteArray claims = WithWorkbook(book, [&](platform::StorageNode& node) {
        PutU32(node.data, RecordAt(stream, 0x00FC) + 4, 0xFFFFFFFF);
        PutU32(node.data, RecordAt(stream, 0x00FC) + 8, 0xFFFFFFFF);
    });
    EXPECT_EQ(XlsReader(claims).ReadSheet(QStringLiteral("Labels")), labels);

    try {
        XlsReader{book.left(3000)};
        ADD_FAILURE() << "read";
    } catch (const EDataError& error) {
        EXPECT_EQ(error.Kind(), platform::ErrorKind::Read);
        EXPECT_TRUE(error.GetReason().Is(platform::StorageFailure::Damaged)) << error.Message().toStdString();
    }

    const QByteArray corners = WithWorkbook(book, [&](platform::StorageNode& node) {
        PutU16(node.data, RecordAt(stream, 0x00FD, 1) + 4, 0xFFFF);
        PutU16(node.data, RecordAt(stream, 0x00FD, 1) + 6, 0x00FF);
    });
    try {
        XlsReader(corners).ReadSheet(QStringLiteral("Labels"));
        ADD_FAILURE() << "read";
    } catch (const EDataError& error) {
        EXPECT_EQ(error.Kind(), platform::ErrorKind::Resource);
        EXPECT_TRUE(error.Message().contains(QStringLiteral("more than 10000000 cells"))) << error.Message().toStdString();
    }
}

// The 5.0/95 form stores texts in the workbook's code page (0x8001 is Windows-1252 too).
TEST(Xls, TextsOfThe95FormAreInTheWorkbooksCodePage)
{
    const QByteArray book = XlsSeed("sheetjs-95.xls");
    const struct {
        quint16 codePage;
        QString name;
    } cases[] = {
        {1252, QString::fromUtf8("\xC3\x85sa \xC3\x98" "berg")},
        {0x8001, QString::fromUtf8("\xC3\x85sa \xC3\x98" "berg")},
        {1251, QString::fromUtf8("\xD0\x95sa \xD0\xA8" "berg")},
    };
    for (const auto& [codePage, name] : cases) {
        SCOPED_TRACE(codePage);
        const QByteArray changed = WithWorkbook(book, [&, page = codePage](platform::StorageNode& node) {
            PutU16(node.data, RecordAt(node.data, 0x0042) + 4, page);
            node.data.replace("_sa _berg", "\xC5sa \xD8" "berg");
        });
        EXPECT_EQ(XlsReader(changed).ReadSheet(QStringLiteral("Labels")).Cell(0, 1), name);
    }
}
