#pragma once

#include <QByteArray>
#include <QString>

#include <QIODevice>

#include <memory>
#include <optional>

struct zip;
struct zip_file;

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
    // The entry as a device that unpacks while it is read, so that a reader needs no more memory
    // than it keeps; nullptr when there is no such entry. An entry whose header names a size
    // beyond kMaxEntryBytes is refused at once. Reading stops at a damaged piece or at the bound;
    // the reader then asks Check, which raises the EDataError of what happened.
    class Entry;
    std::unique_ptr<Entry> Open(const QString& name) const;

private:
    ZipArchive(zip* archive, QByteArray bytes);

    zip* m_archive;
    QByteArray m_bytes;  // the archive's bytes when it was opened from memory
};

class ZipArchive::Entry : public QIODevice {
public:
    Entry(zip_file* file, QString name, qint64 headerSize);
    ~Entry() override;

    // The size the entry's header gives (0 when it gives none), and the bytes unpacked so far.
    qint64 HeaderSize() const { return m_headerSize; }
    qint64 Unpacked() const { return m_read; }
    // Raises the EDataError of a damaged piece or of the bound, if reading met one.
    void Check() const;
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    zip_file* m_file;
    QString m_name;
    qint64 m_headerSize;
    qint64 m_read = 0;
    bool m_tooLarge = false;
    QString m_damage;
};

}  // namespace app
