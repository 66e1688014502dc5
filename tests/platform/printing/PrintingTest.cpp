#include "platform/printing/PaperSizes.h"
#include "platform/printing/SystemPrinter.h"
#include "platform/printing/device/CupsPrinterCatalogue.h"
#include "platform/printing/device/PrinterSetup.h"
#include "platform/text/Error.h"

#include "oracles/CupsPdfQueue.h"
#include "oracles/FakePrinterCatalogue.h"
#include "oracles/Tool.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>

#include <gtest/gtest.h>

using namespace platform::printing;

namespace {

std::shared_ptr<oracles::FakePrinterCatalogue> twoPrinters()
{
    auto catalogue = std::make_shared<oracles::FakePrinterCatalogue>();
    catalogue->Names = {QStringLiteral("Office"), QStringLiteral("Labels")};
    catalogue->Default = QStringLiteral("Labels");
    return catalogue;
}

}  // namespace

TEST(PaperSizes, CodesAndExactSizesFromQtsCatalogue)
{
    struct Case {
        QPageSize::PageSizeId id;
        PrinterPaper paper;
    } cases[] = {
        {QPageSize::A4, {9, QStringLiteral("A4"), 2100, 2970}},
        {QPageSize::Letter, {1, QStringLiteral("Letter"), 2159, 2794}},
        {QPageSize::A5, {11, QStringLiteral("A5"), 1480, 2100}},
        {QPageSize::A0, {kUserPaperCode, QStringLiteral("A0"), 8410, 11890}},  // no Windows code
    };
    for (const Case& c : cases) {
        PrinterPaper paper = PaperFromPageSize(QPageSize(c.id));
        paper.Name = c.paper.Name;  // Qt's display names vary by version
        EXPECT_EQ(paper, c.paper) << c.paper.Name.toStdString();
    }
    EXPECT_EQ(PageSizeFromCode(9).id(), QPageSize::A4);
    EXPECT_FALSE(PageSizeFromCode(0).isValid());
    EXPECT_FALSE(PageSizeFromCode(kUserPaperCode).isValid());
}

TEST(SystemPrinter, SelectionFollowsTheListAndTheDefault)
{
    SystemPrinter printer(twoPrinters());
    EXPECT_EQ(printer.PrinterIndex(), 1);  // the default is chosen first
    printer.SetPrinterIndex(0);
    EXPECT_EQ(printer.PrinterName(), QStringLiteral("Office"));
    printer.SetPrinterIndex(-1);
    EXPECT_EQ(printer.PrinterName(), QStringLiteral("Labels"));
    EXPECT_EQ(printer.SelectPrinter(QStringLiteral("OFFICE")), 0);
    EXPECT_EQ(printer.SelectPrinter(QStringLiteral("gone")), 1);
    try {
        printer.SetPrinterIndex(2);
        FAIL() << "no error";
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Printer index out of range"));
    }
}

TEST(SystemPrinter, ChoosingAnotherPrinterStartsFromItsDefaults)
{
    SystemPrinter printer(twoPrinters());
    printer.Settings().Fields |= DeviceMode::CopiesField;
    printer.Settings().Copies = 3;
    printer.SetPrinterIndex(1);
    EXPECT_EQ(printer.Settings(), DeviceMode());
}

TEST(SystemPrinter, NoPrinterInstalled)
{
    SystemPrinter printer(std::make_shared<oracles::FakePrinterCatalogue>());
    EXPECT_EQ(printer.PrinterIndex(), -1);
    EXPECT_EQ(printer.PrinterName(), QString());
}

TEST(CupsPrinterCatalogue, TheCupsPdfQueueAndItsPapers)
{
    const QString queue = oracles::cupsPdfQueue();
    ASSERT_FALSE(queue.isEmpty());
    CupsPrinterCatalogue catalogue;
    EXPECT_TRUE(catalogue.Printers().contains(queue));
    const QList<PrinterPaper> papers = catalogue.Papers(queue);
    auto find = [&](int code) {
        return std::find_if(papers.begin(), papers.end(), [&](const PrinterPaper& p) { return p.Code == code; });
    };
    ASSERT_NE(find(9), papers.end());
    EXPECT_EQ(find(9)->WidthTenthsMM, 2100);
    EXPECT_EQ(find(9)->HeightTenthsMM, 2970);
    ASSERT_NE(find(1), papers.end());
    EXPECT_EQ(find(1)->WidthTenthsMM, 2159);
    EXPECT_GT(catalogue.PageMetrics(queue).DotsPerInch, 0);
    EXPECT_TRUE(catalogue.Papers(QStringLiteral("no such printer")).isEmpty());
}

TEST(CupsPrinterCatalogue, AUserSizedPageReachesThePrintedFile)
{
    const QString queue = oracles::cupsPdfQueue();
    ASSERT_FALSE(queue.isEmpty());
    SystemPrinter printer(std::make_shared<CupsPrinterCatalogue>());
    printer.SelectPrinter(queue);
    DeviceMode& settings = printer.Settings();
    settings.Fields |= DeviceMode::PaperWidthField | DeviceMode::PaperLengthField | DeviceMode::OrientationField;
    settings.PaperWidth = 1000;
    settings.PaperLength = 1500;
    settings.PaperOrientation = DeviceMode::Portrait;

    QPrinter job(QPrinter::HighResolution);
    ConfigurePrinter(printer, job);
    const QString title = oracles::uniqueJobTitle();
    job.setDocName(title);
    {
        QPainter painter(&job);
        painter.drawRect(100, 100, 500, 500);
    }
    const QString pdf = oracles::waitForCupsPdf(title);
    ASSERT_FALSE(pdf.isEmpty());
    const oracles::ToolResult info = oracles::runTool(QStringLiteral("pdfinfo"), {pdf});
    QFile::remove(pdf);
    EXPECT_TRUE(info.out.simplified().contains("Page size: 283.46 x 425.2 pts")) << info.out.toStdString();
}

// The library reaches no print service itself: the program gives the system's catalogue at its
// start; a test's stand-in goes before it, and taking the stand-in away returns to it.
TEST(SystemPrinter, TheSystemCatalogueIsTheOneTheProgramGives)
{
    auto system = twoPrinters();
    SetSystemPrinterCatalogue(system);
    EXPECT_EQ(Printer().Printers(), system->Names);
    EXPECT_EQ(Printer().PrinterName(), QStringLiteral("Labels"));
    auto standIn = std::make_shared<oracles::FakePrinterCatalogue>();
    standIn->Names = {QStringLiteral("Stand-in")};
    SetPrinterCatalogue(standIn);
    EXPECT_EQ(Printer().PrinterName(), QStringLiteral("Stand-in"));
    SetPrinterCatalogue(nullptr);
    EXPECT_EQ(Printer().PrinterName(), QStringLiteral("Labels"));
    SetSystemPrinterCatalogue(nullptr);
    EXPECT_TRUE(Printer().Printers().isEmpty()) << "none given: no printers";
    EXPECT_EQ(Printer().PrinterIndex(), -1);
    SetSystemPrinterCatalogue(std::make_shared<CupsPrinterCatalogue>());
}
