#include "document/PageOptions.h"
#include "document/UnitConversion.h"
#include "platform/gdiplus/Graphics.h"
#include "platform/printing/SystemPrinter.h"
#include "platform/printing/device/CupsPrinterCatalogue.h"
#include "platform/printing/device/PrinterSetup.h"

#include "oracles/CupsPdfQueue.h"
#include "oracles/Tool.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace document;
using namespace platform::gdiplus;

namespace {

constexpr int kDpi = 300;

// Sheets printed through the real cups-pdf queue, read back from the PDF the driver wrote.
class PrintedSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_queue = oracles::cupsPdfQueue();
        ASSERT_FALSE(m_queue.isEmpty());
        platform::printing::SetPrinterCatalogue(std::make_shared<platform::printing::CupsPrinterCatalogue>());
    }
    void TearDown() override { platform::printing::SetPrinterCatalogue(nullptr); }

    // Prints the layout's labels (outlines and, inside each, a dot that tells its index) and
    // returns the path of the PDF the queue wrote.
    QString print(const TPageOptions& layout)
    {
        layout.SaveOptionsToPrinter();
        QPrinter job(QPrinter::HighResolution);
        platform::printing::ConfigurePrinter(platform::printing::Printer(), job);
        job.setFullPage(true);
        const QString title = oracles::uniqueJobTitle();
        job.setDocName(title);
        {
            QPainter painter(&job);
            TGPGraphics graphics(&painter);
            graphics.SetPageUnit(UnitTypeToGPUnit(layout.UnitType()));
            const TGPPen pen(0xFF000000, float(ConvertUnitValue(Millimeter, layout.UnitType(), 0.2)));
            const TGPSolidBrush ink(0xFF000000);
            for (int i = 0; i < layout.Rows() * layout.Cols(); ++i) {
                const TGPPointF pos = layout.GetLabelPosByIndex(i);
                std::unique_ptr<TGPGraphicsPath> outline(layout.GetPaperPath(pos.X, pos.Y));
                graphics.DrawPath(&pen, outline.get());
                const TGPPointF dot = indexDot(layout, pos, i);
                const float size = float(ConvertUnitValue(Millimeter, layout.UnitType(), 1));
                graphics.FillRectangle(&ink, dot.X - size / 2, dot.Y - size / 2, size, size);
            }
        }
        return oracles::waitForCupsPdf(title);
    }

    static TGPPointF indexDot(const TPageOptions& layout, TGPPointF pos, int index)
    {
        const double mm = ConvertUnitValue(Millimeter, layout.UnitType(), 1);
        return TGPPointF(float(pos.X + (3 + 2 * index) * mm), float(pos.Y + layout.LabelHeight() / 2));
    }

    QString m_queue;
};

QImage rasterise(const QString& pdf)
{
    QTemporaryDir folder;
    const QString prefix = folder.filePath(QStringLiteral("page"));
    oracles::runTool(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-gray"), QStringLiteral("-singlefile"),
                      pdf, prefix});
    return QImage(prefix + QStringLiteral(".pgm"));
}

bool dark(const QImage& image, int x, int y)
{
    return image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 128;
}

// The first dark column when scanning across `x` at row `y` within `reach` pixels; -1 when none.
int edgeNear(const QImage& image, int x, int y, int reach, bool horizontal)
{
    for (int d = 0; d <= reach; ++d)
        for (int step : {-d, d})
            if (horizontal ? dark(image, x + step, y) : dark(image, y, x + step))
                return x + step;
    return -1;
}

}  // namespace

TEST_F(PrintedSheetTest, AUserSizedSheetKeepsItsSize)
{
    TPageOptions layout;
    layout.SetUnitType(Millimeter);
    layout.SetPaperType(TPageOptions::UserPaperType);
    layout.SetPaperWidth(100);
    layout.SetPaperHeight(150);
    layout.SetMarginLeft(5);
    layout.SetMarginRight(5);
    layout.SetMarginTop(5);
    layout.SetMarginBottom(5);
    layout.SetRows(2);
    layout.SetCols(1);
    layout.SetLabelWidth(90);
    layout.SetLabelHeight(60);
    layout.SetCurPrinterName(m_queue);
    const QString pdf = print(layout);
    ASSERT_FALSE(pdf.isEmpty());
    const oracles::ToolResult info = oracles::runTool(QStringLiteral("pdfinfo"), {pdf});
    QFile::remove(pdf);
    EXPECT_TRUE(info.out.simplified().contains("Page size: 283.46 x 425.2 pts")) << info.out.toStdString();
}

TEST_F(PrintedSheetTest, EveryLabelOfA3By7SheetLiesWhereTheLayoutPutsItInEveryOrder)
{
    const double pxPerMM = kDpi / 25.4;
    const int reach = int(std::ceil(0.25 * pxPerMM));
    for (int order = TPageOptions::ooHLT; order <= TPageOptions::ooVRB; ++order) {
        TPageOptions layout;
        layout.ChangeUnit(Inch, Millimeter);
        layout.SetCurPrinterName(m_queue);
        layout.SetLabelShape(TPageOptions::lsRectangle);
        layout.SetCols(3);
        layout.SetRows(7);
        layout.SetMarginLeft(7.2);
        layout.SetMarginTop(15.1);
        layout.SetHorizGap(2.5);
        layout.SetVertGap(0);
        layout.SetLabelWidth(63.5);
        layout.SetLabelHeight(38.1);
        layout.SetOutputOrder(TPageOptions::TOutputOrder(order));
        const QString pdf = print(layout);
        ASSERT_FALSE(pdf.isEmpty());
        const QImage page = rasterise(pdf);
        QFile::remove(pdf);
        ASSERT_FALSE(page.isNull());
        if (order == TPageOptions::ooVRB) {
            QDir().mkpath(QStringLiteral(TORVANE_TEST_OUTPUT "/printed-sheet"));
            page.save(QStringLiteral(TORVANE_TEST_OUTPUT "/printed-sheet/3x7-vrb.png"));
        }
        for (int i = 0; i < 21; ++i) {
            const TGPPointF pos = layout.GetLabelPosByIndex(i);
            const int left = int(std::lround(pos.X * pxPerMM));
            const int top = int(std::lround(pos.Y * pxPerMM));
            const int midY = int(std::lround((pos.Y + 38.1 / 2) * pxPerMM));
            const int midX = int(std::lround((pos.X + 63.5 - 5) * pxPerMM));
            EXPECT_GE(edgeNear(page, left, midY, reach, true), 0) << "order " << order << " label " << i;
            EXPECT_GE(edgeNear(page, top, midX, reach, false), 0) << "order " << order << " label " << i;
            const TGPPointF dot = indexDot(layout, pos, i);
            EXPECT_TRUE(dark(page, int(std::lround(dot.X * pxPerMM)), int(std::lround(dot.Y * pxPerMM))))
                << "order " << order << " label " << i;
        }
    }
}
