// Binding the label's data graphs to rows of the data table; a label bound to three columns is
// drawn row by row and read back: zxing-cpp decodes the barcode, the picture shows the row's file.
#include "DataFixtures.h"

#include "App/data/DataBinding.h"
#include "App/view/DocumentViewer.h"
#include "document/BarcodeGraph.h"
#include "document/Document.h"
#include "document/ImageGraph.h"
#include "document/TextGraph.h"
#include "oracles/Pictures.h"
#include "oracles/ZxingDecoder.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace app;
using namespace document;
using datatest::Table;

namespace {

template <typename Graph>
Graph* Add(TGraph& parent, Graph* graph, TGraphDataType type, const QString& expression, const QString& name = {})
{
    parent.AddGraph(graph);
    graph->SetName(name);
    graph->SetDataType(type);
    graph->SetDataExpression(expression);
    return graph;
}

TTextGraph* AddText(TGraph& parent, TGraphDataType type, const QString& expression, const QString& name = {})
{
    return Add(parent, new TTextGraph, type, expression, name);
}

const DataTable kPeople = Table({{"", "Name", "Code", "Name"}, {"1", "Ada", "A-1", "left"}, {"2", "Grace", "B-2", "x"}});

QString ValueAfterBinding(TGraphDataType type, const QString& expression, const QDateTime& now = {})
{
    TDocument label;
    TTextGraph* text = AddText(*label.GraphRoot(), type, expression);
    text->SetDataValue(QStringLiteral("before"));
    UpdateDataGraphs(label, kPeople, 2, now);
    return text->GetDataValue();
}

}  // namespace

TEST(DataBinding, ColumnsAreFoundByTheirExactHeader)
{
    EXPECT_EQ(ValueAfterBinding(dtDataTable, QStringLiteral("Code")), QStringLiteral("B-2"));
    // Two columns named alike: the leftmost.
    EXPECT_EQ(ValueAfterBinding(dtDataTable, QStringLiteral("Name")), QStringLiteral("Grace"));
    // Case counts, and the empty header of column 0 is never bound.
    EXPECT_EQ(ValueAfterBinding(dtDataTable, QStringLiteral("name")), QStringLiteral("before"));
    EXPECT_EQ(ValueAfterBinding(dtDataTable, QString()), QStringLiteral("before"));
    EXPECT_EQ(ValueAfterBinding(dtConstant, QStringLiteral("Code")), QStringLiteral("before"));
}

TEST(DataBinding, ScriptGraphsShowTheClock)
{
    const QDateTime morning(QDate(2013, 6, 7), QTime(9, 3, 5));
    EXPECT_EQ(ValueAfterBinding(dtScript, QStringLiteral("FUN_TIME_HM"), morning), QStringLiteral("09:03"));
    EXPECT_EQ(ValueAfterBinding(dtScript, QStringLiteral("FUN_DATE_DMY"), morning), QStringLiteral("07-06-2013"));
    EXPECT_EQ(ValueAfterBinding(dtScript, QStringLiteral("FUN_TIME_MH"), morning), QString());
    EXPECT_EQ(ValueAfterBinding(dtScript, QStringLiteral("  "), morning), QStringLiteral("before"));
}

TEST(DataBinding, AMissingColumnIsReportedAndTheGraphKeepsItsValue)
{
    TDocument label;
    TGraph* group = new TGraph;
    label.GraphRoot()->AddGraph(group);
    TTextGraph* grouped = AddText(*group, dtDataTable, QStringLiteral("Code"));
    AddText(*group, dtConstant, QString());
    TTextGraph* wrongCase = AddText(*label.GraphRoot(), dtDataTable, QStringLiteral("name"), QStringLiteral("Text2"));
    TTextGraph* unnamed = AddText(*label.GraphRoot(), dtDataTable, QString());

    const std::vector<BindingProblem> problems = UpdateDataGraphs(label, kPeople, 1);
    EXPECT_EQ(grouped->GetDataValue(), QStringLiteral("A-1"));
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].Graph, wrongCase);
    EXPECT_EQ(problems[0].Message,
              QStringLiteral("Text2 is bound to the column \"name\", which the data table does not have."));
    EXPECT_EQ(problems[1].Graph, unnamed);
    // An object without a name is named by its kind.
    EXPECT_EQ(problems[1].Message, QStringLiteral("Text is bound to the data table but names no column."));
    EXPECT_EQ(wrongCase->GetDataValue(), QStringLiteral("Sample Text"));
    EXPECT_EQ(FindUnboundColumns(label, kPeople).size(), 2u);
    EXPECT_EQ(BindingProblemsText(problems).count(QLatin1Char('\n')), 1);
}

TEST(DataBinding, HasDataFromGridLooksIntoGroups)
{
    TDocument label;
    AddText(*label.GraphRoot(), dtScript, QStringLiteral("FUN_DATE_YMD"));
    AddText(*label.GraphRoot(), dtConstant, QStringLiteral("Name"));
    EXPECT_FALSE(HasDataFromGrid(label));
    TGraph* group = new TGraph;
    label.GraphRoot()->AddGraph(group);
    AddText(*group, dtDataTable, QStringLiteral("Name"));
    AddText(*group, dtConstant, QString());
    EXPECT_TRUE(HasDataFromGrid(label));
}

TEST(DataBinding, AnEanAddOnTakesItsColumnOnlyWhileSwitchedOn)
{
    TDocument label;
    auto* ean = Add(*label.GraphRoot(), new TBarcodeGraph(nullptr, barcode::bsEan13), dtDataTable, QStringLiteral("Ean"));
    ean->BarCode()->SetEanUpcSupplement(barcode::spDigits5);
    ean->SetSuppDataType(dtDataTable);
    ean->SetSuppDataExpression(QStringLiteral("Add"));
    const DataTable table = Table({{"", "Ean", "Add"}, {"1", "400638133393", "52495"}, {"2", "400638133393", "123"}});

    EXPECT_TRUE(UpdateDataGraphs(label, table, 1).empty());
    EXPECT_EQ(ean->SuppDataValue(), QStringLiteral("52495"));
    const std::vector<BindingProblem> refused = UpdateDataGraphs(label, table, 2);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_TRUE(refused[0].Message.contains(QStringLiteral("add-on \"123\" of row 2"))) << refused[0].Message.toStdString();

    ean->BarCode()->SetEanUpcSupplement(barcode::spNone);
    ean->SetSuppDataExpression(QStringLiteral("Missing"));
    EXPECT_TRUE(UpdateDataGraphs(label, table, 1).empty());
}

// The check before a run judges the code each label carries with the add-on of its row, whatever
// add-on the graph held before: a label stored with a 2-digit add-on that kept five digits.
TEST(DataBinding, TheCheckBeforeARunTakesTheAddOnOfEachRow)
{
    TDocument label;
    auto* ean = Add(*label.GraphRoot(), new TBarcodeGraph(nullptr, barcode::bsEan13), dtDataTable, QStringLiteral("Ean"));
    ean->BarCode()->SetEanUpcSupplement(barcode::spDigits2);
    ean->SetSuppDataType(dtDataTable);
    ean->SetSuppDataExpression(QStringLiteral("Add"));
    const DataTable table = Table({{"", "Ean", "Add"},
                                   {"1", "400638133393", "12"},
                                   {"2", "4006381A3393", "12"},
                                   {"3", "400638133393", "123"}});
    EXPECT_TRUE(CheckRowValues(label, table, 1).empty()) << BindingProblemsText(CheckRowValues(label, table, 1)).toStdString();
    EXPECT_EQ(CheckRowValues(label, table, 2).size(), 1u) << "a letter in the code";
    const std::vector<BindingProblem> addOn = CheckRowValues(label, table, 3);
    ASSERT_EQ(addOn.size(), 1u);
    EXPECT_TRUE(addOn[0].Message.contains(QStringLiteral("(add-on)"))) << addOn[0].Message.toStdString();

    // A code of its own, the add-on from the table.
    ean->SetDataType(dtConstant);
    ean->SetDataValue(QStringLiteral("400638133393"));
    EXPECT_TRUE(CheckRowValues(label, table, 2).empty()) << BindingProblemsText(CheckRowValues(label, table, 2)).toStdString();
    EXPECT_TRUE(UpdateDataGraphs(label, table, 1).empty());
    EXPECT_EQ(ean->EncodingError(), QString());
}

// A row whose cell is longer than a text object shows is that row's problem before a run; the
// rows around it are not.
TEST(DataBinding, ARowWithATextBeyondTheBoundIsNamedBeforeTheRun)
{
    TDocument label;
    AddText(*label.GraphRoot(), dtDataTable, QStringLiteral("Note"));
    const QString huge(TTextGraph::kMaxLength + 1, u'n');
    const DataTable table = Table({{"", "Note"}, {"1", "short"}, {"2", huge}, {"3", QString(TTextGraph::kMaxLength, u'n')}});
    EXPECT_TRUE(CheckRowValues(label, table, 1).empty());
    const std::vector<BindingProblem> problems = CheckRowValues(label, table, 2);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].Message, QStringLiteral("The text has 10001 characters; a text object shows at most 10000."));
    EXPECT_TRUE(CheckRowValues(label, table, 3).empty());
}

// A row that gives a barcode no code (an empty cell, a row past the table's end) makes that label
// the error sign alone, and leaves nothing to the next: a row after it is drawn as it is drawn
// first. Linear and matrix symbols, read from a file as every output run reads them.
TEST(DataBinding, ARowThatGivesNoCodeShowsTheErrorSignAndLeavesNothingBehind)
{
    const DataTable table = Table({{"", "Code"}, {"1", "TV7-0042"}, {"2", ""}, {"3", "TV7-0042"}});
    for (const barcode::TBarcodeSymbology symbology : {barcode::bsCode128, barcode::bsCode39, barcode::bsQRCode}) {
        SCOPED_TRACE(int(symbology));
        auto label = std::make_unique<TDocument>();
        label->PageOptions()->SetLabelWidth(3);
        label->PageOptions()->SetLabelHeight(2);
        auto* code = Add(*label->GraphRoot(), new TBarcodeGraph(nullptr, symbology), dtDataTable, QStringLiteral("Code"));
        code->SetGraphBounds(false, 0.2, 0.2, 1.2, 1.2, 0);
        auto stored = std::make_unique<TDocument>();
        LoadDocumentBinary(SaveDocumentBinary(*label), *stored);
        app::TDocumentViewer viewer;
        viewer.SetDocument(std::move(stored));
        TDocument& read = *viewer.Document();
        auto* bound = qobject_cast<TBarcodeGraph*>(read.GraphRoot()->Graph(0));
        ASSERT_NE(bound, nullptr);
        const auto drawn = [&](int row) {
            UpdateDataGraphs(read, table, row);
            QImage image(300, 200, QImage::Format_RGB32);
            image.setDotsPerMeterX(qRound(100 / 0.0254));
            image.setDotsPerMeterY(qRound(100 / 0.0254));
            image.fill(Qt::white);
            QPainter painter(&image);
            viewer.PaintDocumentToCanvas(&painter, 0, 0, 1);
            return image;
        };
        const QImage first = drawn(1);
        for (const int empty : {2, 7}) {
            const QImage none = drawn(empty);
            EXPECT_EQ(bound->EncodingError(), QStringLiteral("No code is given to the barcode."));
            EXPECT_EQ(none.pixelColor(40, 24), QColor(Qt::red)) << "the error sign";
            const auto black = [](QRgb pixel) { return qRed(pixel) < 80 && qGreen(pixel) < 80 && qBlue(pixel) < 80; };
            EXPECT_TRUE(oracles::InkBox(none, black, none.rect()).isEmpty()) << "no bars";
            EXPECT_TRUE(drawn(3) == first) << "row 3 after row " << empty;
        }
    }
}

TEST(DataBinding, EachRowIsDrawnWithItsOwnValues)
{
    QTemporaryDir pictures;
    const QList<QColor> colours = {Qt::red, Qt::green, Qt::blue};
    QList<QStringList> rows = {{"", "Article", "Number", "Picture"}};
    for (int i = 0; i < colours.size(); ++i) {
        QImage picture(40, 40, QImage::Format_RGB32);
        picture.fill(colours[i]);
        const QString file = pictures.filePath(QStringLiteral("row%1.png").arg(i + 1));
        ASSERT_TRUE(picture.save(file));
        rows << QStringList{QString::number(i + 1), QStringLiteral("Article %1").arg(i + 1),
                            QStringLiteral("TVX-%1-%2").arg(i + 1).arg(1000 * (i + 1)), file};
    }
    const DataTable table = Table(rows);

    auto label = std::make_unique<TDocument>();
    label->PageOptions()->SetLabelShape(TPageOptions::lsRectangle);
    label->PageOptions()->SetLabelWidth(3);
    label->PageOptions()->SetLabelHeight(2);
    TGraph& root = *label->GraphRoot();
    TTextGraph* text = AddText(root, dtDataTable, QStringLiteral("Article"));
    text->SetGraphBounds(false, 0.1, 0.1, 2.8, 0.4, 0);
    auto* code = Add(root, new TBarcodeGraph(nullptr, barcode::bsCode128), dtDataTable, QStringLiteral("Number"));
    code->SetGraphBounds(false, 0.2, 0.6, 1.8, 0.8, 0);
    auto* picture = Add(root, new TImageGraph, dtDataTable, QStringLiteral("Picture"));
    picture->SetGraphBounds(false, 2.4, 0.6, 0.5, 0.5, 0);
    app::TDocumentViewer viewer;
    viewer.SetDocument(std::move(label));

    constexpr int kDpi = 300;
    QImage previousText;
    for (int row = 1; row <= 3; ++row) {
        EXPECT_TRUE(UpdateDataGraphs(*viewer.Document(), table, row).empty());
        QImage image(3 * kDpi, 2 * kDpi, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(kDpi / 0.0254));
        image.setDotsPerMeterY(qRound(kDpi / 0.0254));
        image.fill(Qt::white);
        QPainter painter(&image);
        viewer.PaintDocumentToCanvas(&painter, 0, 0, 1);
        painter.end();
        datatest::WriteTestPicture(QStringLiteral("bound-row%1.png").arg(row), image);

        EXPECT_EQ(text->GetDataValue(), table.Cell(1, row));
        const QImage textArea = image.copy(QRect(0.1 * kDpi, 0.1 * kDpi, 2.8 * kDpi, 0.4 * kDpi));
        QImage blank(textArea.size(), textArea.format());
        blank.fill(Qt::white);
        EXPECT_NE(textArea, blank) << "row " << row;
        EXPECT_NE(textArea, previousText) << "row " << row;
        previousText = textArea;
        const QImage codeArea = image.copy(QRect(0, 0.5 * kDpi, 2.3 * kDpi, 1.4 * kDpi));
        EXPECT_EQ(oracles::decode(oracles::grayOf(codeArea)).text, table.Cell(2, row));
        EXPECT_EQ(image.pixelColor(qRound(2.65 * kDpi), qRound(0.85 * kDpi)), colours[row - 1]) << "row " << row;
    }
}
