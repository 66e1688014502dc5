#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>

namespace platform::emf {

// Whether the bytes begin like a Windows metafile: the placeable header's key, or a plain
// header (memory or disk type, nine words long, version 1 or 3).
bool LooksLikeWmf(const QByteArray& bytes);

struct TWmfConversion {
    QByteArray emf;
    QString error;            // why the Windows metafile is refused, in the user's language
    std::size_t skipped = 0;  // records that have no enhanced-metafile form and were left out
    bool Ok() const { return error.isEmpty(); }
};

// Turns a Windows metafile into an enhanced metafile record by record, as the system does when
// it plays one: the object table, the mapping, the drawing, text (in the code page of the
// selected font's character set) and bitmaps. The placeable header's bounding box, or for a
// plain metafile its first window, becomes the picture's frame. Every size and count is checked
// against the record and the file; a damaged record refuses the file with the reason, as does
// a metafile that would make an enhanced metafile far larger than itself.
TWmfConversion ConvertWmfToEmf(const QByteArray& wmf);

}  // namespace platform::emf
