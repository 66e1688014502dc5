#include "App/data/LabelFile.h"

#include "App/data/DataBinding.h"
#include "App/data/DataDialogs.h"
#include "App/data/DataError.h"
#include "App/data/DataGrid.h"
#include "App/data/DataSources.h"
#include "App/data/ZlibStream.h"
#include "document/AppDefines.h"
#include "document/Document.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/FilePaths.h"
#include "platform/files/RegularFile.h"
#include "platform/storage/CfbReader.h"
#include "platform/storage/CfbWriter.h"
#include "platform/storage/Storage.h"
#include "platform/storage/StorageError.h"
#include "platform/text/CodePage.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

#include <new>

namespace app {

namespace {

const QString kVersionStream = QStringLiteral("Version.dat");
const QString kDocumentStream = QStringLiteral("Document.dat");
const QString kDataStorage = QStringLiteral("Data");
const QString kSettingStream = QStringLiteral("DataSetting.dat");
const QString kGridStream = QStringLiteral("Data.dat");

// No label comes near these; they keep a hostile file from taking all memory.
constexpr qint64 kMaxFileBytes = qint64(1) << 30;
constexpr std::int64_t kMaxInflatedBytes = std::int64_t(512) << 20;

std::shared_ptr<platform::StorageNode> NewNode(const QString& name, platform::ElementType type, QByteArray data = {})
{
    auto node = std::make_shared<platform::StorageNode>();
    node->name = name;
    node->type = type;
    node->data = std::move(data);
    node->createTime = node->modifyTime = type == platform::ElementType::Stream ? 0 : platform::CurrentFileTime();
    return node;
}

QByteArray VersionText()
{
    const QString text = QStringLiteral("Dravik Torvane\r\n%1\r\nQuorel Edition\r\n").arg(document::AppDefines::GetAppVersion());
    return text.toLatin1();
}

// The stream's bytes; a missing element or one of the other kind makes the file a wrong one.
const QByteArray& StreamData(const platform::StorageNode& storage, const QString& name)
{
    const auto node = storage.Find(name);
    if (node == nullptr || node->IsStorage())
        throw EWrongLabelFile(QCoreApplication::translate("app", "It has no element \"%1\".").arg(name));
    return node->data;
}

// The lines of "Version.dat": a byte-order mark decides, else the ANSI code page. A line end
// at the very end starts no further line.
QStringList VersionLines(const QByteArray& bytes)
{
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        text = QString::fromUtf8(bytes.mid(3));
    else if (bytes.startsWith("\xFF\xFE") && bytes.size() % 2 == 0)
        text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    else
        text = platform::DecodeText(bytes, platform::AnsiCodePage());
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Runs one step of reading; any failure of the step becomes EWrongLabelFile naming the element.
template <typename Step>
auto ReadElement(const QString& element, Step&& step)
{
    try {
        return step();
    } catch (const ELabelFileError&) {
        throw;
    } catch (const platform::Error& error) {
        // A limit that protects memory is no sign of a foreign file.
        if (error.Kind() == platform::ErrorKind::Resource)
            throw ELabelFileError(platform::ErrorKind::Resource, QStringLiteral("\"%1\": %2").arg(element, error.Message()));
        throw EWrongLabelFile(QStringLiteral("\"%1\": %2").arg(element, error.Message()));
    } catch (const std::bad_alloc&) {
        throw ELabelFileError(platform::ErrorKind::Resource,
                              QCoreApplication::translate("app", "\"%1\": there is not enough memory to read it.").arg(element));
    }
}

QString ReadVersion(const platform::StorageNode& root)
{
    const QStringList lines = ReadElement(kVersionStream, [&] { return VersionLines(StreamData(root, kVersionStream)); });
    if (lines.size() < 3)
        throw EWrongLabelFile(QCoreApplication::translate("app", "\"%1\" holds %2 lines instead of three.").arg(kVersionStream).arg(lines.size()));
    return lines[1].trimmed();
}

std::unique_ptr<document::TDocument> ReadDocument(const platform::StorageNode& root, const QString& folder)
{
    return ReadElement(kDocumentStream, [&] {
        const QByteArray text = InflateZlib(StreamData(root, kDocumentStream), kMaxInflatedBytes, QCoreApplication::translate("app", "label"));
        auto label = std::make_unique<document::TDocument>();
        label->SetFileFolder(folder);
        label->LoadFromText(text);
        return label;
    });
}

void ReadData(const platform::StorageNode& root, LabelFileContent& content)
{
    const auto data = root.Find(kDataStorage);
    if (data == nullptr || !data->IsStorage() || data->Find(kSettingStream) == nullptr)
        return;
    content.Data = ReadElement(kSettingStream, [&] { return ReadDataSettingIni(StreamData(*data, kSettingStream)); });
    if (content.Data->DataFrom != TGridDataFrom::dfInner || data->Find(kGridStream) == nullptr)
        return;
    content.Grid = ReadElement(kGridStream, [&] {
        const QByteArray grid = InflateZlib(StreamData(*data, kGridStream), kMaxInflatedBytes, QCoreApplication::translate("app", "data table"));
        return UsesTextGridStream(content.Version) ? ReadTextGridStream(grid) : ReadGridStream(grid);
    });
}

QByteArray ReadFileBytes(const QString& fileName)
{
    platform::RegularFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EWrongLabelFile(
            QCoreApplication::translate("app", "The file \"%1\" cannot be read: %2").arg(fileName, file.errorString()));
    if (file.size() > kMaxFileBytes)
        throw ELabelFileError(platform::ErrorKind::Resource,
                              QCoreApplication::translate("app", "The file \"%1\" is larger than a label file can be (%2 MiB).")
                                  .arg(fileName)
                                  .arg(kMaxFileBytes >> 20));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EWrongLabelFile(QCoreApplication::translate("app", "The file \"%1\" cannot be read: %2").arg(fileName, file.errorString()));
    return bytes;
}

// A stored column that the table has; otherwise none.
void TakeQuantityColumn(TDataGrid& grid, int col)
{
    grid.SetQuantityColumn(col > 0 && col < grid.ColCount() ? col : -1);
}

void OpenLink(const StoredDataSetting& stored, TDataGrid& grid, TDataSources& sources, TDataDialogs& dialogs,
              document::TDocument& label)
{
    const TDataSetting& link = stored.Setting;
    const QString fileName = sources.ResolveFileName(link.FileName);
    bool loaded = false;
    try {
        if (!QFileInfo::exists(fileName))
            dialogs.ShowError(QCoreApplication::translate("app", "The linked data file \"%1\" cannot be found; the data table is empty.")
                                  .arg(link.FileName));
        else if (platform::IsInsideFolder(fileName, label.FileFolder()) || dialogs.AskReadOutsideFile(fileName))
            loaded = sources.LoadGridFromFile(fileName, link.ExFileName);
    } catch (const EDataError& error) {
        dialogs.ShowError(error.Message());
    }
    TDataSetting setting = sources.DataSetting();
    if (!loaded)
        grid.Reset();
    setting.DataFrom = TGridDataFrom::dfLink;
    setting.FileName = link.FileName;
    setting.ExFileName = loaded ? setting.ExFileName : link.ExFileName;
    sources.SetDataSetting(setting);
    TakeQuantityColumn(grid, stored.QuantityCtrlCol);
    if (loaded && grid.RowCount() > 1)
        if (const auto problems = UpdateDataGraphs(label, grid.Table(), 1); !problems.empty())
            dialogs.ShowError(BindingProblemsText(problems));
}

void OpenDatabase(const StoredDataSetting& stored, TDataGrid& grid, TDataSources& sources, TDataDialogs& dialogs)
{
    const TDataSetting& query = stored.Setting;
    grid.Reset();
    TDataSetting setting = sources.DataSetting();
    setting.DataFrom = TGridDataFrom::dfDatabase;
    setting.Connection = query.Connection;
    setting.SQL = query.SQL;
    sources.SetDataSetting(setting);
    if (!dialogs.AskRunStoredQuery(query.Connection, query.SQL))
        return;
    if (sources.LoadFromDatabase(query.Connection, query.SQL))
        TakeQuantityColumn(grid, stored.QuantityCtrlCol);
    else
        sources.SetDataSetting(setting);  // a query that failed now stays the label's, for a later Refresh or Save
}

// A file whose table is missing leaves the table and its source as they were.
void OpenInner(const LabelFileContent& content, TDataGrid& grid, TDataSources& sources)
{
    if (!content.Grid)
        return;
    TDataSetting setting = sources.DataSetting();
    setting.DataFrom = TGridDataFrom::dfInner;
    sources.CloseDatabase();
    sources.SetDataSetting(setting);
    grid.LoadContent(*content.Grid);
    TakeQuantityColumn(grid, content.Data->QuantityCtrlCol);
}

}  // namespace

int CompareVersions(const QString& left, const QString& right)
{
    const QStringList a = left.trimmed().split(QLatin1Char('.'));
    const QStringList b = right.trimmed().split(QLatin1Char('.'));
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const qulonglong x = i < a.size() ? a[i].trimmed().toULongLong() : 0;
        const qulonglong y = i < b.size() ? b[i].trimmed().toULongLong() : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

bool UsesTextGridStream(const QString& version)
{
    return CompareVersions(version, QStringLiteral("7.4")) < 0;
}

QByteArray WriteLabelFile(const document::TDocument& label, const TDataSetting& setting, int quantityCtrlCol,
                          const GridContent& grid)
{
    auto root = NewNode(QStringLiteral("Root Entry"), platform::ElementType::Root);
    root->Insert(NewNode(kVersionStream, platform::ElementType::Stream, VersionText()));
    root->Insert(NewNode(kDocumentStream, platform::ElementType::Stream, DeflateZlib(document::SaveDocumentText(label))));
    auto data = NewNode(kDataStorage, platform::ElementType::Storage);
    data->Insert(NewNode(kSettingStream, platform::ElementType::Stream, WriteDataSettingIni(setting, quantityCtrlCol)));
    if (setting.DataFrom == TGridDataFrom::dfInner)
        data->Insert(NewNode(kGridStream, platform::ElementType::Stream, DeflateZlib(WriteGridStream(grid))));
    root->Insert(std::move(data));
    return platform::WriteCompoundFile(*root);
}

LabelFileContent ReadLabelFile(const QByteArray& bytes, const QString& folder)
{
    const std::shared_ptr<platform::StorageNode> root = ReadElement(QCoreApplication::translate("app", "compound file"), [&] {
        if (!platform::HasCompoundFileSignature(bytes))
            throw EWrongLabelFile(QCoreApplication::translate("app", "It is not a compound file."));
        return platform::ReadCompoundFile(bytes);
    });
    LabelFileContent content;
    content.Version = ReadVersion(*root);
    content.Document = ReadDocument(*root, folder);
    ReadData(*root, content);
    return content;
}

void SaveProjectToFile(const QString& fileName, const document::TDocument& label, const TDataSources& sources,
                       const TDataGrid& grid)
{
    try {
        const TDataSetting& setting = sources.DataSetting();
        platform::WriteFileAtomically(fileName, WriteLabelFile(label, setting, grid.QuantityColumn(),
                                                               setting.DataFrom == TGridDataFrom::dfInner ? grid.Content()
                                                                                                          : GridContent{}));
    } catch (const platform::EFileReadOnly&) {
        throw ELabelFileError(platform::ErrorKind::Write,
                              document::AppDefines::MessageText(document::AppDefines::pmErr_ReadOnlyFile).arg(fileName));
    } catch (const platform::Error& error) {
        throw ELabelFileError(error.Kind() == platform::ErrorKind::Input ? platform::ErrorKind::Input : platform::ErrorKind::Write,
                              QCoreApplication::translate("app", "The label could not be saved to \"%1\": %2").arg(fileName, error.Message()));
    }
}

std::unique_ptr<document::TDocument> OpenProjectFile(const QString& fileName, TDataGrid& grid, TDataSources& sources,
                                                     TDataDialogs& dialogs)
{
    LabelFileContent content;
    const QString folder = QFileInfo(fileName).absolutePath();
    try {
        content = ReadLabelFile(ReadFileBytes(fileName), folder);
    } catch (const EWrongLabelFile& error) {
        throw EWrongLabelFile(QCoreApplication::translate("app", "\"%1\" is not a label file this program can open. %2").arg(fileName, error.Message()));
    } catch (const ELabelFileError& error) {
        throw ELabelFileError(error.Kind(), QCoreApplication::translate("app", "\"%1\" cannot be opened. %2").arg(fileName, error.Message()));
    }
    sources.SetLabelFolder(folder);
    if (content.Data && content.Data->DataFrom) {
        switch (*content.Data->DataFrom) {
        case TGridDataFrom::dfInner:
            OpenInner(content, grid, sources);
            break;
        case TGridDataFrom::dfLink:
            OpenLink(*content.Data, grid, sources, dialogs, *content.Document);
            break;
        case TGridDataFrom::dfDatabase:
            OpenDatabase(*content.Data, grid, sources, dialogs);
            break;
        }
    }
    return std::move(content.Document);
}

}  // namespace app
