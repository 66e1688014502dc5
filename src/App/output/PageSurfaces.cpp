#include "App/output/PageSurfaces.h"

#include "pdf/PDFDocument.h"
#include "pdf/canvas/MetafileCanvas.h"
#include "platform/text/Error.h"

#include <QCoreApplication>

#include <cmath>
#include <limits>

namespace app {

int PixelsAt(double inches, int dpi)
{
    return std::max(1, int(std::lround(inches * dpi)));
}

PdfPages::PdfPages(const QString& fileName, RunProblems* problems)
    : m_document(std::make_unique<pdf::TPDFDocument>()), m_problems(problems)
{
    m_document->SetFileName(fileName);
    m_document->DocumentInfo().Title = QStringLiteral("Dravik Torvane 7");
    m_document->SetPageLayout(pdf::TPageLayout::plOneColumn);
    m_document->SetCompression(pdf::TCompressionType::ctFlate);
    // Pages are written as they are finished, so that a long run keeps one page in memory.
    m_document->SetOnePass(true);
    m_document->SetResolution(72);
    m_document->SetUsedDC(pdf::TReferenceDevice{kPdfCanvasDpi, kPdfCanvasDpi});
    pdf::MetafileCanvas::Install(*m_document);
}

PdfPages::~PdfPages() = default;

QPainter& PdfPages::NewPage(QSizeF inches)
{
    if (m_started) {
        m_document->NewPage();
        CollectProblems();
    } else {
        m_document->BeginDoc();
        m_started = true;
    }
    pdf::TPDFPage& page = *m_document->CurrentPage();
    page.SetWidth(std::max(pdf::TPDFPage::kMinPageSide, int(std::lround(inches.width() * 72))));
    page.SetHeight(std::max(pdf::TPDFPage::kMinPageSide, int(std::lround(inches.height() * 72))));
    return pdf::MetafileCanvas::Of(m_document->Canvas())->Painter();
}

void PdfPages::Mark(RunPlace place)
{
    place.File = m_document->FileName();
    m_marks[m_document->PageNumber()].emplace_back(pdf::MetafileCanvas::Of(m_document->Canvas())->Mark(), std::move(place));
}

void PdfPages::Finish()
{
    if (!m_started)
        m_document->BeginDoc();
    m_document->EndDoc();
    CollectProblems();
}

// Problems of the pages translated since the last time, each under the last place marked on its
// page at or before its record.
void PdfPages::CollectProblems()
{
    const std::vector<pdf::TCanvasProblem>& found = m_document->CanvasProblems();
    for (; m_collected < found.size(); ++m_collected) {
        const pdf::TCanvasProblem& problem = found[m_collected];
        RunPlace place{0, 0, 0, m_document->FileName()};
        for (const auto& [record, marked] : m_marks[problem.Page])
            if (record <= problem.Problem.Record)
                place = marked;
        if (m_problems)
            m_problems->Add(place, problem.Problem.Message);
    }
    // A finished page takes no more marks.
    const int current = m_document->Printing() ? m_document->PageNumber() : std::numeric_limits<int>::max();
    std::erase_if(m_marks, [current](const auto& page) { return page.first < current; });
}

PicturePage::PicturePage(QSizeF inches, int dpi)
    : m_picture(PixelsAt(inches.width(), dpi), PixelsAt(inches.height(), dpi), QImage::Format_RGB32)
{
    if (m_picture.isNull())
        throw platform::Error(platform::ErrorKind::Resource,
                              QCoreApplication::translate("app", "A picture of %1 × %2 inches at %3 dpi is too large to be made.")
                                  .arg(inches.width(), 0, 'f', 2)
                                  .arg(inches.height(), 0, 'f', 2)
                                  .arg(dpi));
    m_picture.fill(Qt::white);
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    m_picture.setDotsPerMeterX(dotsPerMeter);
    m_picture.setDotsPerMeterY(dotsPerMeter);
    m_painter.begin(&m_picture);
}

void PicturePage::Write(const QString& fileName, PictureFormat format)
{
    m_painter.end();
    WritePicture(m_picture, fileName, format);
}

}  // namespace app
