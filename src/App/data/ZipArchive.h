#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

struct zip;

namespace app {

// A zip archive opened read-only from a file or from bytes (libzip). Entries are read whole,
// up to a bound that stops a zip bomb long before memory runs out.
class ZipArchive {
public:
    static constexpr qint64 kMaxEntryBytes = 256LL * 1024 * 1024;

    // Raise EDataError (Read) when the bytes or the file are no zip archive.
    static ZipArchive FromFile(const QString& fileName);
    static ZipArchive FromBytes(const QByteArray& bytes);

    ZipArchive(ZipArchive&& other) noexcept;
    ZipArchive& operator=(ZipArchive&&) = delete;
    ~ZipArchive();

    bool Contains(const QString& name) const;
    // The entry's bytes; nullopt when there is no such entry. A damaged entry or one larger than
    // kMaxEntryBytes raises EDataError.
    std::optional<QByteArray> Read(const QString& name) const;

private:
    ZipArchive(zip* archive, QByteArray bytes);

    zip* m_archive;
    QByteArray m_bytes;  // the archive's bytes when it was opened from memory
};

}  // namespace app
