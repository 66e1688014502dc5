#include "App/data/ZipArchive.h"

#include "App/data/DataError.h"
#include "platform/text/SystemError.h"

#include <zip.h>

#include <QCoreApplication>
#include <QFile>

namespace app {

namespace {

[[noreturn]] void NotAZip(const QString& why)
{
    throw EDataError(platform::ErrorKind::Read, QCoreApplication::translate("app", "The file is not a readable spreadsheet: %1").arg(why));
}

[[noreturn]] void TooLarge(const QString& name)
{
    throw EDataError(platform::ErrorKind::Resource, QCoreApplication::translate("app", "The part \"%1\" of the spreadsheet unpacks to more than %2 MiB.")
                                                         .arg(name)
                                                         .arg(ZipArchive::kMaxEntryBytes / (1024 * 1024)));
}

// libzip's account of a failure in the program's words: its own texts are English only.
QString Worded(const zip_error_t* error)
{
    switch (zip_error_code_zip(error)) {
    case ZIP_ER_NOZIP: return QCoreApplication::translate("app", "it is not a zip archive");
    case ZIP_ER_INCONS:
    case ZIP_ER_EOF:
    case ZIP_ER_CRC:
    case ZIP_ER_ZLIB: return QCoreApplication::translate("app", "the zip archive is damaged");
    case ZIP_ER_COMPNOTSUPP: return QCoreApplication::translate("app", "the zip archive is packed in a way that cannot be read");
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD: return QCoreApplication::translate("app", "the zip archive is encrypted");
    case ZIP_ER_MEMORY: return QCoreApplication::translate("app", "there is not enough memory");
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
    case ZIP_ER_NOENT:
        if (zip_error_system_type(error) == ZIP_ET_SYS)
            return QCoreApplication::translate("app", "the file cannot be read: %1")
                .arg(platform::SystemErrorReason(zip_error_code_system(error)).Text());
        return QCoreApplication::translate("app", "the file cannot be read");
    default: break;
    }
    return QCoreApplication::translate("app", "the zip archive cannot be read (error %1)").arg(zip_error_code_zip(error));
}

QString ErrorText(zip_error_t& error)
{
    const QString text = Worded(&error);
    zip_error_fini(&error);
    return text;
}

}  // namespace

ZipArchive::ZipArchive(zip* archive, QByteArray bytes) : m_archive(archive), m_bytes(std::move(bytes)) {}

ZipArchive::ZipArchive(ZipArchive&& other) noexcept : m_archive(other.m_archive), m_bytes(std::move(other.m_bytes))
{
    other.m_archive = nullptr;
}

ZipArchive::~ZipArchive()
{
    if (m_archive)
        zip_discard(m_archive);
}

ZipArchive ZipArchive::FromFile(const QString& fileName)
{
    int code = 0;
    zip* archive = zip_open(QFile::encodeName(fileName).constData(), ZIP_RDONLY, &code);
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        NotAZip(ErrorText(error));
    }
    return ZipArchive(archive, {});
}

ZipArchive ZipArchive::FromBytes(const QByteArray& bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    // The source keeps a pointer to the bytes, which the archive object holds for its lifetime.
    QByteArray kept = bytes;
    zip_source_t* source = zip_source_buffer_create(kept.constData(), static_cast<zip_uint64_t>(kept.size()), 0, &error);
    if (!source)
        NotAZip(ErrorText(error));
    zip* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!archive) {
        zip_source_free(source);
        NotAZip(ErrorText(error));
    }
    zip_error_fini(&error);
    return ZipArchive(archive, std::move(kept));
}

bool ZipArchive::Contains(const QString& name) const
{
    return zip_name_locate(m_archive, name.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
}

std::optional<QByteArray> ZipArchive::Read(const QString& name) const
{
    const std::unique_ptr<Entry> entry = Open(name);
    if (!entry)
        return std::nullopt;
    QByteArray bytes = entry->readAll();
    entry->Check();
    return bytes;
}

std::unique_ptr<ZipArchive::Entry> ZipArchive::Open(const QString& name) const
{
    const zip_int64_t index = zip_name_locate(m_archive, name.toUtf8().constData(), ZIP_FL_NOCASE);
    if (index < 0)
        return nullptr;
    zip_stat_t header;
    zip_stat_init(&header);
    qint64 headerSize = 0;
    if (zip_stat_index(m_archive, static_cast<zip_uint64_t>(index), 0, &header) == 0 && (header.valid & ZIP_STAT_SIZE)) {
        if (header.size > static_cast<zip_uint64_t>(kMaxEntryBytes))
            TooLarge(name);
        headerSize = static_cast<qint64>(header.size);
    }
    zip_file_t* file = zip_fopen_index(m_archive, static_cast<zip_uint64_t>(index), 0);
    if (!file)
        NotAZip(QCoreApplication::translate("app", "the part \"%1\" cannot be opened (%2)").arg(name, Worded(zip_get_error(m_archive))));
    return std::make_unique<Entry>(file, name, headerSize);
}

ZipArchive::Entry::Entry(zip_file* file, QString name, qint64 headerSize)
    : m_file(file), m_name(std::move(name)), m_headerSize(headerSize)
{
    open(QIODevice::ReadOnly);
}

ZipArchive::Entry::~Entry()
{
    zip_fclose(m_file);
}

qint64 ZipArchive::Entry::readData(char* data, qint64 maxSize)
{
    if (m_tooLarge || !m_damage.isEmpty())
        return -1;
    const zip_int64_t got = zip_fread(m_file, data, static_cast<zip_uint64_t>(std::max<qint64>(maxSize, 0)));
    if (got < 0) {
        m_damage = Worded(zip_file_get_error(m_file));
        return -1;
    }
    m_read += got;
    if (m_read > kMaxEntryBytes) {
        m_tooLarge = true;
        return -1;
    }
    return got;
}

void ZipArchive::Entry::Check() const
{
    if (m_tooLarge)
        TooLarge(m_name);
    if (!m_damage.isEmpty())
        NotAZip(QCoreApplication::translate("app", "the part \"%1\" is damaged (%2)").arg(m_name, m_damage));
}

}  // namespace app
