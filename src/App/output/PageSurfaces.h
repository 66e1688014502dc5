#pragma once

#include "App/output/PictureWriter.h"

#include <QImage>
#include <QPainter>
#include <QSizeF>
#include <QString>

#include <memory>

namespace pdf {
class TPDFDocument;
}

namespace app {

// Reference resolution of the metafiles that become PDF pages: fine enough for the positions of
// the narrowest bars, and fixed, so that a page never depends on the screen.
constexpr int kPdfCanvasDpi = 300;

// A PDF file being written, one page at a time, each page recorded as an enhanced metafile and
// translated when the next page starts or the file ends. Destroyed unfinished, it leaves no file.
class PdfPages {
public:
    explicit PdfPages(const QString& fileName);
    ~PdfPages();
    PdfPages(const PdfPages&) = delete;
    PdfPages& operator=(const PdfPages&) = delete;

    // The surface of a new page of that size (inches).
    QPainter& NewPage(QSizeF inches);
    // Finishes the file; raises the writer's error when it could not be written.
    void Finish();

private:
    std::unique_ptr<pdf::TPDFDocument> m_document;
    bool m_started = false;
};

// A picture of a page at a resolution, white to start with, written to a file at the end.
class PicturePage {
public:
    PicturePage(QSizeF inches, int dpi);
    QPainter& Painter() { return m_painter; }
    // Ends the painting and writes the picture.
    void Write(const QString& fileName, PictureFormat format);

private:
    QImage m_picture;
    QPainter m_painter;
};

// Pixels of a length in inches at a resolution, rounded.
int PixelsAt(double inches, int dpi);

}  // namespace app
