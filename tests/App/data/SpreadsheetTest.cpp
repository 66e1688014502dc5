// Workbooks written by outside tools (python3-openpyxl for XLSX, python3-xlwt for XLS) read to
// the cells those tools wrote; damaged workbooks give errors, never a crash.
#include "DataFixtures.h"

#include "App/data/DataError.h"
#include "App/data/XlsReader.h"
#include "App/data/XlsxReader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
    const XlsReader reader(file);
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
    EXPECT_THROW(XlsReader{file}, EDataError);
}
