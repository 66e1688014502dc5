#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace app {

enum class PictureFormat { Jpeg, Png, Tiff, Bmp, Gif };

// The picture format of a file name's extension (.jpg, .png, .tif, .bmp, .gif, in any case);
// nothing for any other.
std::optional<PictureFormat> PictureFormatOfFile(const QString& fileName);
QString PictureExtension(PictureFormat format);

// Writes the picture with its resolution in the file where the format keeps one. PNG, JPEG, TIFF
// and BMP go through Qt's image writers; GIF through giflib, with the picture's own colours when
// it has at most 256 and a fixed palette of colours and greys otherwise. Raises EFileWriteError
// when the picture cannot be encoded or the file cannot be written; an existing file is only
// replaced by a complete one.
void WritePicture(const QImage& picture, const QString& fileName, PictureFormat format);

}  // namespace app
