#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace app {

enum class PictureFormat { Jpeg, Png, Tiff, Bmp, Gif };

// The picture format of a file name's extension (.jpg, .png, .tif, .bmp, .gif, in any case);
// nothing for any other.
std::optional<PictureFormat> PictureFormatOfFile(const QString& fileName);
QString PictureExtension(PictureFormat format);

// The most pixels an exported picture may hold: 2^28, a gigabyte at the four bytes a pixel it is
// drawn with. A picture is drawn whole before it is written, so this bounds what an export takes
// from the memory; a larger one is refused before the run starts.
constexpr qint64 kMaxPicturePixels = qint64(1) << 28;
// The widest and highest picture a format can hold: 65,500 pixels for JPEG, 65,535 for GIF.
int MaxPictureSide(PictureFormat format);
// Whether a picture of that many pixels may be made and written in the format.
bool PictureFits(QSize pixels, PictureFormat format);

// Writes the picture with its resolution in the file where the format keeps one. PNG, JPEG, TIFF
// and BMP go through Qt's image writers; GIF through giflib, with the picture's own colours when
// it has at most 256 and a fixed palette of colours and greys otherwise; TIFF compressed with LZW.
// PNG, JPEG and BMP are encoded straight into the file; TIFF (whose writer goes back in its file)
// and GIF are made in memory first. Raises EFileWriteError when the picture cannot be encoded or
// the file cannot be written; an existing file is only replaced by a complete one.
void WritePicture(const QImage& picture, const QString& fileName, PictureFormat format);

}  // namespace app
