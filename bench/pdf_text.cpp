// A 100-page text document: our writer (simple subsets for Latin text, composite fonts for the
// rest, with and without advances) against Qt's own PDF writer drawing the same lines. Each
// benchmark reports the file size as the "bytes" counter.
#include "pdf/PDFDocument.h"
#include "pdf/PDFPage.h"

#include <QBuffer>
#include <cmath>
#include <QFont>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

namespace {

constexpr int Pages = 100;
constexpr int LinesPerPage = 50;
constexpr double FontSize = 10;

void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "bench_pdf_text";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication application(argc, argv);
    }
}

// Latin lines mostly, every fifth in Greek and Cyrillic.
QString LineText(int page, int line)
{
    if (line % 5 == 4)
        return QStringLiteral("Σελίδα %1, γραμμή %2: Съешь же ещё этих мягких французских булок").arg(page).arg(line);
    return QStringLiteral("Page %1, line %2: The quick brown fox jumps over the lazy dog — café, naïve, 50 €")
        .arg(page)
        .arg(line);
}

// mode 0: text without advances; 1: every line with advances, as the metafile translator writes it.
void OurWriter(benchmark::State& state)
{
    const bool advances = state.range(0) == 1;
    qint64 size = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        pdf::TPDFDocument doc;
        doc.SetDeterministic(true);
        doc.SetCompression(pdf::TCompressionType::ctFlate);
        doc.SetOutputStream(&buffer);
        doc.BeginDoc();
        for (int p = 0; p < Pages; ++p) {
            if (p > 0)
                doc.NewPage();
            pdf::TPDFPage& page = *doc.CurrentPage();
            page.SetActiveFont(QStringLiteral("Liberation Sans"), {}, FontSize);
            for (int l = 0; l < LinesPerPage; ++l) {
                const QString text = LineText(p, l);
                const double y = 40 + l * 15;
                if (!advances) {
                    page.UnicodeTextOut(40, y, 0, text);
                    continue;
                }
                std::vector<float> dx;
                for (const QChar c : text)
                    dx.push_back(static_cast<float>(std::round(page.GetUnicodeWidth(QString(c)))));
                page.ExtUnicodeTextOut(40, y, 0, text, dx);
            }
        }
        doc.EndDoc();
        size = buffer.size();
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(OurWriter)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void QtPdfWriter(benchmark::State& state)
{
    EnsureApplication();
    qint64 size = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(72);
        writer.setPageMargins({0, 0, 0, 0});
        QPainter painter(&writer);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSizeF(FontSize);
        painter.setFont(font);
        for (int p = 0; p < Pages; ++p) {
            if (p > 0)
                writer.newPage();
            for (int l = 0; l < LinesPerPage; ++l)
                painter.drawText(QPointF(40, 40 + l * 15 + FontSize), LineText(p, l));
        }
        painter.end();
        size = buffer.size();
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(QtPdfWriter)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
