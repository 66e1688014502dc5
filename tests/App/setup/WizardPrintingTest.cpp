// The wizard with the real cups-pdf queue: its papers, and a sheet printed on the paper chosen.
#include "SetupFixture.h"

#include "App/setup/LabelSetupWizard.h"
#include "document/UnitConversion.h"
#include "platform/gdiplus/Graphics.h"
#include "platform/printing/SystemPrinter.h"
#include "platform/printing/device/CupsPrinterCatalogue.h"
#include "platform/printing/device/PrinterSetup.h"

#include "oracles/CupsPdfQueue.h"
#include "oracles/Tool.h"

#include <QComboBox>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <memory>

using namespace app;
using namespace document;

namespace {

// The papers the queue's driver description lists, in its order: the name shown and the size in
// points.
QList<QPair<QString, QSizeF>> driverPapers(const QString& queue)
{
    QFile ppd(QStringLiteral("/etc/cups/ppd/") + queue + QStringLiteral(".ppd"));
    EXPECT_TRUE(ppd.open(QIODevice::ReadOnly)) << ppd.fileName().toStdString();
    static const QRegularExpression dimension(
        QStringLiteral("^\\*PaperDimension [^/:]+/([^:]+): \"([\\d.]+) ([\\d.]+)\""), QRegularExpression::MultilineOption);
    QList<QPair<QString, QSizeF>> papers;
    for (const QRegularExpressionMatch& match : dimension.globalMatch(QString::fromLatin1(ppd.readAll())))
        papers.append({match.captured(1), QSizeF(match.captured(2).toDouble(), match.captured(3).toDouble())});
    return papers;
}

class WizardPrintingTest : public setuptest::SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        m_queue = oracles::cupsPdfQueue();
        ASSERT_FALSE(m_queue.isEmpty());
        platform::printing::SetPrinterCatalogue(std::make_shared<platform::printing::CupsPrinterCatalogue>());
    }

    QString m_queue;
};

TEST_F(WizardPrintingTest, ThePapersAreTheDriversAndTheSheetPrintsOnThePaperChosen)
{
    TForm_LabSetupWizard wizard(m_dialogs);
    TPageOptions layout;
    layout.ChangeUnit(Inch, Millimeter);
    QStringList listed;
    m_dialogs.FormScript = [&](QDialog&) {
        TQWizard& control = *wizard.QWizard_LabelSetup;
        wizard.RBtn_CusLab->setChecked(true);
        control.Button(bkNext).Control()->click();
        control.Button(bkNext).Control()->click();
        setuptest::Choose(wizard.CBox_Printers, m_queue);
        for (int i = 0; i < wizard.CBox_Paper->count(); ++i)
            listed << wizard.CBox_Paper->itemText(i);
        setuptest::Choose(wizard.CBox_Paper, QStringLiteral("A5"));
        control.Button(bkNext).Control()->click();
        setuptest::Type(wizard.Spin_Cols, QStringLiteral("2"));
        setuptest::Type(wizard.Spin_Rows, QStringLiteral("3"));
        control.Button(bkNext).Control()->click();
        control.Button(bkFinish).Control()->click();
    };
    ASSERT_TRUE(wizard.SetUpNewLayout(layout));

    const QList<QPair<QString, QSizeF>> driver = driverPapers(m_queue);
    QStringList driverNames;
    QSizeF driverA5;
    for (const auto& [name, size] : driver) {
        driverNames << name;
        if (name == QStringLiteral("A5"))
            driverA5 = size;
    }
    EXPECT_EQ(listed, driverNames);

    const TPageOptions& sheet = *wizard.PageOptions();
    EXPECT_EQ(sheet.CurPrinterName(), m_queue);
    EXPECT_EQ(sheet.PaperWidth(), 148);
    EXPECT_EQ(sheet.Rows(), 3);
    sheet.SaveOptionsToPrinter();
    QPrinter job(QPrinter::HighResolution);
    platform::printing::ConfigurePrinter(platform::printing::Printer(), job);
    job.setFullPage(true);
    const QString title = oracles::uniqueJobTitle();
    job.setDocName(title);
    {
        QPainter painter(&job);
        platform::gdiplus::TGPGraphics graphics(&painter);
        graphics.SetPageUnit(UnitTypeToGPUnit(sheet.UnitType()));
        const platform::gdiplus::TGPPen pen(0xFF000000, 0.3f);
        for (int i = 0; i < sheet.Rows() * sheet.Cols(); ++i) {
            const platform::gdiplus::TGPPointF pos = sheet.GetLabelPosByIndex(i);
            std::unique_ptr<platform::gdiplus::TGPGraphicsPath> outline(sheet.GetPaperPath(pos.X, pos.Y));
            graphics.DrawPath(&pen, outline.get());
        }
    }
    const QString pdf = oracles::waitForCupsPdf(title);
    ASSERT_FALSE(pdf.isEmpty());
    const oracles::ToolResult info = oracles::runTool(QStringLiteral("pdfinfo"), {pdf});
    QFile::remove(pdf);
    static const QRegularExpression pageSize(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    const QRegularExpressionMatch match = pageSize.match(QString::fromUtf8(info.out));
    ASSERT_TRUE(match.hasMatch()) << info.out.toStdString();
    // The page is the driver's A5 (its description rounds sizes to whole points); the layout's
    // paper is the same sheet.
    EXPECT_NEAR(match.captured(1).toDouble(), driverA5.width(), 0.5);
    EXPECT_NEAR(match.captured(2).toDouble(), driverA5.height(), 0.5);
    EXPECT_NEAR(sheet.PaperWidth(), driverA5.width() * 25.4 / 72, 1);
    EXPECT_NEAR(sheet.PaperHeight(), driverA5.height() * 25.4 / 72, 1);
}

}  // namespace
