// Printing to the real cups-pdf queue and printing to a file: the PDF the queue wrote, rasterised
// by pdftoppm, shows every label where the layout puts it, each decoding to its own row.
#include "OutputFixture.h"
#include "oracles/Pictures.h"
#include "PdfOracles.h"

#include "App/output/dialogs/PreviewWindow.h"
#include "App/output/printing/PrintRun.h"
#include "platform/printing/SystemPrinter.h"
#include "platform/printing/device/CupsPrinterCatalogue.h"

#include "document/BarcodeGraph.h"
#include "document/BoxShapes.h"
#include "document/FillStyle.h"
#include "document/ImageGraph.h"
#include "oracles/CupsPdfQueue.h"
#include "oracles/FakePrinterCatalogue.h"
#include "oracles/ForeignEmf.h"
#include "oracles/Tool.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QPicture>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <functional>

#include <gtest/gtest.h>

using namespace app;
using outputtest::ShippingLabel;

namespace {

// CUPS's sample drivers: the generic PostScript printer and the generic PCL laser printer.
const QString kPostScriptModel = QStringLiteral("drv:///sample.drv/generic.ppd");
const QString kPclModel = QStringLiteral("drv:///sample.drv/generpcl.ppd");

constexpr int kDpi = 300;
constexpr double kPxPerMM = kDpi / 25.4;
// Half a millimetre, the tolerance of a label's place on the paper.
constexpr int kReach = int(0.5 * kPxPerMM);

class PrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_queue = oracles::cupsPdfQueue();
        ASSERT_FALSE(m_queue.isEmpty());
        platform::printing::SetPrinterCatalogue(std::make_shared<platform::printing::CupsPrinterCatalogue>());
        m_label.view.Document()->PageOptions()->SetCurPrinterName(m_queue);
        m_label.view.Document()->PageOptions()->SetPrintCropMark(true);
    }
    void TearDown() override { platform::printing::SetPrinterCatalogue(nullptr); }

    RunResult print(const OutputChoice& choice, const PrintSettings& settings)
    {
        PrintRun run(m_label.Output(), choice, settings);
        run.OnBindRow = [&](int row) { m_label.Bind(row); };
        run.CurrentRow = 1;
        return run.Run();
    }

    // Every sheet position of the page holds the label of the row given (0: empty), decoding to
    // it, its ink where the label drawn alone has it, within half a millimetre.
    void expectSheet(const QImage& page, const QList<int>& rows, const QString& what)
    {
        const document::TPageOptions& layout = *m_label.view.Document()->PageOptions();
        for (int i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(QStringLiteral("%1, position %2").arg(what).arg(i + 1).toStdString());
            const auto pos = layout.GetLabelPosByIndex(i);
            const QRect area(int(std::lround(pos.X * kPxPerMM)), int(std::lround(pos.Y * kPxPerMM)),
                             int(std::lround(layout.LabelWidth() * kPxPerMM)),
                             int(std::lround(layout.LabelHeight() * kPxPerMM)));
            const QRect ink = oracles::DarkBox(page, area.adjusted(2, 2, -2, -2));
            if (rows[i] == 0) {
                EXPECT_TRUE(ink.isEmpty());
                continue;
            }
            EXPECT_EQ(outputtest::DecodeIn(page, area, QStringLiteral("Code128")).text, ShippingLabel::Code(rows[i]));
            EXPECT_EQ(outputtest::DecodeIn(page, area, QStringLiteral("QRCode")).text, ShippingLabel::Code(rows[i]));
            m_label.Bind(rows[i]);
            const QRect expected = oracles::DarkBox(outputtest::RenderLabel(m_label, kDpi), QRect(0, 0, 100000, 100000))
                                       .translated(area.topLeft());
            EXPECT_LE(std::abs(ink.left() - expected.left()), kReach) << ink.left() << " " << expected.left();
            EXPECT_LE(std::abs(ink.top() - expected.top()), kReach) << ink.top() << " " << expected.top();
            EXPECT_LE(std::abs(ink.right() - expected.right()), kReach) << ink.right() << " " << expected.right();
            EXPECT_LE(std::abs(ink.bottom() - expected.bottom()), kReach) << ink.bottom() << " " << expected.bottom();
        }
    }

    // Crop-mark ticks in the left margin at every row boundary (no gaps), and above every column.
    void expectCropMarks(const QImage& page)
    {
        const document::TPageOptions& layout = *m_label.view.Document()->PageOptions();
        auto darkNear = [&](double xMM, double yMM) {
            return !oracles::DarkBox(page, QRect(int(xMM * kPxPerMM) - kReach, int(yMM * kPxPerMM) - kReach,
                                                    2 * kReach + 1, 2 * kReach + 1))
                        .isEmpty();
        };
        for (int row = 0; row <= layout.Rows(); ++row)
            EXPECT_TRUE(darkNear(layout.MarginLeft() - 1, layout.MarginTop() + row * layout.LabelHeight())) << row;
        for (int col = 0; col <= layout.Cols(); ++col)
            EXPECT_TRUE(darkNear(layout.MarginLeft() + col * layout.LabelWidth(), layout.MarginTop() - 1)) << col;
        EXPECT_FALSE(darkNear(layout.MarginLeft() - 1, layout.MarginTop() + 10));
    }

    QString m_queue;
    // The 23 rows come from CSV text, as a table read from a file does.
    ShippingLabel m_label{23};
};

QList<int> rowsFrom(int first, int last)
{
    QList<int> rows;
    for (int row = first; row <= last; ++row)
        rows << row;
    return rows;
}

}  // namespace

// 23 rows on 2 × 5 sheets through the queue: three pages of 10, 10 and 3 labels.
TEST_F(PrintTest, EveryLabelDecodesToItsRowWhereTheLayoutPutsIt)
{
    PrintSettings settings;
    settings.JobTitle = oracles::uniqueJobTitle();
    const RunResult result = print(OutputChoice::Rows(GetQtyCtrlRows(m_label.table, -1, -1, -1)), settings);
    EXPECT_EQ(result.Labels, 23);
    const QString pdf = oracles::waitForCupsPdf(settings.JobTitle);
    ASSERT_FALSE(pdf.isEmpty());
    const QString kept = outputtest::OutputPath(QStringLiteral("printed-23-rows.pdf"));
    QFile::remove(kept);
    QFile::copy(pdf, kept);
    QFile::remove(pdf);
    EXPECT_TRUE(pdftest::PdfInfo(kept).simplified().contains(QStringLiteral("Pages: 3")));
    const QList<QList<int>> sheets{rowsFrom(1, 10), rowsFrom(11, 20), rowsFrom(21, 23)};
    for (int sheet = 1; sheet <= 3; ++sheet) {
        const QImage page = outputtest::RenderSharp(kept, sheet, kDpi);
        ASSERT_FALSE(page.isNull());
        page.save(outputtest::OutputPath(QStringLiteral("printed-23-rows-%1.png").arg(sheet)));
        expectSheet(page, sheets[sheet - 1], QStringLiteral("sheet %1").arg(sheet));
        expectCropMarks(page);
    }
}

// Print to file: the job the queue would get, a clean PDF; quantities repeat rows and leave
// positions empty, and the start position skips the first ones.
TEST_F(PrintTest, PrintToFileWithQuantitiesAndAStartPosition)
{
    // Quantities in the "No" column: row 1 twice, row 2 not at all, row 3 leaves one position empty.
    m_label.table.SetCell(0, 1, QStringLiteral("2"));
    m_label.table.SetCell(0, 2, QStringLiteral("0"));
    m_label.table.SetCell(0, 3, QStringLiteral("-1"));
    for (int row = 4; row <= 6; ++row)
        m_label.table.SetCell(0, row, QStringLiteral("1"));
    PrintSettings settings;
    settings.Start = 2;
    settings.ToFile = outputtest::OutputPath(QStringLiteral("print-to-file.prn"));
    QFile::remove(settings.ToFile);
    const RunResult result = print(OutputChoice::Rows(GetQtyCtrlRows(m_label.table, 0, 1, 6)), settings);
    EXPECT_EQ(result.Labels, 6);
    pdftest::ExpectQpdfClean(settings.ToFile);
    const QImage page = outputtest::RenderSharp(settings.ToFile, 1, kDpi);
    ASSERT_FALSE(page.isNull());
    page.save(outputtest::OutputPath(QStringLiteral("print-to-file.png")));
    expectSheet(page, {0, 0, 1, 1, 0, 4, 5, 6, 0, 0}, QStringLiteral("print to file"));
}

// Print to file holds what the chosen queue's driver makes of the job, its printer's language
// as an outside tool names it; the PDF queue keeps PDF.
TEST_F(PrintTest, PrintToFileHoldsWhatTheQueuesDriverMakes)
{
    const oracles::CupsDriverQueue postScript(QStringLiteral("PostScript"), kPostScriptModel);
    const oracles::CupsDriverQueue pcl(QStringLiteral("PCL"), kPclModel);
    const struct {
        QString queue;
        QString kind;  // the start of what `file` says
    } cases[] = {
        {postScript.Name(), QStringLiteral("PostScript document")},
        {pcl.Name(), QStringLiteral("HP PCL printer data")},
        {m_queue, QStringLiteral("PDF document")},
    };
    // The catalogue lists the queues added since it was made.
    platform::printing::SetPrinterCatalogue(std::make_shared<platform::printing::CupsPrinterCatalogue>());
    for (const auto& c : cases) {
        ASSERT_FALSE(c.queue.isEmpty());
        m_label.view.Document()->PageOptions()->SetCurPrinterName(c.queue);
        PrintSettings settings;
        settings.ToFile = outputtest::OutputPath(QStringLiteral("print-to-file-%1.prn").arg(c.queue));
        QFile::remove(settings.ToFile);
        EXPECT_EQ(print(OutputChoice::Rows(GetQtyCtrlRows(m_label.table, -1, 1, 2)), settings).Labels, 2);
        const oracles::ToolResult kind =
            oracles::runTool(QStringLiteral("file"), {QStringLiteral("-b"), settings.ToFile});
        EXPECT_TRUE(kind.out.startsWith(c.kind.toUtf8())) << c.queue.toStdString() << ": " << kind.out.toStdString();
    }
}

// A driver that fails makes the print an error that names the printer and the driver's complaint;
// no file is written.
TEST_F(PrintTest, PrintToFileThroughAFailingDriverIsAnError)
{
    const oracles::CupsDriverQueue broken(QStringLiteral("MissingFilter"), QStringLiteral(TORVANE_TEST_DATA "/missing-filter.ppd"));
    const QString queue = broken.Name();
    ASSERT_FALSE(queue.isEmpty());
    platform::printing::SetPrinterCatalogue(std::make_shared<platform::printing::CupsPrinterCatalogue>());
    m_label.view.Document()->PageOptions()->SetCurPrinterName(queue);
    PrintSettings settings;
    settings.ToFile = outputtest::OutputPath(QStringLiteral("print-to-file-failing.prn"));
    QFile::remove(settings.ToFile);
    try {
        print(OutputChoice::Rows(GetQtyCtrlRows(m_label.table, -1, 1, 1)), settings);
        ADD_FAILURE() << "the print succeeded";
    } catch (const platform::Error& error) {
        EXPECT_TRUE(error.Message().contains(queue)) << error.Message().toStdString();
        EXPECT_TRUE(error.Message().contains(QStringLiteral("torvane-missing-filter"))) << error.Message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(settings.ToFile));
}

namespace {

// What a driver wrote into a print file, read from the printer's own language: the sheets, the
// copies it asks of the printer (for each leaf of paper, or once for the job), whether two-sided.
struct DriverJob {
    int Sheets = 0;
    QList<int> Copies;
    bool TwoSided = false;
};

// How a printer's language marks them: what starts each sheet, a pattern whose group is a copy
// count, what asks for two-sided printing.
struct PrinterLanguage {
    QByteArray Sheet;
    QString Copies;
    QByteArray TwoSided;
};

// PostScript (the sample driver's pstops): a "%%Page:" comment per sheet, the copies in its
// "%RBINumCopies:" comment, two-sided printing as the PPD's Duplex feature.
const PrinterLanguage kPostScript{"%%Page:", QStringLiteral("%RBINumCopies: *(\\d+)"), "*Duplex DuplexNoTumble"};
// PCL (the sample driver's rastertohp): a raster start (ESC * r 1 A) per sheet, the copies in
// ESC & l <n> X before each leaf of paper, two-sided printing as ESC & l 1 S.
const PrinterLanguage kPcl{"\x1b*r1A", QStringLiteral("\x1b&l(\\d+)X"), "\x1b&l1S"};

DriverJob ReadDriverJob(const QByteArray& file, const PrinterLanguage& language)
{
    DriverJob job;
    job.Sheets = int(file.count(language.Sheet));
    for (auto found = QRegularExpression(language.Copies).globalMatch(QString::fromLatin1(file)); found.hasNext();)
        job.Copies << found.next().captured(1).toInt();
    job.TwoSided = file.contains(language.TwoSided);
    return job;
}

// The pages Ghostscript prints of a PostScript file, each copy a page as on a printer.
int GhostscriptPages(const QString& file)
{
    QTemporaryDir folder;
    const oracles::ToolResult printed = oracles::runTool(
        QStringLiteral("gs"), {QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
                               QStringLiteral("-dNOPAUSE"), QStringLiteral("-sDEVICE=pnggray"), QStringLiteral("-r10"),
                               QStringLiteral("-sOutputFile=") + folder.filePath(QStringLiteral("page%d.png")), file});
    EXPECT_TRUE(printed.ok()) << printed.err.toStdString();
    return int(QDir(folder.path()).entryList(QDir::Files).size());
}

// Whether the first page, as Ghostscript prints it in colour, shows red.
bool ShowsRed(const QString& file)
{
    QTemporaryDir folder;
    const QString png = folder.filePath(QStringLiteral("page.png"));
    oracles::runTool(QStringLiteral("gs"), {QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
                                            QStringLiteral("-dNOPAUSE"), QStringLiteral("-sDEVICE=png16m"), QStringLiteral("-r20"),
                                            QStringLiteral("-dLastPage=1"), QStringLiteral("-sOutputFile=") + png, file});
    const QImage page(png);
    EXPECT_FALSE(page.isNull());
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor pixel = page.pixelColor(x, y);
            if (pixel.red() > 200 && pixel.green() < 80 && pixel.blue() < 80)
                return true;
        }
    return false;
}

}  // namespace

// A print file is what the printer would get: the job's copies, two-sided printing and colour
// reach the driver of a PostScript and a PCL queue, which asks them of the printer. 12 labels
// fill two sheets; Ghostscript, printing the PostScript as a printer does, prints every copy.
TEST_F(PrintTest, PrintToFileCarriesTheJobsCopiesAndOptions)
{
    using platform::printing::DeviceMode;
    const oracles::CupsDriverQueue postScript(QStringLiteral("PostScript"), kPostScriptModel);
    const oracles::CupsDriverQueue pcl(QStringLiteral("PCL"), kPclModel);
    ASSERT_FALSE(postScript.Name().isEmpty());
    ASSERT_FALSE(pcl.Name().isEmpty());
    platform::printing::SetPrinterCatalogue(std::make_shared<platform::printing::CupsPrinterCatalogue>());
    // A red box on the label shows whether the job was printed in colour.
    auto* box = new document::TRectangle();
    m_label.view.Document()->AddGraph(box);
    box->SetGraphBounds(false, 5, 40, 20, 10, 0);
    box->Fill()->SetStyle(document::FillSolid);
    box->Fill()->SetColor(platform::clRed);
    const struct {
        QString queue;
        int copies;
        bool twoSided;
        bool monochrome;
    } cases[] = {
        {postScript.Name(), 1, false, false}, {postScript.Name(), 3, false, false}, {postScript.Name(), 3, true, true},
        {pcl.Name(), 1, false, false},        {pcl.Name(), 3, false, false},        {pcl.Name(), 3, true, false},
    };
    for (const auto& c : cases) {
        const bool isPostScript = c.queue == postScript.Name();
        SCOPED_TRACE(QStringLiteral("%1, %2 copies%3%4")
                         .arg(isPostScript ? QStringLiteral("PostScript") : QStringLiteral("PCL"))
                         .arg(c.copies)
                         .arg(c.twoSided ? QStringLiteral(", two-sided") : QString())
                         .arg(c.monochrome ? QStringLiteral(", monochrome") : QString())
                         .toStdString());
        m_label.view.Document()->PageOptions()->SetCurPrinterName(c.queue);
        // What the printer setup would have chosen for the printer.
        platform::printing::SystemPrinter& printer = platform::printing::Printer();
        printer.SelectPrinter(c.queue);
        printer.Settings().Fields |= DeviceMode::DuplexField | DeviceMode::ColorField;
        printer.Settings().PrintDuplex = c.twoSided ? DeviceMode::LongEdge : DeviceMode::Simplex;
        printer.Settings().PrintColor = c.monochrome ? DeviceMode::Monochrome : DeviceMode::InColor;
        PrintSettings settings;
        settings.Copies = c.copies;
        settings.ToFile = outputtest::OutputPath(QStringLiteral("print-to-file-%1-%2%3%4.prn")
                                                     .arg(isPostScript ? QStringLiteral("ps") : QStringLiteral("pcl"))
                                                     .arg(c.copies)
                                                     .arg(c.twoSided ? QStringLiteral("-duplex") : QString())
                                                     .arg(c.monochrome ? QStringLiteral("-grey") : QString()));
        QFile::remove(settings.ToFile);
        EXPECT_EQ(print(OutputChoice::Rows(GetQtyCtrlRows(m_label.table, -1, 1, 12)), settings).Labels, 12);
        QFile file(settings.ToFile);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray printed = file.readAll();
        const DriverJob job = ReadDriverJob(printed, isPostScript ? kPostScript : kPcl);
        EXPECT_EQ(job.Sheets, 2);
        // PCL asks its copies of each leaf of paper: two sheets printed on both sides are one leaf.
        const QList<int> copies = isPostScript || c.twoSided ? QList<int>{c.copies} : QList<int>{c.copies, c.copies};
        EXPECT_EQ(job.Copies, copies);
        EXPECT_EQ(job.TwoSided, c.twoSided);
        if (isPostScript) {
            EXPECT_EQ(GhostscriptPages(settings.ToFile), 2 * c.copies);
            EXPECT_EQ(ShowsRed(settings.ToFile), !c.monochrome);
        }
    }
}

// A driver that never finishes: the run waits for it off the calling thread, which is asked again
// and again meanwhile whether to go on; when the time is up the driver's whole process group is
// ended with a message that says so, and no file is written. A Stop ends it the same way.
TEST_F(PrintTest, AHangingDriverEndsAtItsTimeLimitOrWhenStopped)
{
    const oracles::HangingCupsQueue hanging;
    ASSERT_FALSE(hanging.Name().isEmpty());
    platform::printing::SetPrinterCatalogue(std::make_shared<platform::printing::CupsPrinterCatalogue>());
    m_label.view.Document()->PageOptions()->SetCurPrinterName(hanging.Name());
    PrintSettings settings;
    settings.ToFile = outputtest::OutputPath(QStringLiteral("print-to-file-hanging.prn"));
    QFile::remove(settings.ToFile);
    settings.DriverTimeLimit = std::chrono::seconds(3);
    const OutputChoice choice = OutputChoice::Copies(2);
    int asked = 0;
    bool filterSleeps = false;
    QElapsedTimer clock;
    const auto run = [&](const std::function<bool()>& goOn) {
        PrintRun printing(m_label.Output(), choice, settings);
        printing.OnWait = [&] {
            ++asked;
            filterSleeps |= !hanging.SleepingFilters().isEmpty();
            return goOn();
        };
        asked = 0;
        filterSleeps = false;
        clock.start();
        return printing.Run();
    };
    try {
        run([] { return true; });
        ADD_FAILURE() << "the print succeeded";
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.Kind(), platform::ErrorKind::Resource);
        EXPECT_TRUE(error.Message().contains(hanging.Name())) << error.Message().toStdString();
        EXPECT_TRUE(error.Message().contains(QStringLiteral("after 3 seconds"))) << error.Message().toStdString();
    }
    EXPECT_GE(clock.elapsed(), 3000);
    EXPECT_LT(clock.elapsed(), 20000);
    EXPECT_GT(asked, 10);
    EXPECT_TRUE(filterSleeps);
    EXPECT_TRUE(QTest::qWaitFor([&] { return hanging.SleepingFilters().isEmpty(); }, 5000));
    EXPECT_FALSE(QFile::exists(settings.ToFile));

    settings.DriverTimeLimit = std::chrono::seconds(100);
    EXPECT_TRUE(run([&] { return clock.elapsed() < 1500; }).Stopped);
    EXPECT_LT(clock.elapsed(), 20000);
    EXPECT_TRUE(filterSleeps);
    EXPECT_TRUE(QTest::qWaitFor([&] { return hanging.SleepingFilters().isEmpty(); }, 5000));
    EXPECT_FALSE(QFile::exists(settings.ToFile));
}

// A printer that is not installed, on a system that names no default printer: the print names
// the missing printer and nothing goes to another one. With a default printer it prints there.
TEST(PrintMissingPrinter, AMissingPrinterIsNamedWhenNoDefaultStandsIn)
{
    auto catalogue = std::make_shared<oracles::FakePrinterCatalogue>();
    catalogue->Names = {QStringLiteral("Office"), QStringLiteral("Labels")};
    platform::printing::SetPrinterCatalogue(catalogue);
    ShippingLabel label(2);
    PrintSettings settings;
    settings.ToFile = outputtest::OutputPath(QStringLiteral("print-to-missing.prn"));
    const OutputChoice choice = OutputChoice::Copies(1);
    const auto print = [&](const QString& printer) {
        QFile::remove(settings.ToFile);
        label.view.Document()->PageOptions()->SetCurPrinterName(printer);
        return PrintRun(label.Output(), choice, settings).Run();
    };
    for (const QString& printer : {QStringLiteral("NoSuchQueue"), QString()}) {
        SCOPED_TRACE(printer.toStdString());
        try {
            print(printer);
            ADD_FAILURE() << "printed on " << platform::printing::Printer().PrinterName().toStdString();
        } catch (const platform::Error& error) {
            EXPECT_EQ(error.Kind(), platform::ErrorKind::Input);
            EXPECT_EQ(error.Message(),
                      printer.isEmpty()
                          ? QStringLiteral("There is no default printer currently selected")
                          : QStringLiteral("The printer NoSuchQueue is not installed, and there is no default printer currently selected."));
        }
        EXPECT_FALSE(QFile::exists(settings.ToFile));
    }
    catalogue->Default = QStringLiteral("Labels");
    platform::printing::SetPrinterCatalogue(catalogue);
    EXPECT_EQ(print(QStringLiteral("NoSuchQueue")).Labels, 1);
    EXPECT_EQ(platform::printing::Printer().PrinterName(), QStringLiteral("Labels"));
    EXPECT_TRUE(QFile::exists(settings.ToFile));
    platform::printing::SetPrinterCatalogue(nullptr);
}

// A sheet printed with an adjustment moves its labels, not its header and footer.
TEST_F(PrintTest, TheAdjustmentMovesLabelsNotHeaderAndFooter)
{
    document::TPageOptions& layout = *m_label.view.Document()->PageOptions();
    layout.SetPrintCropMark(false);
    layout.SetPrintPageHeader(true);
    layout.SetPageHeader(QStringLiteral("HEADER %p%"));
    QImage pages[2];
    for (const int adjust : {0, 2}) {
        PrintSettings settings;
        settings.AdjustX = float(adjust);
        settings.ToFile = outputtest::OutputPath(QStringLiteral("adjusted-%1.prn").arg(adjust));
        print(OutputChoice::Copies(1), settings);
        pages[adjust / 2] = outputtest::RenderSharp(settings.ToFile, 1, kDpi);
        ASSERT_FALSE(pages[adjust / 2].isNull());
    }
    const QRect headerBand(0, 0, pages[0].width(), int(layout.MarginTop() * kPxPerMM) - 2);
    const QRect labelBand(0, int(layout.MarginTop() * kPxPerMM) + 2, pages[0].width(), int(40 * kPxPerMM));
    ASSERT_FALSE(oracles::DarkBox(pages[0], headerBand).isEmpty());
    EXPECT_EQ(oracles::DarkBox(pages[0], headerBand).left(), oracles::DarkBox(pages[1], headerBand).left());
    EXPECT_NEAR(oracles::DarkBox(pages[1], labelBand).left() - oracles::DarkBox(pages[0], labelBand).left(),
                2 * kPxPerMM, 2);
}

// The preview at actual size shows the sheet the queue gets: every strongly dark pixel of one has
// dark ink within a pixel in the other.
TEST_F(PrintTest, ThePreviewShowsWhatIsPrinted)
{
    const OutputChoice choice = OutputChoice::Rows(GetQtyCtrlRows(m_label.table, -1, -1, -1));
    PrintSettings settings;
    settings.ToFile = outputtest::OutputPath(QStringLiteral("preview-compared.prn"));
    print(choice, settings);

    SheetRunSettings sheetSettings;
    sheetSettings.CropMarks = true;
    SheetRun run(m_label.Output(), choice, sheetSettings);
    run.OnBindRow = [&](int row) { m_label.Bind(row); };
    TForm_Preview preview;
    preview.resize(1200, 900);
    preview.Start([&](std::int64_t number, QPicture& sheet) { return RecordPreviewSheet(run, number, sheet); },
                  TForm_Preview::PaperPixels(*m_label.view.Document()->PageOptions()));
    const QImage shown = preview.Rendered().convertToFormat(QImage::Format_Grayscale8);
    const QImage printed = pdftest::RenderPage(settings.ToFile, 1, QPicture().logicalDpiX()).convertToFormat(QImage::Format_Grayscale8);
    ASSERT_EQ(shown.size(), printed.size());
    shown.save(outputtest::OutputPath(QStringLiteral("preview-compared.png")));
    auto unmatched = [](const QImage& from, const QImage& in) {
        int dark = 0, missing = 0;
        for (int y = 1; y + 1 < from.height(); ++y)
            for (int x = 1; x + 1 < from.width(); ++x) {
                if (qGray(from.pixel(x, y)) >= 64)
                    continue;
                ++dark;
                bool found = false;
                for (int dy = -1; dy <= 1 && !found; ++dy)
                    for (int dx = -1; dx <= 1 && !found; ++dx)
                        found = qGray(in.pixel(x + dx, y + dy)) < 192;
                missing += found ? 0 : 1;
            }
        return dark == 0 ? 1.0 : double(missing) / dark;
    };
    EXPECT_LT(unmatched(shown, printed), 0.01);
    EXPECT_LT(unmatched(printed, shown), 0.01);
}

namespace {

// The box round the pixels near that colour.
QRect colourBox(const QImage& picture, QColor colour)
{
    QRect box;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40 &&
                std::abs(c.blue() - colour.blue()) < 40)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

}  // namespace

// A metafile picture on the label: the preview shows its rectangle and ellipse where the printed
// sheet has them.
TEST_F(PrintTest, ThePreviewShowsAMetafilePictureAsPrinted)
{
    auto* picture = new document::TImageGraph;
    m_label.view.Document()->GraphRoot()->AddGraph(picture);
    picture->SetGraphBounds(false, 5, 5, 50, 25, 0);
    picture->LoadPictureStream(foreignemf::ShapesAndText());
    ASSERT_TRUE(picture->PictureProblem().isEmpty()) << picture->PictureProblem().toStdString();
    const OutputChoice choice = OutputChoice::Copies(1);
    PrintSettings settings;
    settings.ToFile = outputtest::OutputPath(QStringLiteral("preview-metafile.prn"));
    print(choice, settings);

    SheetRun run(m_label.Output(), choice, SheetRunSettings());
    run.OnBindRow = [&](int row) { m_label.Bind(row); };
    TForm_Preview preview;
    preview.resize(1200, 900);
    preview.Start([&](std::int64_t number, QPicture& sheet) { return RecordPreviewSheet(run, number, sheet); },
                  TForm_Preview::PaperPixels(*m_label.view.Document()->PageOptions()));
    const QImage shown = preview.Rendered();
    const QImage printed = pdftest::RenderPage(settings.ToFile, 1, QPicture().logicalDpiX());
    shown.save(outputtest::OutputPath(QStringLiteral("preview-metafile.png")));
    ASSERT_EQ(shown.size(), printed.size());
    for (const QColor colour : {QColor(255, 0, 0), QColor(0, 0, 255)}) {
        const QRect inPreview = colourBox(shown, colour);
        const QRect inPrint = colourBox(printed, colour);
        ASSERT_FALSE(inPrint.isEmpty());
        EXPECT_LE(std::abs(inPreview.left() - inPrint.left()), 2);
        EXPECT_LE(std::abs(inPreview.top() - inPrint.top()), 2);
        EXPECT_LE(std::abs(inPreview.width() - inPrint.width()), 3);
        EXPECT_LE(std::abs(inPreview.height() - inPrint.height()), 3);
    }
}

// A matrix symbol whose module is a fraction of the printer's dot (0.0105 inch: 2.1, 3.15 and 6.3
// dots): the job is painted at the resolution the printer reports, each module on whole dots, and
// the page, rasterised at that resolution as the printer does, reads on every label.
TEST(PrintResolution, MatrixModulesFallOnThePrintersDots)
{
    for (const int dpi : {200, 300, 600}) {
        SCOPED_TRACE(::testing::Message() << dpi << " dpi");
        auto catalogue = std::make_shared<oracles::FakePrinterCatalogue>();
        catalogue->Names = {QStringLiteral("Labels")};
        catalogue->Default = QStringLiteral("Labels");
        catalogue->Metrics.DotsPerInch = dpi;
        platform::printing::SetPrinterCatalogue(catalogue);
        // On Letter paper, 11 inches high: a whole number of dots at every resolution, so that a
        // raster made from the paper's bottom edge up (Ghostscript) has its dots where the job's are.
        ShippingLabel label(8);
        document::TPageOptions& layout = *label.view.Document()->PageOptions();
        layout.SetCurPrinterName(QStringLiteral("Labels"));
        layout.SetPaperType(1);
        layout.SetPaperWidth(215.9);
        layout.SetPaperHeight(279.4);
        layout.SetRows(4);
        auto* matrix = label.AztecMatrix(0.0105);
        ASSERT_NE(matrix, nullptr);
        label.Bind(1);

        PrintSettings settings;
        settings.ToFile = outputtest::OutputPath(QStringLiteral("aztec-%1dpi.prn").arg(dpi));
        const OutputChoice choice = OutputChoice::Rows(GetQtyCtrlRows(label.table, -1, -1, -1));
        PrintRun run(label.Output(), choice, settings);
        run.OnBindRow = [&](int row) { label.Bind(row); };
        run.CurrentRow = 1;
        EXPECT_EQ(run.Run().Labels, 8);
        // A Letter page at 600 dpi is beyond Qt's default limit for reading a picture.
        QImageReader::setAllocationLimit(512);
        const QImage page = outputtest::RenderSharp(settings.ToFile, 1, dpi);
        ASSERT_FALSE(page.isNull());
        page.save(outputtest::OutputPath(QStringLiteral("aztec-%1dpi.png").arg(dpi)));
        const double pixelsPerMM = dpi / 25.4;
        for (int i = 0; i < 8; ++i) {
            const auto pos = layout.GetLabelPosByIndex(i);
            // The symbol's corner of the label, where its box lies (62 to 90 mm across, 5 to 33 mm down);
            // the reader looks for so small a symbol in a part of the page round it.
            const QRect corner(int((pos.X + 58) * pixelsPerMM), int(pos.Y * pixelsPerMM), int(37 * pixelsPerMM),
                               int(37 * pixelsPerMM));
            const int quiet = int(0.05 * dpi);
            const QRect symbol = oracles::DarkBox(page, corner).adjusted(-quiet, -quiet, quiet, quiet);
            EXPECT_EQ(outputtest::DecodeIn(page, symbol, QStringLiteral("Aztec")).text, ShippingLabel::Code(i + 1)) << i + 1;
        }
    }
    platform::printing::SetPrinterCatalogue(nullptr);
}

// The print service's own figure for the queue: cups-pdf prints at 300 dpi unless told otherwise.
TEST(PrintResolution, TheQueueReportsItsDefaultResolution)
{
    const QString queue = oracles::cupsPdfQueue();
    ASSERT_FALSE(queue.isEmpty());
    EXPECT_EQ(platform::printing::CupsPrinterCatalogue().PageMetrics(queue).DotsPerInch, 300);
}

