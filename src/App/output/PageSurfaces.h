#pragma once

#include "App/output/PictureWriter.h"
#include "App/output/RunProblems.h"

#include <QImage>
#include <QPainter>
#include <QSizeF>
#include <QString>

#include <cstddef>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace pdf {
class TPDFDocument;
}

namespace app {

// Reference resolution of the metafiles that become PDF pages: fine enough for the positions of
// the narrowest bars, and fixed, so that a page never depends on the screen.
constexpr int kPdfCanvasDpi = 300;

// A PDF file being written, one page at a time, each page recorded as an enhanced metafile and
// translated when the next page starts or the file ends. Destroyed unfinished, it leaves no file.
// What the translation of a page cannot draw goes to the run's problems (when given), under the
// place that was marked last before it was drawn.
class PdfPages {
public:
    explicit PdfPages(const QString& fileName, RunProblems* problems = nullptr);
    ~PdfPages();
    PdfPages(const PdfPages&) = delete;
    PdfPages& operator=(const PdfPages&) = delete;

    // The surface of a new page of that size (inches).
    QPainter& NewPage(QSizeF inches);
    // What is drawn on the current page from now on belongs to `place` (its file is this one).
    void Mark(RunPlace place);
    // Finishes the file; raises the writer's error when it could not be written.
    void Finish();

private:
    void CollectProblems();

    std::unique_ptr<pdf::TPDFDocument> m_document;
    bool m_started = false;
    RunProblems* m_problems;
    // By page: the first record of each place drawn on it, in drawing order.
    std::map<int, std::vector<std::pair<std::size_t, RunPlace>>> m_marks;
    std::size_t m_collected = 0;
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
