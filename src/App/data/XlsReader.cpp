#include "App/data/XlsReader.h"

#include "App/data/BiffRecords.h"
#include "App/data/DataError.h"
#include "App/data/DataLimits.h"
#include "App/data/SheetCells.h"
#include "App/data/SpreadsheetDates.h"
#include "platform/storage/CfbReader.h"
#include "platform/storage/StorageError.h"
#include "platform/text/CodePage.h"
#include "platform/text/NumberText.h"

#include <QCoreApplication>
#include <QHash>

#include <bit>
#include <cstdint>

namespace app {

namespace {

// Record types, [MS-XLS] record enumeration (the 5.0/95 form uses the same numbers).
namespace Record {
constexpr std::uint16_t Bof = 0x0809;
constexpr std::uint16_t Eof = 0x000A;
constexpr std::uint16_t FilePass = 0x002F;
constexpr std::uint16_t CodePage = 0x0042;
constexpr std::uint16_t Date1904 = 0x0022;
constexpr std::uint16_t Format = 0x041E;
constexpr std::uint16_t Xf = 0x00E0;
constexpr std::uint16_t BoundSheet = 0x0085;
constexpr std::uint16_t Sst = 0x00FC;
constexpr std::uint16_t LabelSst = 0x00FD;
constexpr std::uint16_t Label = 0x0204;
constexpr std::uint16_t RString = 0x00D6;
constexpr std::uint16_t Number = 0x0203;
constexpr std::uint16_t Rk = 0x027E;
constexpr std::uint16_t MulRk = 0x00BD;
constexpr std::uint16_t BoolErr = 0x0205;
constexpr std::uint16_t Formula = 0x0006;
constexpr std::uint16_t String = 0x0207;
}  // namespace Record

// BOF versions and substream types, [MS-XLS] BOF.
constexpr std::uint16_t kBiff8 = 0x0600;
constexpr std::uint16_t kBiff5 = 0x0500;
constexpr std::uint16_t kGlobals = 0x0005;
constexpr std::uint16_t kWorksheet = 0x0010;
// The sheet type of a worksheet (or dialog sheet), [MS-XLS] BoundSheet8.
constexpr std::uint8_t kWorksheetType = 0x00;

// The first record of the earlier single-sheet files (2.1, 3.0 and 4.0), which have no compound file.
bool IsEarlyWorksheet(const QByteArray& bytes)
{
    return bytes.size() >= 4 && bytes[0] == 0x09 && (bytes[1] == 0x00 || bytes[1] == 0x02 || bytes[1] == 0x04);
}

[[noreturn]] void Unreadable(const QString& why)
{
    throw EDataError(platform::ErrorKind::Read, XlsUnreadableMessage(why));
}

// [MS-XLS] RkNumber: 30 bits of a signed integer or of the high bits of a double, and
// whether the value is a hundredth of that.
double RkValue(std::uint32_t rk)
{
    double value = 0;
    if (rk & 0x02) {
        value = static_cast<std::int32_t>(rk) >> 2;
    } else {
        value = std::bit_cast<double>(static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32);
    }
    return (rk & 0x01) ? value / 100 : value;
}

// [MS-XLS] BErr.
QString ErrorText(std::uint8_t code)
{
    switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    case 0x2A: return QStringLiteral("#N/A");
    default: return {};
    }
}

QString BooleanOrError(std::uint8_t value, bool isError)
{
    if (isError)
        return ErrorText(value);
    return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

}  // namespace

XlsReader::XlsReader(const QByteArray& fileBytes)
{
    if (!platform::HasCompoundFileSignature(fileBytes)) {
        if (IsEarlyWorksheet(fileBytes))
            Unreadable(QCoreApplication::translate("app", "it is an Excel 2.1-4.0 worksheet; save it as an Excel 97-2003 workbook"));
        Unreadable(QCoreApplication::translate("app", "it is not a compound file"));
    }
    std::shared_ptr<platform::StorageNode> root;
    try {
        root = platform::ReadCompoundFile(fileBytes);
    } catch (const platform::StorageError& error) {
        if (error.GetReason().IsEmpty())
            throw EDataError(platform::ErrorKind::Read, error.Message());
        throw EDataError(platform::ErrorKind::Read, error.GetReason());
    }
    std::shared_ptr<platform::StorageNode> stream = root->Find(QStringLiteral("Workbook"));
    if (!stream || stream->IsStorage())
        stream = root->Find(QStringLiteral("Book"));
    if (!stream || stream->IsStorage())
        Unreadable(QCoreApplication::translate("app", "it holds no workbook stream"));
    m_stream = stream->data;
    readGlobals();
}

QString XlsReader::byteText(const QByteArray& bytes) const
{
    // [MS-XLS] CodePage: 0x8001 is Windows-1252 too; UTF-16 cannot be the code page of bytes.
    const int codePage = m_codePage == 0x8001 || m_codePage == platform::CodePage::Utf16LE ? platform::CodePage::Windows1252 : m_codePage;
    try {
        return platform::DecodeText(bytes, codePage);
    } catch (const platform::Error&) {
        return QString::fromLatin1(bytes);
    }
}

void XlsReader::readGlobals()
{
    BiffRecords records(m_stream, 0);
    BiffRecord record;
    if (!records.Next(record) || record.type != Record::Bof)
        throw EBiffDamage(0);
    {
        BiffFields bof(record);
        const std::uint16_t version = bof.U16();
        if ((version != kBiff8 && version != kBiff5) || bof.U16() != kGlobals)
            throw EBiffDamage(0);
        m_biff8 = version == kBiff8;
    }
    QHash<int, bool> formatIsDate;
    QList<int> xfFormats;
    while (records.Next(record) && record.type != Record::Eof) {
        BiffFields fields(record);
        switch (record.type) {
        case Record::FilePass:
            throw EDataError(platform::ErrorKind::Read, QCoreApplication::translate("app", "The workbook is protected by a password."));
        case Record::CodePage:
            m_codePage = fields.U16();
            break;
        case Record::Date1904:
            m_date1904 = fields.U16() != 0;
            break;
        case Record::Format: {
            const int id = fields.U16();
            const QString code = m_biff8 ? fields.UnicodeString16() : byteText(fields.Bytes(fields.U8()));
            formatIsDate.insert(id, IsDateFormatCode(code));
            break;
        }
        case Record::Xf:
            fields.Skip(2);
            xfFormats << fields.U16();
            break;
        case Record::BoundSheet: {
            const qsizetype offset = fields.U32();
            fields.Skip(1);
            const std::uint8_t type = fields.U8();
            const QString name = m_biff8 ? fields.UnicodeString8() : byteText(fields.Bytes(fields.U8()));
            if (type == kWorksheetType) {
                m_sheetNames << name;
                m_sheetOffsets << offset;
            }
            break;
        }
        case Record::Sst: {
            fields.Skip(4);
            const std::uint32_t count = fields.U32();
            // Each string takes three bytes at least, so the count needs no trust to be bounded.
            for (std::uint32_t i = 0; i < count && fields.Left() > 0; ++i)
                m_sharedStrings << fields.UnicodeString16();
            break;
        }
        default:
            break;
        }
    }
    if (record.type != Record::Eof)
        throw EBiffDamage(records.Position());
    for (const int format : std::as_const(xfFormats))
        m_dateFormats << formatIsDate.value(format, IsBuiltInDateFormat(format));
}

QString XlsReader::numberText(double value, int xf) const
{
    return m_dateFormats.value(xf, false) ? SerialDateText(value, m_date1904) : platform::FormatFloat(value);
}

DataTable XlsReader::ReadSheet(const QString& name, const ImportStep& step) const
{
    const qsizetype sheet = m_sheetNames.indexOf(name);
    if (sheet < 0)
        throw EDataError(platform::ErrorKind::Input, QCoreApplication::translate("app", "The workbook has no sheet \"%1\".").arg(name));
    try {
        ImportPace pace(step);
        BiffRecords records(m_stream, m_sheetOffsets[sheet]);
        BiffRecord record;
        SheetCells sheetCells;
        const auto setCell = [&](int row, int col, QString text) {
            if (col >= kMaxTableColumns)
                throw EBiffDamage(record.offset);
            sheetCells.Set(col, row, std::move(text));
        };
        if (!records.Next(record) || record.type != Record::Bof)
            throw EBiffDamage(m_sheetOffsets[sheet]);
        BiffFields bof(record);
        bof.Skip(2);
        if (bof.U16() != kWorksheet)
            throw EBiffDamage(m_sheetOffsets[sheet]);
        // Charts inside a sheet are substreams of their own, from their BOF to their EOF.
        int depth = 1;
        // The cell of a formula whose text result follows in a String record.
        int formulaRow = -1, formulaCol = -1;
        while (depth > 0) {
            if (!records.Next(record))
                throw EBiffDamage(records.Position());
            pace.Report(record.offset, m_stream.size());
            if (record.type == Record::Bof)
                ++depth;
            else if (record.type == Record::Eof)
                --depth;
            if (depth != 1)
                continue;
            BiffFields fields(record);
            switch (record.type) {
            case Record::LabelSst: {
                const int row = fields.U16(), col = fields.U16();
                fields.Skip(2);
                const std::uint32_t index = fields.U32();
                if (index >= static_cast<std::uint32_t>(m_sharedStrings.size()))
                    throw EBiffDamage(record.offset);
                setCell(row, col, m_sharedStrings[index]);
                break;
            }
            case Record::Label:
            case Record::RString: {
                const int row = fields.U16(), col = fields.U16();
                fields.Skip(2);
                setCell(row, col, m_biff8 ? fields.UnicodeString16() : byteText(fields.Bytes(fields.U16())));
                break;
            }
            case Record::Number: {
                const int row = fields.U16(), col = fields.U16(), xf = fields.U16();
                setCell(row, col, numberText(fields.F64(), xf));
                break;
            }
            case Record::Rk: {
                const int row = fields.U16(), col = fields.U16(), xf = fields.U16();
                setCell(row, col, numberText(RkValue(fields.U32()), xf));
                break;
            }
            case Record::MulRk: {
                const int row = fields.U16(), first = fields.U16();
                // (format, value) pairs of six bytes, then the last column.
                for (int col = first; fields.Left() >= 8; ++col) {
                    const int xf = fields.U16();
                    setCell(row, col, numberText(RkValue(fields.U32()), xf));
                }
                break;
            }
            case Record::BoolErr: {
                const int row = fields.U16(), col = fields.U16();
                fields.Skip(2);
                const std::uint8_t value = fields.U8();
                setCell(row, col, BooleanOrError(value, fields.U8() != 0));
                break;
            }
            case Record::Formula: {
                // [MS-XLS] FormulaValue: a double, or a marker 0xFFFF in the top bytes
                // with the result's type in the first byte.
                const int row = fields.U16(), col = fields.U16(), xf = fields.U16();
                const std::uint64_t low = fields.U32();
                const std::uint64_t value = low | static_cast<std::uint64_t>(fields.U32()) << 32;
                const auto resultType = static_cast<std::uint8_t>(value);
                formulaRow = -1;
                if (value >> 48 != 0xFFFF) {
                    setCell(row, col, numberText(std::bit_cast<double>(value), xf));
                } else if (resultType == 0x00) {
                    formulaRow = row;
                    formulaCol = col;
                } else if (resultType == 0x01 || resultType == 0x02) {
                    setCell(row, col, BooleanOrError(static_cast<std::uint8_t>(value >> 16), resultType == 0x02));
                }
                break;
            }
            case Record::String:
                if (formulaRow >= 0)
                    setCell(formulaRow, formulaCol, m_biff8 ? fields.UnicodeString16() : byteText(fields.Bytes(fields.U16())));
                formulaRow = -1;
                break;
            default:
                break;
            }
        }
        return sheetCells.Table();
    } catch (const EBiffDamage& damage) {
        Unreadable(QCoreApplication::translate("app", "the sheet \"%1\" is damaged at byte %2").arg(name).arg(damage.Offset()));
    }
}

}  // namespace app
