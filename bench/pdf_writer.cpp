// The PDF writer against Qt's own PDF writer drawing the same pages, and the two bitmap encodings
// on a page-sized picture. Each benchmark reports the file size as the "bytes" counter.
// The writers' runs are long (a thousand pages), so each runs one iteration per repetition, five
// repetitions, and the repetitions of all benchmarks are interleaved at random unless the command
// line says otherwise: a shift of the machine's clock speed then falls on both writers alike.
// Compare the medians.
#include "pdf/Bitmap.h"
#include "pdf/CCITTCompression.h"
#include "pdf/CompressionStream.h"
#include "pdf/PDFDocument.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int Pages = 1000;

void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "bench_pdf_writer";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication application(argc, argv);
    }
}

// A picture of bands and a checker corner, in both forms.
pdf::TPDFBitmap ColourBitmap()
{
    pdf::TPDFBitmap bitmap(300, 150, pdf::TPixelFormat::pf24bit);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 300; ++x)
            bitmap.SetPixel(x, y, pdf::RGBColor(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                                ((x / 10 + y / 10) % 2) ? 200 : 30));
    return bitmap;
}

pdf::TPDFBitmap MonoBitmap(int width, int height)
{
    pdf::TPDFBitmap bitmap(width, height, pdf::TPixelFormat::pf1bit);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; x += 7)
            if ((x / 7 + y / 40) % 3 == 0)
                bitmap.FillRect(x, y, 4, 1, pdf::clBlack);
    return bitmap;
}

QImage ToQImage(const pdf::TPDFBitmap& bitmap)
{
    QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_RGB32);
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            const pdf::TColor c = bitmap.Pixel(x, y);
            image.setPixel(x, y, qRgb(pdf::RedOf(c), pdf::GreenOf(c), pdf::BlueOf(c)));
        }
    return image;
}

// The images are added anew for every page, as the application does, or once for all pages.
struct TPageImages {
    const pdf::TPDFBitmap& Colour;
    const pdf::TPDFBitmap& Mono;
    bool Shared;
    int ColourIndex = -1;
    int MonoIndex = -1;
};

void DrawOurPage(pdf::TPDFDocument& doc, TPageImages& images, int index)
{
    pdf::TPDFPage& page = *doc.CurrentPage();
    for (int i = 0; i < 20; ++i) {
        page.SetRGBColorFill(i / 20.0, 0.3, 1 - i / 20.0);
        page.Rectangle(20 + i * 25, 20, 40 + i * 25, 60 + index % 30);
        page.Fill();
        page.Ellipse(20 + i * 25, 100, 45 + i * 25, 130);
        page.FillAndStroke();
        page.SetDash("[4 4] 0");
        page.MoveTo(20, 150 + i * 5);
        page.Curveto(200, 100 + i * 5, 400, 200 + i * 5, 570, 150 + i * 5);
        page.Stroke();
        page.NoDash();
    }
    if (!images.Shared || images.ColourIndex < 0) {
        images.ColourIndex = doc.AddImage(images.Colour, pdf::TImageCompressionType::itcFlate);
        images.MonoIndex = doc.AddImage(images.Mono, pdf::TImageCompressionType::itcCCITT4);
    }
    page.ShowImage(images.ColourIndex, 20, 300, 300, 150, 0);
    page.ShowImage(images.MonoIndex, 20, 480, 300, 150, 0);
}

void DrawQtPage(QPainter& painter, const QImage& colour, const QImage& mono, int index)
{
    for (int i = 0; i < 20; ++i) {
        painter.setBrush(QColor::fromRgbF(i / 20.0f, 0.3f, 1 - i / 20.0f));
        painter.setPen(Qt::NoPen);
        painter.drawRect(QRectF(20 + i * 25, 20, 20, 40 + index % 30));
        painter.setPen(Qt::black);
        painter.drawEllipse(QRectF(20 + i * 25, 100, 25, 30));
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        QPainterPath path(QPointF(20, 150 + i * 5));
        path.cubicTo(200, 100 + i * 5, 400, 200 + i * 5, 570, 150 + i * 5);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    painter.drawImage(QRectF(20, 300, 300, 150), colour);
    painter.drawImage(QRectF(20, 480, 300, 150), mono);
}

void OurWriter(benchmark::State& state)
{
    const pdf::TPDFBitmap colour = ColourBitmap();
    const pdf::TPDFBitmap mono = MonoBitmap(600, 300);
    qint64 size = 0;
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        pdf::TPDFDocument doc;
        doc.SetCompression(pdf::TCompressionType::ctFlate);
        doc.SetOutputStream(&buffer);
        doc.BeginDoc();
        TPageImages images{colour, mono, state.range(0) == 1};
        for (int i = 0; i < Pages; ++i) {
            if (i > 0)
                doc.NewPage();
            DrawOurPage(doc, images, i);
        }
        doc.EndDoc();
        size = bytes.size();
    }
    state.counters["bytes"] = static_cast<double>(size);
}
// Argument 0: new images on every page; 1: the images written once and drawn on every page, as
// Qt's writer does with the same picture.
BENCHMARK(OurWriter)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void QtPdfWriter(benchmark::State& state)
{
    EnsureApplication();
    const QImage colour = ToQImage(ColourBitmap());
    const QImage mono = ToQImage(MonoBitmap(600, 300)).convertToFormat(QImage::Format_Mono);
    qint64 size = 0;
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setResolution(72);
            writer.setPageMargins(QMarginsF());
            QPainter painter(&writer);
            for (int i = 0; i < Pages; ++i) {
                if (i > 0)
                    writer.newPage();
                DrawQtPage(painter, colour, mono, i);
            }
        }
        size = bytes.size();
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(QtPdfWriter)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// An A4 page at 300 dpi.
void FlatePageBitmap(benchmark::State& state)
{
    const pdf::TPDFBitmap mono = MonoBitmap(2480, 3508);
    const pdf::TPDFBitmap colour = mono.ConvertedTo24Bit();
    QByteArray rows(reinterpret_cast<const char*>(colour.ScanLine(0)), colour.RowBytes() * colour.Height());
    qint64 size = 0;
    for (auto _ : state)
        size = pdf::CompressBytes(rows).size();
    state.counters["bytes"] = static_cast<double>(size);
    state.SetBytesProcessed(state.iterations() * rows.size());
}
BENCHMARK(FlatePageBitmap)->Unit(benchmark::kMillisecond);

void CCITTPageBitmap(benchmark::State& state)
{
    const pdf::TPDFBitmap mono = MonoBitmap(2480, 3508);
    qint64 size = 0;
    for (auto _ : state) {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        pdf::CCITTCompressBitmap(mono, buffer, static_cast<pdf::TCCITT>(state.range(0)));
        size = data.size();
    }
    state.counters["bytes"] = static_cast<double>(size);
}
// Argument: 0 Group 3 one-dimensional, 1 Group 3 two-dimensional, 2 Group 4.
BENCHMARK(CCITTPageBitmap)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Defaults first: a flag given on the command line comes later and wins.
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    static char aggregates[] = "--benchmark_display_aggregates_only=true";
    std::vector<char*> arguments{argv[0], interleave, aggregates};
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
