#pragma once

#include <QString>
#include <QTemporaryDir>

namespace oracles {

// A size-limited tmpfs mounted on a temporary folder while the object lives, so that tests can
// write to a disk that is really full. Mounting needs root (the test machines run as root); when
// the file system cannot be mounted, the running test fails, naming the reason.
class SmallDisk {
public:
    explicit SmallDisk(qint64 bytes = 256 * 1024);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return m_mounted; }
    QString FilePath(const QString& name) const { return m_folder.filePath(name); }
    QString Path() const { return m_folder.path(); }
    // Takes the space that is left but for about `leave` bytes, so that a larger write fails.
    void Fill(qint64 leave = 0);
    // Gives back what Fill took.
    void Unfill();
    // Mounts the disk read-only, or writable again: a folder no one may write, root included.
    void SetReadOnly(bool readOnly);
    // The names in the folder, hidden ones included, but for the filler.
    QStringList Entries() const;

private:
    QTemporaryDir m_folder;
    bool m_mounted = false;
};

}  // namespace oracles
