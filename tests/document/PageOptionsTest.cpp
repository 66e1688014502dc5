#include "document/PageOptions.h"

#include "platform/printing/SystemPrinter.h"
#include "platform/streaming/Component.h"
#include "platform/streaming/ComponentStreams.h"

#include "oracles/FakePrinterCatalogue.h"
#include "oracles/UnfittingLayouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

using document::TPageOptions;
using platform::printing::DeviceMode;

namespace {

// A printer list the layout tests can count on, whatever the machine has installed.
class PageOptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto catalogue = std::make_shared<oracles::FakePrinterCatalogue>();
        catalogue->Names = {QStringLiteral("Office"), QStringLiteral("Labels")};
        catalogue->Default = QStringLiteral("Labels");
        platform::printing::SetPrinterCatalogue(catalogue);
    }
    void TearDown() override { platform::printing::SetPrinterCatalogue(std::make_shared<oracles::FakePrinterCatalogue>()); }
};

// A component that holds a layout, as a document does, to stream it.
class LayoutHolder : public platform::TComponent {
    Q_OBJECT
    Q_PROPERTY(document::TPageOptions* PageOptions READ PageOptions)
public:
    Q_INVOKABLE explicit LayoutHolder(platform::TComponent* owner = nullptr) : TComponent(owner) {}
    TPageOptions* PageOptions() const { return m_layout; }

private:
    TPageOptions* m_layout = new TPageOptions(this);
};

}  // namespace

TEST_F(PageOptionsTest, ANewLayout)
{
    TPageOptions layout;
    EXPECT_EQ(layout.PaperType(), 9);
    EXPECT_EQ(layout.Orientation(), TPageOptions::poPortrait);
    EXPECT_EQ(layout.UnitType(), document::Inch);
    EXPECT_EQ(layout.Cols(), 2);
    EXPECT_EQ(layout.Rows(), 5);
    EXPECT_DOUBLE_EQ(layout.LabelWidth(), 3.3466);
    EXPECT_DOUBLE_EQ(layout.LabelHeight(), 2.0236);
    EXPECT_EQ(layout.LabelShape(), TPageOptions::lsRoundRect);
    EXPECT_DOUBLE_EQ(layout.LabelCornerRadius(), 0.2);
    EXPECT_EQ(layout.PageHeader(), QStringLiteral("Torvane 7"));
    EXPECT_EQ(layout.PageFooter(), QStringLiteral("%P%"));
    EXPECT_EQ(layout.PageHeaderFont()->Size(), 10);
    EXPECT_EQ(layout.PageFooterFont()->Size(), 10);
    EXPECT_EQ(layout.CurPrinterName(), QStringLiteral("Labels"));
    EXPECT_FALSE(layout.Modified());
}

TEST_F(PageOptionsTest, WithoutPrintersThePrinterIsNone)
{
    platform::printing::SetPrinterCatalogue(std::make_shared<oracles::FakePrinterCatalogue>());
    EXPECT_EQ(TPageOptions().CurPrinterName(), QStringLiteral("None"));
}

TEST_F(PageOptionsTest, RowsAndColumnsAreNeverBelowOne)
{
    TPageOptions layout;
    for (int value : {0, -3}) {
        layout.SetRows(value);
        layout.SetCols(value);
        EXPECT_EQ(layout.Rows(), 1);
        EXPECT_EQ(layout.Cols(), 1);
    }
    layout.SetModified(false);
    layout.SetRows(1);
    EXPECT_FALSE(layout.Modified());
    // A label larger than the paper: the automatic layout still has one row and one column.
    layout.SetAutoCalcLayout(false);
    layout.SetLabelWidth(100);
    layout.SetLabelHeight(100);
    layout.SetAutoCalcLayout(true);
    EXPECT_EQ(layout.Rows(), 1);
    EXPECT_EQ(layout.Cols(), 1);
    EXPECT_EQ(layout.GetLabelPosByIndex(7).X, float(layout.MarginLeft()));
}

TEST_F(PageOptionsTest, DiscLabelsKeepWidthAndHeightEqual)
{
    TPageOptions layout;
    layout.SetLabelShape(TPageOptions::lsDisc);
    EXPECT_EQ(layout.LabelHeight(), layout.LabelWidth());
    layout.SetLabelWidth(2);
    EXPECT_EQ(layout.LabelHeight(), 2);
    layout.SetLabelHeight(3);
    EXPECT_EQ(layout.LabelWidth(), 3);
}

TEST_F(PageOptionsTest, TheHeaderNeedsItsMargin)
{
    TPageOptions layout;
    layout.SetPrintPageHeader(true);
    EXPECT_TRUE(layout.PrintPageHeader());
    const float height = layout.GetHeaderHeight();
    EXPECT_NEAR(height, 10.0 / 96, 1e-6);
    layout.SetMarginTop(height / 2);
    EXPECT_FALSE(layout.PrintPageHeader());
    layout.SetPrintPageHeader(true);
    EXPECT_FALSE(layout.PrintPageHeader());
    layout.SetMarginTop(1);
    layout.SetPrintPageHeader(true);
    EXPECT_TRUE(layout.PrintPageHeader());
    layout.SetMarginBottom(0.01);
    layout.SetPrintPageFooter(true);
    EXPECT_FALSE(layout.PrintPageFooter());
}

TEST_F(PageOptionsTest, LandscapeTurnsPaperAndLabels)
{
    TPageOptions layout;
    layout.SetOrientation(TPageOptions::poLandscape);
    EXPECT_DOUBLE_EQ(layout.PaperWidth(), 11.69299983978);
    EXPECT_DOUBLE_EQ(layout.PaperHeight(), 8.267999649);
    EXPECT_EQ(layout.Cols(), 5);
    EXPECT_EQ(layout.Rows(), 2);
    EXPECT_DOUBLE_EQ(layout.LabelWidth(), 2.0236);
    EXPECT_DOUBLE_EQ(layout.LabelHeight(), 3.3466);
    EXPECT_TRUE(layout.Modified());
}

TEST_F(PageOptionsTest, UnitsRelabelOrConvert)
{
    TPageOptions relabelled;
    relabelled.SetUnitType(document::Millimeter);
    EXPECT_DOUBLE_EQ(relabelled.PaperWidth(), 8.267999649);

    TPageOptions converted;
    converted.ChangeUnit(document::Inch, document::Millimeter);
    EXPECT_NEAR(converted.MarginLeft(), 20, 1e-4);
    EXPECT_NEAR(converted.PaperWidth(), 210, 0.01);
    EXPECT_DOUBLE_EQ(converted.LabelCornerRadius(), 0.2);
    EXPECT_EQ(converted.UnitType(), document::Millimeter);
    EXPECT_FALSE(converted.Modified());
    EXPECT_NEAR(converted.GetPaperWidthInMM(), 210, 0.01);
}

TEST_F(PageOptionsTest, LayoutFunctions)
{
    TPageOptions layout;
    // The default label width is rounded up to 4 decimals: two still fit side by side.
    EXPECT_EQ(layout.MaxRows(), 5);
    EXPECT_EQ(layout.MaxCols(), 2);
    EXPECT_NEAR(layout.MaxMarginLeft(), 0.7874, 1e-3);
    EXPECT_NEAR(layout.MaxHorizGap(), 8.267999649 - 2 * 0.7874 - 2 * 3.3466, 1e-12);
    layout.SetCols(1);
    EXPECT_EQ(layout.MaxHorizGap(), 0);
    layout.SetLabelWidth(0);
    layout.SetHorizGap(0);
    EXPECT_EQ(layout.MaxCols(), 1);  // no division by zero
}

TEST_F(PageOptionsTest, LabelPositionsInEveryOrder)
{
    struct Case {
        TPageOptions::TOutputOrder order;
        int index, row, col;
    } cases[] = {
        {TPageOptions::ooHLT, 1, 0, 1}, {TPageOptions::ooHLB, 1, 4, 1}, {TPageOptions::ooHRT, 1, 0, 0},
        {TPageOptions::ooHRB, 1, 4, 0}, {TPageOptions::ooVLT, 1, 1, 0}, {TPageOptions::ooVLB, 1, 3, 0},
        {TPageOptions::ooVRT, 1, 1, 1}, {TPageOptions::ooVRB, 1, 3, 1}, {TPageOptions::ooHLT, 10, 0, 0},
        {TPageOptions::ooHLT, 9, 4, 1}, {TPageOptions::ooVLT, 9, 4, 1}, {TPageOptions::ooVRB, 0, 4, 1},
        {TPageOptions::ooHRB, 12, 3, 1},
    };
    TPageOptions layout;
    layout.SetHorizGap(0.1);
    layout.SetVertGap(0.05);
    for (const Case& c : cases) {
        layout.SetOutputOrder(c.order);
        const auto cell = layout.GetLabelCellByIndex(c.index);
        EXPECT_EQ(cell.Row, c.row) << c.order << " " << c.index;
        EXPECT_EQ(cell.Col, c.col) << c.order << " " << c.index;
        const auto pos = layout.GetLabelPosByIndex(c.index);
        EXPECT_FLOAT_EQ(pos.X, float(0.7874 + c.col * (3.3466 + 0.1)));
        EXPECT_FLOAT_EQ(pos.Y, float(0.7874 + c.row * (2.0236 + 0.05)));
    }
}

TEST_F(PageOptionsTest, SavingToThePrinter)
{
    struct Case {
        int paperType;
        TPageOptions::TPrinterOrientation orientation;
        DeviceMode expected;
    } cases[] = {
        {256, TPageOptions::poPortrait,
         {DeviceMode::PaperWidthField | DeviceMode::PaperLengthField | DeviceMode::OrientationField, 0, 1000, 1500,
          DeviceMode::Portrait, 1}},
        // A 150 x 100 mm sheet turned: the printer holds the paper upright and turns it.
        {256, TPageOptions::poLandscape,
         {DeviceMode::PaperWidthField | DeviceMode::PaperLengthField | DeviceMode::OrientationField, 0, 1000, 1500,
          DeviceMode::Landscape, 1}},
        // No matching paper: printed as the size it names, never as paper code 0.
        {0, TPageOptions::poPortrait,
         {DeviceMode::PaperWidthField | DeviceMode::PaperLengthField | DeviceMode::OrientationField, 0, 1000, 1500,
          DeviceMode::Portrait, 1}},
        {9, TPageOptions::poPortrait,
         {DeviceMode::PaperSizeField | DeviceMode::OrientationField, 9, 0, 0, DeviceMode::Portrait, 1}},
    };
    for (const Case& c : cases) {
        platform::printing::Printer().SetPrinterIndex(-1);
        TPageOptions layout;
        layout.SetUnitType(document::Millimeter);
        layout.SetOrientation(c.orientation);
        layout.SetPaperType(c.paperType);
        layout.SetPaperWidth(c.orientation == TPageOptions::poPortrait ? 100 : 150);
        layout.SetPaperHeight(c.orientation == TPageOptions::poPortrait ? 150 : 100);
        layout.SetCurPrinterName(QStringLiteral("office"));
        layout.SaveOptionsToPrinter();
        EXPECT_EQ(platform::printing::Printer().PrinterName(), QStringLiteral("Office"));
        EXPECT_EQ(platform::printing::Printer().Settings(), c.expected) << c.paperType << " " << c.orientation;
    }
}

TEST_F(PageOptionsTest, PrinterNamesCompareWithoutCaseAndBlanks)
{
    TPageOptions layout;
    layout.SetCurPrinterName(QStringLiteral(" labels "));
    EXPECT_EQ(layout.CurPrinterName(), QStringLiteral("Labels"));
    EXPECT_FALSE(layout.Modified());
    layout.SetCurPrinterName(QStringLiteral("Office"));
    EXPECT_TRUE(layout.Modified());
}

TEST_F(PageOptionsTest, WhileLoadingTheWritersOnlyStore)
{
    LayoutHolder holder;
    TPageOptions& layout = *holder.PageOptions();
    holder.BeginLoading();
    layout.SetOrientation(TPageOptions::poLandscape);
    layout.SetLabelShape(TPageOptions::lsDisc);
    layout.SetIsPaperRoll(true);
    layout.SetMarginTop(0.01);
    holder.Loaded();
    EXPECT_DOUBLE_EQ(layout.PaperWidth(), 8.267999649);  // not turned
    EXPECT_EQ(layout.Rows(), 5);
    EXPECT_NE(layout.LabelHeight(), layout.LabelWidth());
    EXPECT_FALSE(layout.Modified());
}

TEST_F(PageOptionsTest, StreamsRoundTripWithZerosAndEveryValue)
{
    qRegisterMetaType<LayoutHolder*>();
    LayoutHolder source;
    TPageOptions& layout = *source.PageOptions();
    layout.SetOrientation(TPageOptions::poLandscape);
    layout.SetMarginLeft(0);
    layout.SetLabelCornerRadius(0);
    layout.SetPageHeader(QString());
    layout.SetOutputOrder(TPageOptions::ooVRB);
    layout.SetLabelShape(TPageOptions::lsDisc);
    layout.SetUnitType(document::Centimeter);
    layout.SetPrintCropMark(true);
    layout.SetModified(false);
    for (const bool binary : {true, false}) {
        const QByteArray stream = binary ? platform::WriteComponentBinary(source) : platform::WriteComponentText(source);
        LayoutHolder copy;
        if (binary)
            platform::ReadComponentBinary(stream, &copy);
        else
            platform::ReadComponentText(stream, &copy);
        const QByteArray again = binary ? platform::WriteComponentBinary(copy) : platform::WriteComponentText(copy);
        EXPECT_EQ(again, stream);
        EXPECT_EQ(copy.PageOptions()->MarginLeft(), 0);
        EXPECT_EQ(copy.PageOptions()->PageHeader(), QString());
        EXPECT_EQ(copy.PageOptions()->Orientation(), TPageOptions::poLandscape);
        EXPECT_DOUBLE_EQ(copy.PageOptions()->PaperWidth(), layout.PaperWidth());
    }
    EXPECT_TRUE(platform::WriteComponentText(source).contains("PageOptions.OutputOrder = ooVRB"));
}

TEST_F(PageOptionsTest, AssignCopiesEverythingWithoutSideEffects)
{
    TPageOptions source;
    source.SetLabelShape(TPageOptions::lsEllipse);
    source.SetOrientation(TPageOptions::poLandscape);
    source.PageFooterFont()->SetSize(14);
    source.SetModified(false);
    TPageOptions copy;
    copy.Assign(source);
    EXPECT_EQ(copy.LabelShape(), TPageOptions::lsEllipse);
    EXPECT_EQ(copy.Orientation(), TPageOptions::poLandscape);
    EXPECT_EQ(copy.Cols(), 5);
    EXPECT_EQ(copy.PageFooterFont()->Size(), 14);
    EXPECT_FALSE(copy.Modified());
}

namespace {

// Layouts that do not fit their paper, as label files from elsewhere bring them or as they were
// made before a paper or orientation changed.
struct Unfitting {
    const char* what;
    std::function<void(TPageOptions&)> make;
};

const Unfitting kUnfitting[] = {
    {"margins leave a hundredth of an inch for three columns with gaps", oracles::MakeLetterLayoutWithoutRoom},
    {"a gap wider than an envelope",
     [](TPageOptions& layout) {
         layout.SetPaperWidth(3.875);
         layout.SetPaperHeight(7.5);
         layout.SetHorizGap(10.3);
     }},
    {"margins past the paper and gaps below zero",
     [](TPageOptions& layout) {
         layout.SetMarginLeft(6);
         layout.SetMarginRight(5);
         layout.SetMarginTop(-1);
         layout.SetHorizGap(-0.5);
         layout.SetVertGap(-2);
     }},
    {"labels larger than the paper",
     [](TPageOptions& layout) {
         layout.SetLabelWidth(40);
         layout.SetLabelHeight(50);
     }},
    {"more rows than a hundredth of an inch each leaves room for",
     [](TPageOptions& layout) {
         layout.SetRows(999);
         layout.SetVertGap(0.5);
     }},
    {"a disc wider than the sheet is high",
     [](TPageOptions& layout) {
         layout.SetLabelShape(TPageOptions::lsDisc);
         layout.SetCols(1);
         layout.SetRows(1);
         layout.SetLabelWidth(11);
     }},
    {"a centimetre layout whose labels are a hair wide",
     [](TPageOptions& layout) {
         layout.ChangeUnit(document::Inch, document::Centimeter);
         layout.SetLabelWidth(0.001);
         layout.SetMarginLeft(205);
     }},
};

// The roads that recalculate a layout: New (the largest labels), OK and a template (labels kept
// where they fit), and a turn to landscape or another paper followed by New's recalculation.
const std::pair<const char*, std::function<void(TPageOptions&)>> kRoads[] = {
    {"largest labels", [](TPageOptions& layout) { layout.CalcMaxLabelSize(); }},
    {"labels kept", [](TPageOptions& layout) { layout.FitToPaper(); }},
    {"landscape",
     [](TPageOptions& layout) {
         layout.SetOrientation(TPageOptions::poLandscape);
         layout.CalcMaxLabelSize();
     }},
    {"Envelope Monarch",
     [](TPageOptions& layout) {
         layout.SetPaperWidth(3.875);
         layout.SetPaperHeight(7.5);
         layout.CalcMaxLabelSize();
     }},
};

void expectFits(const TPageOptions& layout, const std::string& where)
{
    const double smallest = layout.SmallestLabel();
    EXPECT_TRUE(layout.FitsPaper()) << where;
    EXPECT_GE(layout.LabelWidth(), smallest) << where;
    EXPECT_GE(layout.LabelHeight(), smallest) << where;
    EXPECT_GE(layout.HorizGap(), 0) << where;
    EXPECT_GE(layout.VertGap(), 0) << where;
    EXPECT_GE(std::min({layout.MarginLeft(), layout.MarginRight(), layout.MarginTop(), layout.MarginBottom()}), 0)
        << where;
    const double slack = 1e-3;
    EXPECT_LE(layout.MarginLeft() + layout.Cols() * layout.LabelWidth() + (layout.Cols() - 1) * layout.HorizGap(),
              layout.PaperWidth() - layout.MarginRight() + slack)
        << where;
    EXPECT_LE(layout.MarginTop() + layout.Rows() * layout.LabelHeight() + (layout.Rows() - 1) * layout.VertGap(),
              layout.PaperHeight() - layout.MarginBottom() + slack)
        << where;
    EXPECT_EQ(layout.LayoutProblem(1e6), QString()) << where;
}

}  // namespace

TEST_F(PageOptionsTest, EveryRoadThatRecalculatesEndsInALayoutThatFitsItsPaper)
{
    for (const Unfitting& start : kUnfitting) {
        for (const auto& [road, take] : kRoads) {
            TPageOptions layout;
            start.make(layout);
            EXPECT_FALSE(layout.FitsPaper()) << start.what;
            layout.SetModified(false);
            take(layout);
            expectFits(layout, std::string(start.what) + " / " + road);
            EXPECT_TRUE(layout.Modified()) << start.what << " / " << road;
        }
    }
}

TEST_F(PageOptionsTest, FittingGivesUpTheGapsBeforeTheColumnsAndTheMarginsOnlyWithoutRoom)
{
    TPageOptions layout;
    layout.SetPaperWidth(8.5);
    layout.SetCols(3);
    layout.SetHorizGap(5);
    layout.SetMarginLeft(0.25);
    layout.SetMarginRight(0.25);
    layout.CalcMaxLabelSize();
    EXPECT_EQ(layout.Cols(), 3);
    EXPECT_DOUBLE_EQ(layout.MarginLeft(), 0.25);
    EXPECT_NEAR(layout.HorizGap(), (8 - 3 * 0.01) / 2, 1e-12) << "the gaps shrink to leave the labels their least";
    EXPECT_NEAR(layout.LabelWidth(), 0.01, 1e-9);

    // The layout: the margins leave 0.0125 in, room for one column of the least label.
    TPageOptions narrow;
    kUnfitting[0].make(narrow);
    narrow.CalcMaxLabelSize();
    EXPECT_DOUBLE_EQ(narrow.MarginLeft(), 8.3) << "margins that leave a label room stay";
    EXPECT_EQ(narrow.Cols(), 1);
    EXPECT_DOUBLE_EQ(narrow.HorizGap(), 0);
    EXPECT_NEAR(narrow.LabelWidth(), 0.0125, 1e-9);

    TPageOptions past;
    kUnfitting[2].make(past);
    past.FitToPaper();
    EXPECT_NEAR(past.MarginLeft(), 0.1 * past.PaperWidth(), 1e-12) << "margins past the paper: a tenth of it each";
    EXPECT_NEAR(past.MarginRight(), 0.1 * past.PaperWidth(), 1e-12);
    EXPECT_EQ(past.MarginTop(), 0);
}

TEST_F(PageOptionsTest, ALayoutThatFitsIsLeftAsItIs)
{
    TPageOptions layout;
    layout.SetLabelWidth(2);
    layout.SetHorizGap(0.5);
    layout.SetPrintPageHeader(true);
    ASSERT_TRUE(layout.FitsPaper());
    TPageOptions before;
    before.Assign(layout);
    layout.SetModified(false);
    layout.FitToPaper();
    EXPECT_FALSE(layout.Modified());
    EXPECT_EQ(layout.LabelWidth(), 2);
    EXPECT_EQ(layout.HorizGap(), 0.5);
    EXPECT_TRUE(layout.PrintPageHeader());
    // The largest labels of a fitting grid are the ones the grid's own rule gives.
    layout.CalcMaxLabelSize();
    EXPECT_EQ(layout.LabelWidth(), before.MaxLabWidth());
    EXPECT_EQ(layout.LabelHeight(), before.MaxLabHeight());
    EXPECT_EQ(layout.Cols(), before.Cols());
    EXPECT_EQ(layout.HorizGap(), 0.5);
}

#include "PageOptionsTest.moc"
