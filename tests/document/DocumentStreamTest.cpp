// The document's object stream: both forms round-trip byte for byte, Free Pascal's own streaming
// reads and writes the same bytes, and bad streams are refused with the open document untouched.
#include "SampleDocuments.h"

#include "document/BorderStyle.h"
#include "document/CtrlHandle.h"
#include "document/DocumentError.h"
#include "document/FillStyle.h"
#include "document/UnitConversion.h"
#include "platform/streaming/BinaryToText.h"
#include "platform/streaming/ComponentStreams.h"
#include "platform/streaming/TextToBinary.h"

#include "FpcConverter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace document {
namespace {

using sample::AddGraph;

std::vector<TGraph*> AllGraphs(TGraph& top)
{
    std::vector<TGraph*> graphs{&top};
    for (TGraph* child : top.Graphs())
        for (TGraph* graph : AllGraphs(*child))
            graphs.push_back(graph);
    return graphs;
}

// Leaves a file for a person to look at.
void WriteOutput(const QString& name, const QByteArray& bytes)
{
    QDir().mkpath(QStringLiteral(TORVANE_TEST_OUTPUT "/document"));
    QFile file(QStringLiteral(TORVANE_TEST_OUTPUT "/document/") + name);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

QByteArray Text(const TDocument& document)
{
    return SaveDocumentText(document);
}

TEST(DocumentStream, BinaryTextBinaryIsByteIdentical)
{
    const std::unique_ptr<TDocument> original = sample::MakeFullDocument();
    const QByteArray binary = SaveDocumentBinary(*original);
    TDocument fromBinary;
    fromBinary.LoadFromBinary(binary);
    const QByteArray text = SaveDocumentText(fromBinary);
    TDocument fromText;
    fromText.LoadFromText(text);
    EXPECT_EQ(SaveDocumentBinary(fromText), binary);
    EXPECT_EQ(SaveDocumentText(fromText), text);
    EXPECT_TRUE(text.startsWith("object TDocument: TDocument\r\n")) << text.left(80).toStdString();
    EXPECT_TRUE(text.contains("\r\n  object TRootGraph\r\n"));
}

TEST(DocumentStream, FreePascalConvertsOurBinaryToOurTextAndBack)
{
    const std::unique_ptr<TDocument> document = sample::MakeFullDocument();
    const QByteArray binary = SaveDocumentBinary(*document);
    const QByteArray fpcText = fpc::RunFpc("--to-text", binary);
    WriteOutput(QStringLiteral("full-document.txt"), SaveDocumentText(*document));
    WriteOutput(QStringLiteral("full-document-fpc.txt"), fpcText);
    EXPECT_EQ(fpc::RunFpc("--to-binary", fpcText), binary);
}

TEST(DocumentStream, TheTreeComesBackWithEveryStoredValue)
{
    const std::unique_ptr<TDocument> original = sample::MakeFullDocument();
    TDocument loaded;
    loaded.LoadFromText(Text(*original));
    EXPECT_EQ(loaded.PL_DPI(), 300);
    EXPECT_EQ(loaded.PL_PrintLanguage(), plZPL);
    EXPECT_EQ(loaded.NewBarcodeSymbology(), barcode::bsQRCode);
    const std::vector<TGraph*> before = AllGraphs(*original->GraphRoot());
    const std::vector<TGraph*> after = AllGraphs(*loaded.GraphRoot());
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        const TGraph& a = *before[i];
        const TGraph& b = *after[i];
        EXPECT_EQ(a.metaObject(), b.metaObject());
        EXPECT_EQ(a.Bounds(), b.Bounds()) << i;
        EXPECT_EQ(a.Angle(), b.Angle()) << i;
        EXPECT_EQ(a.GraphName(), b.GraphName()) << i;
        EXPECT_EQ(a.Locked(), b.Locked());
        EXPECT_EQ(a.Grouped(), b.Grouped());
        EXPECT_EQ(a.Data(), b.Data());
        EXPECT_EQ(a.DesignState(), b.DesignState()) << i;
        EXPECT_EQ(a.Border()->Width(), b.Border()->Width()) << i;
        EXPECT_EQ(a.Fill()->Alpha(), b.Fill()->Alpha());
        EXPECT_EQ(a.Fill()->Texture()->Image(), b.Fill()->Texture()->Image());
        ASSERT_EQ(a.CtrlHandles()->Count(), b.CtrlHandles()->Count()) << i;
        for (int h = 0; h < a.CtrlHandles()->Count(); ++h) {
            EXPECT_EQ(a.CtrlHandles()->Items(h)->Name(), b.CtrlHandles()->Items(h)->Name());
            EXPECT_EQ(a.CtrlHandles()->Items(h)->Enabled(), b.CtrlHandles()->Items(h)->Enabled());
            EXPECT_EQ(a.CtrlHandles()->Items(h)->ConnectedCtrlHandlesList(),
                      b.CtrlHandles()->Items(h)->ConnectedCtrlHandlesList());
        }
    }
    // 0, "" and False survive where a new graph has something else.
    const TGraph* zeros = after[after.size() - 2];
    EXPECT_EQ(zeros->Border()->Width(), 0);
    EXPECT_EQ(zeros->GraphName(), QString());
    EXPECT_EQ(zeros->DesignState(), TDesignStates());
    EXPECT_FALSE(zeros->CtrlHandleByName(QStringLiteral("top"))->Enabled());
}

TEST(DocumentStream, DockedHandlesSurviveSaveAndLoad)
{
    const std::unique_ptr<TDocument> original = sample::MakeFullDocument();
    TDocument loaded;
    loaded.LoadFromBinary(SaveDocumentBinary(*original));
    TRootGraph& root = *loaded.GraphRoot();
    TGraph* target = root.Graph(0);
    TGraph* connector = root.Graph(1);
    TGraph* member = root.Graph(2)->Graph(0)->Graph(0);
    const TCtrlHandle* snap = target->CtrlHandleByName(QStringLiteral("snappoint"));
    const TCtrlHandle* whole = target->CtrlHandleByName(QStringLiteral("whole"));
    ASSERT_EQ(snap->ConnectedCtrlHandles().size(), 2);
    EXPECT_EQ(snap->ConnectedCtrlHandles()[0], connector->CtrlHandleByName(QStringLiteral("start")));
    EXPECT_EQ(snap->ConnectedCtrlHandles()[1], member->CtrlHandleByName(QStringLiteral("vertex15")));
    EXPECT_EQ(whole->ConnectedCtrlHandles(), QList<TCtrlHandle*>{connector->CtrlHandleByName(QStringLiteral("end"))});
    EXPECT_EQ(connector->CtrlHandleByName(QStringLiteral("start"))->DockGraph(), target);
    EXPECT_EQ(member->CtrlHandleByName(QStringLiteral("vertex15"))->DockGraph(), target);
    // Two entries, no trailing separator; the way from the target to each docked handle's graph.
    EXPECT_EQ(snap->ConnectedCtrlHandlesList(), QStringLiteral("@../1=start,@../2/0/0=vertex15"));
    EXPECT_EQ(member->CtrlHandleByName(QStringLiteral("rotate"))->CenterHandle(),
              member->CtrlHandleByName(QStringLiteral("rotatecenter")));
}

TEST(DocumentStream, ConnectionsInACopiedSubtreeStayInsideIt)
{
    TDocument document;
    TGraph* group = AddGraph(*document.GraphRoot(), 0, 0, 4, 4);
    TGraph* box = AddGraph(*group, 0, 0, 1, 1);
    TGraph* line = AddGraph(*group, 2, 0, 1, 1);
    TGraph* outside = AddGraph(*document.GraphRoot(), 5, 5, 1, 1);
    TCtrlHandle* snap = box->CtrlHandles()->Add(QStringLiteral("snappoint"), pkSnapHandle, 1, 0.5);
    snap->Connect(line->CtrlHandles()->Add(QStringLiteral("start"), pkFreeHandle, 0, 0));
    snap->Connect(outside->CtrlHandles()->Add(QStringLiteral("end"), pkFreeHandle, 0, 0));

    // The clipboard holds the group alone; pasted, its inner connection is there, the outer one not.
    std::unique_ptr<platform::TComponent> pasted(platform::ReadComponentBinary(platform::WriteComponentBinary(*group), nullptr));
    auto* copy = qobject_cast<TGraph*>(pasted.get());
    ASSERT_TRUE(copy);
    const TCtrlHandle* copiedSnap = copy->Graph(0)->CtrlHandleByName(QStringLiteral("snappoint"));
    EXPECT_EQ(copiedSnap->ConnectedCtrlHandles(),
              QList<TCtrlHandle*>{copy->Graph(1)->CtrlHandleByName(QStringLiteral("start"))});
    EXPECT_EQ(outside->CtrlHandleByName(QStringLiteral("end"))->DockGraph(), box);
}

TEST(DocumentStream, TheEarlierNameFormOfAConnectionIsRead)
{
    TDocument document;
    TGraph* box = AddGraph(*document.GraphRoot(), 0, 0, 1, 1);
    TGraph* line = AddGraph(*document.GraphRoot(), 2, 0, 1, 1);
    line->SetGraphName(QStringLiteral("Line1"));
    line->CtrlHandles()->Add(QStringLiteral("start"), pkFreeHandle, 0, 0);
    box->CtrlHandles()->Add(QStringLiteral("snappoint"), pkSnapHandle, 1, 0.5)
        ->SetConnectedCtrlHandlesList(QStringLiteral("line1=START,nobody=start,=end"));
    QByteArray text = Text(document);
    ASSERT_FALSE(text.contains("ConnectedCtrlHandlesList"));
    text.replace("Name = 'snappoint'", "Name = 'snappoint'\r\n          ConnectedCtrlHandlesList = 'line1=START,nobody=start,=end'");
    TDocument loaded;
    loaded.LoadFromText(text);
    const TCtrlHandle* snap = loaded.GraphRoot()->Graph(0)->CtrlHandleByName(QStringLiteral("snappoint"));
    EXPECT_EQ(snap->ConnectedCtrlHandles(),
              QList<TCtrlHandle*>{loaded.GraphRoot()->Graph(1)->CtrlHandleByName(QStringLiteral("start"))});
}

TEST(DocumentStream, AHandleNamedLikeTheNextDefaultNameKeepsItsName)
{
    TDocument document;
    TGraph* graph = AddGraph(*document.GraphRoot(), 0, 0, 1, 1);
    TCtrlHandle* handle = graph->CtrlHandles()->Add();
    QString next;
    {
        const TCtrlHandle probe;
        next = probe.Name();
    }
    handle->SetName(next);
    EXPECT_TRUE(Text(document).contains("Name = '" + next.toUtf8() + "'"));
    const QByteArray once = SaveDocumentBinary(document);
    TDocument loaded;
    loaded.LoadFromBinary(once);
    EXPECT_EQ(SaveDocumentBinary(loaded), once);
    EXPECT_NE(TCtrlHandle().Name(), next);
}

// While one document is read, the one it replaces still holds its handles: their numbers and
// their names both keep a default name from a new handle, and each comes back free when it goes.
TEST(CtrlHandle, ANewHandleTakesTheSmallestDefaultNameNoLiveHandleHoldsOrBears)
{
    auto first = std::make_unique<TCtrlHandle>();
    auto second = std::make_unique<TCtrlHandle>();
    TCtrlHandle renamed;
    const QString firstName = first->Name();
    const QString secondName = second->Name();
    first.reset();
    second.reset();
    renamed.SetName(firstName);
    const TCtrlHandle afterTheBorneName;
    EXPECT_EQ(afterTheBorneName.Name(), secondName);
    renamed.SetName(QStringLiteral("renamed"));
    EXPECT_EQ(TCtrlHandle().Name(), firstName) << "the name was given back";
    EXPECT_EQ(renamed.Name(), QStringLiteral("renamed"));
}

// A handle bearing a default name keeps only its number, and many handles share one short name:
// neither shows in how a handle is found, named or renamed.
TEST(CtrlHandle, AHandleIsFoundByItsNameInAnyCaseWhetherItIsADefaultNameOrNot)
{
    TDocument document;
    TGraph* graph = AddGraph(*document.GraphRoot(), 0, 0, 1, 1);
    TCtrlHandle* numbered = graph->CtrlHandles()->Add();
    const QString number = numbered->Name().mid(QStringLiteral("TCtrlHandle").size());
    TCtrlHandle* padded = graph->CtrlHandles()->Add();
    padded->SetName("TCtrlHandle0" + number);
    TCtrlHandle* lower = graph->CtrlHandles()->Add();
    lower->SetName("tctrlhandle" + number + "1");
    TCtrlHandle* first = graph->CtrlHandles()->Add(QStringLiteral("Spoke"), pkFreeHandle, 0, 0);
    TCtrlHandle* second = graph->CtrlHandles()->Add(QStringLiteral("Spoke"), pkFreeHandle, 0, 0);
    second->SetName(QStringLiteral("Rim"));
    TCtrlHandle* largest = graph->CtrlHandles()->Add(QStringLiteral("TCtrlHandle2147483647"), pkFreeHandle, 0, 0);
    TCtrlHandle* beyond = graph->CtrlHandles()->Add(QStringLiteral("TCtrlHandle2147483648"), pkFreeHandle, 0, 0);
    const struct {
        QString name;
        const TCtrlHandle* found;
    } cases[] = {
        {"TCtrlHandle" + number, numbered},     {"TCTRLHANDLE" + number, numbered},
        {"TCtrlHandle0" + number, padded},      {"TCtrlHandle" + number + "1", lower},
        {"TCtrlHandle" + number + "2", nullptr}, {QStringLiteral("TCtrlHandle"), nullptr},
        {QStringLiteral("spoke"), first},        {QStringLiteral("RIM"), second},
        {QStringLiteral("tctrlhandle2147483647"), largest}, {QStringLiteral("TCtrlHandle2147483648"), beyond},
    };
    for (const auto& c : cases)
        EXPECT_EQ(graph->CtrlHandleByName(c.name), c.found) << c.name.toStdString();
    EXPECT_EQ(first->Name(), QStringLiteral("Spoke"));
    EXPECT_EQ(lower->Name(), "tctrlhandle" + number + "1");
    TDocument loaded;
    loaded.LoadFromBinary(SaveDocumentBinary(document));
    const TGraph* read = loaded.GraphRoot()->Graph(0);
    for (const TCtrlHandle* handle : {numbered, padded, lower, first, second, largest, beyond})
        EXPECT_EQ(read->CtrlHandles()->Items(handle->Index())->Name(), handle->Name());
}

// A centre handle is the graph's first handle of that name, whatever the case, also among many.
TEST(DocumentStream, CentreHandlesResolveToTheFirstHandleOfTheirNameInAnyCase)
{
    TDocument document;
    TGraph* graph = AddGraph(*document.GraphRoot(), 0, 0, 1, 1);
    for (int i = 0; i < 200; ++i)
        graph->CtrlHandles()->Add(QStringLiteral("spoke%1").arg(i), pkFreeHandle, 0, 0)
            ->SetCenterHandleName(QStringLiteral("HUB"));
    TCtrlHandle* hub = graph->CtrlHandles()->Add(QStringLiteral("Hub"), pkFreeHandle, 0.5, 0.5);
    graph->CtrlHandles()->Add(QStringLiteral("hub"), pkFreeHandle, 0.5, 0.5);
    graph->CtrlHandles()->Add(QStringLiteral("lost"), pkFreeHandle, 0, 0)->SetCenterHandleName(QStringLiteral("nowhere"));
    ASSERT_NE(hub, nullptr);
    TDocument loaded;
    loaded.LoadFromBinary(SaveDocumentBinary(document));
    const TGraph* read = loaded.GraphRoot()->Graph(0);
    const TCtrlHandle* readHub = read->CtrlHandleByName(QStringLiteral("Hub"));
    EXPECT_EQ(readHub->Name(), QStringLiteral("Hub"));
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(read->CtrlHandleByName(QStringLiteral("spoke%1").arg(i))->CenterHandle(), readHub) << i;
    const TCtrlHandle* lost = read->CtrlHandleByName(QStringLiteral("lost"));
    EXPECT_EQ(lost->CenterHandle(), nullptr);
    EXPECT_EQ(lost->CenterHandleName(), QStringLiteral("nowhere"));
    TGraph* copy = AddGraph(*loaded.GraphRoot(), 2, 0, 1, 1);
    copy->CopyFrom(*read);
    EXPECT_EQ(copy->CtrlHandleByName(QStringLiteral("spoke7"))->CenterHandle(), copy->CtrlHandleByName(QStringLiteral("Hub")));
}

TEST(DocumentStream, SessionStatesAreNeverStored)
{
    TDocument document;
    TGraph* graph = AddGraph(*document.GraphRoot(), 1, 1, 1, 1);
    graph->SetDesignState(graph->DesignState() | dsFocused | dsSelected | dsCaptureMouse | dsLeftButtonDown
                          | dsCanEditSegment);
    TDocument loaded;
    loaded.LoadFromBinary(SaveDocumentBinary(document));
    EXPECT_EQ(loaded.GraphRoot()->Graph(0)->DesignState(), dsCanResize | dsCanRotate | dsCanEditSegment);
    // Flags stored by earlier files are dropped on reading.
    QByteArray text = Text(document);
    text.replace("DesignState = [", "DesignState = [dsFocused, dsSelected, dsCaptureMouse, ");
    loaded.LoadFromText(text);
    EXPECT_EQ(loaded.GraphRoot()->Graph(0)->DesignState(), dsCanResize | dsCanRotate | dsCanEditSegment);
}

TEST(DocumentStream, PartsOfTheFormat)
{
    TDocument document;
    TGraph* graph = AddGraph(*document.GraphRoot(), 0, 1, 2, 1);
    graph->SetGraphName(QStringLiteral("it's"));
    const QByteArray text = Text(document);
    // A graph at Left 0 has no Left line and reads back at 0; an apostrophe is #39.
    EXPECT_FALSE(text.contains("    Left = "));
    EXPECT_TRUE(text.contains("GraphName = 'it'#39's'"));
    EXPECT_TRUE(text.contains("Width = 2.000000000000000000"));
    TDocument loaded;
    loaded.LoadFromText(text);
    EXPECT_EQ(loaded.GraphRoot()->Graph(0)->Left(), 0);
    EXPECT_EQ(loaded.GraphRoot()->Graph(0)->GraphName(), QStringLiteral("it's"));

    // An empty stored handle collection keeps the handles the constructor made.
    QByteArray empty = text;
    const qsizetype from = empty.indexOf("CtrlHandles = <");
    const qsizetype to = empty.indexOf(">", from);
    empty.replace(from, to - from + 1, "CtrlHandles = <>");
    loaded.LoadFromText(empty);
    EXPECT_EQ(loaded.GraphRoot()->Graph(0)->CtrlHandles()->Count(), 14);
}

TEST(DocumentStream, NewDocumentRoundTrip)
{
    TDocument document;
    TDocument loaded;
    loaded.SetPL_DPI(600);
    loaded.LoadFromText(Text(document));
    EXPECT_EQ(loaded.UnitType(), Inch);
    EXPECT_EQ(loaded.PL_DPI(), 203);
    EXPECT_EQ(loaded.PL_PrintLanguage(), plSpool);
    EXPECT_EQ(loaded.NewBarcodeSymbology(), barcode::bsCode39);
    EXPECT_EQ(loaded.GraphRoot()->GraphCount(), 0);
    EXPECT_EQ(loaded.Name(), QStringLiteral("TDocument"));
}

TEST(DocumentStream, StreamsAndFiles)
{
    const std::unique_ptr<TDocument> document = sample::MakeManyGraphs(3);
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    document->SaveToStream(buffer);
    // A device at its end is still read from its start.
    TDocument loaded;
    loaded.LoadFromStream(buffer);
    EXPECT_EQ(loaded.GraphRoot()->GraphCount(), 3);

    QTemporaryDir folder;
    const QString textFile = folder.filePath(QStringLiteral("label.txt"));
    const QString binFile = folder.filePath(QStringLiteral("label.bin"));
    document->SaveToTextFile(textFile);
    document->SaveToBinFile(binFile);
    TDocument fromText;
    fromText.LoadFromTextFile(textFile);
    TDocument fromBin;
    fromBin.LoadFromBinFile(binFile);
    EXPECT_EQ(SaveDocumentBinary(fromText), SaveDocumentBinary(*document));
    EXPECT_EQ(SaveDocumentBinary(fromBin), SaveDocumentBinary(*document));
    EXPECT_THROW(fromBin.LoadFromBinFile(folder.filePath(QStringLiteral("missing"))), EDocumentError);
}

// Adding from a file copies the file's first graph into the label, in the label's unit; a file
// without graphs adds nothing.
TEST(DocumentStream, AddingTheFirstGraphOfAFile)
{
    QTemporaryDir folder;
    const QString textFile = folder.filePath(QStringLiteral("shapes.txt"));
    const QString binFile = folder.filePath(QStringLiteral("shapes.bin"));
    const QString emptyFile = folder.filePath(QStringLiteral("empty.txt"));
    const std::unique_ptr<TDocument> source = sample::MakeManyGraphs(2);
    source->SetUnitType(Millimeter);
    source->SaveToTextFile(textFile);
    source->SaveToBinFile(binFile);
    TDocument().SaveToTextFile(emptyFile);
    const TGraph& first = *source->GraphRoot()->Graph(0);

    for (const bool binary : {false, true}) {
        TDocument label;
        AddGraph(*label.GraphRoot(), 0.1, 0.1, 0.5, 0.5);
        TGraph* added = binary ? label.AddFromBinFile(binFile) : label.AddFromTextFile(textFile);
        ASSERT_NE(added, nullptr);
        ASSERT_EQ(label.GraphRoot()->GraphCount(), 2);
        EXPECT_EQ(label.GraphRoot()->Graph(1), added);
        EXPECT_EQ(added->ClassName(), first.ClassName());
        EXPECT_NEAR(added->Width(), first.Width() / 25.4, 1e-5) << "the label is in inches, the file in millimetres";
        EXPECT_NEAR(added->Left(), first.Left() / 25.4, 1e-5);
        EXPECT_EQ(added->Fill()->Style(), first.Fill()->Style());
        EXPECT_EQ(added->Border()->Pattern(), first.Border()->Pattern());
    }

    TDocument label;
    const QByteArray before = SaveDocumentBinary(label);
    EXPECT_EQ(label.AddFromTextFile(emptyFile), nullptr);
    EXPECT_EQ(SaveDocumentBinary(label), before);
    EXPECT_THROW(label.AddFromBinFile(textFile), EDocumentError) << "a text file is no binary stream";
    EXPECT_EQ(SaveDocumentBinary(label), before);
}

TEST(DocumentUnit, InchToMillimeterToCentimeterToInchKeepsEveryLength)
{
    const std::unique_ptr<TDocument> document = sample::MakeFullDocument();
    const std::unique_ptr<TDocument> reference = sample::MakeFullDocument();
    document->SetUnitType(Millimeter);
    EXPECT_EQ(document->GraphRoot()->Graph(0)->Width(), double(float(1.5 * 25.4)));
    EXPECT_EQ(document->PageOptions()->UnitType(), Millimeter);
    document->SetUnitType(Centimeter);
    // A Centimeter document holds and stores millimetres.
    EXPECT_EQ(document->GraphRoot()->Graph(0)->Width(), double(float(1.5 * 25.4)));
    EXPECT_TRUE(Text(*document).contains("UnitType = Centimeter"));
    WriteOutput(QStringLiteral("centimeter-document.txt"), Text(*document));
    EXPECT_TRUE(Text(*document).contains("Width = 38.099998474121094000"));
    document->SetUnitType(Inch);
    const std::vector<TGraph*> before = AllGraphs(*reference->GraphRoot());
    const std::vector<TGraph*> after = AllGraphs(*document->GraphRoot());
    const auto near = [](double expected, double actual) {
        return std::abs(expected - actual) <= 4 * std::ldexp(std::abs(expected), -24) + 1e-12;
    };
    for (std::size_t i = 1; i < before.size(); ++i) {
        EXPECT_TRUE(near(before[i]->Left(), after[i]->Left())) << i;
        EXPECT_TRUE(near(before[i]->Top(), after[i]->Top())) << i;
        EXPECT_TRUE(near(before[i]->Width(), after[i]->Width())) << i;
        EXPECT_TRUE(near(before[i]->Height(), after[i]->Height())) << i;
        EXPECT_TRUE(near(before[i]->Border()->Width(), after[i]->Border()->Width())) << i;
        for (int h = 0; h < before[i]->CtrlHandles()->Count(); ++h) {
            EXPECT_TRUE(near(before[i]->CtrlHandles()->Items(h)->X(), after[i]->CtrlHandles()->Items(h)->X()));
            EXPECT_TRUE(near(before[i]->CtrlHandles()->Items(h)->Y(), after[i]->CtrlHandles()->Items(h)->Y()));
        }
    }
    // The same unit again changes nothing.
    const QByteArray stored = SaveDocumentBinary(*document);
    document->SetUnitType(Inch);
    EXPECT_EQ(SaveDocumentBinary(*document), stored);
}

struct BadStream {
    const char* what;
    std::function<QByteArray(QByteArray)> spoil;  // from a good text form
};

TEST(DocumentStream, BadStreamsAreRefusedAndTheOpenDocumentStays)
{
    TDocument good;
    AddGraph(*AddGraph(*good.GraphRoot(), 1, 1, 2, 2), 0.5, 0.5, 1, 1)->SetGrouped(true);
    AddGraph(*good.GraphRoot(), 4, 1, 1, 1);
    const QByteArray text = Text(good);
    const auto replace = [](const char* from, const char* to) {
        return [=](QByteArray t) { return t.replace(from, to); };
    };
    const auto nested = [](int depth) {
        return [=](QByteArray) {
            QByteArray t = "object TDocument: TDocument\r\n  object TRootGraph\r\n";
            for (int i = 0; i < depth; ++i)
                t += "object TGraph\r\n";
            for (int i = 0; i < depth; ++i)
                t += "end\r\n";
            return t + "end\r\nend\r\n";
        };
    };
    const BadStream cases[] = {
        {"unknown class", replace("object TGraph", "object TNoSuchGraph")},
        {"unknown property", replace("Width = 2.", "Widht = 2.")},
        {"wrong value type", replace("Width = 2.000000000000000000", "Width = 'two'")},
        {"wrong enumeration", replace("Kind = pkLeftTop", "Kind = pkSideways")},
        {"not a number", replace("Width = 2.000000000000000000", "Width = 1e99999")},
        {"huge handle", replace("X = 2.000000000000000000", "X = -2000000.0")},
        {"no document", replace("object TDocument: TDocument", "object TGraph")},
        {"a root inside a graph", replace("object TGraph", "object TRootGraph")},
        {"a graph as the document's root", replace("object TRootGraph", "object TGraph")},
        {"a document inside a graph", replace("    object TGraph", "    object TDocument")},
        {"two roots", [](QByteArray t) { return t.insert(t.lastIndexOf("end"), "  object TRootGraph\r\n  end\r\n"); }},
        {"a docking to itself",
         replace("Name = 'rotatecenter'", "Name = 'rotatecenter'\r\n        ConnectedCtrlHandlesList = '@=rotate'")},
        {"a docking to its own member",
         replace("Name = 'rotatecenter'", "Name = 'rotatecenter'\r\n        ConnectedCtrlHandlesList = '@0=left'")},
        {"a handle docked twice",
         replace("Name = 'rotatecenter'",
                 "Name = 'rotatecenter'\r\n        ConnectedCtrlHandlesList = '@../1=left,@../1=left'")},
        {"nesting beyond all reason", nested(150)},
        {"a name that is no identifier", replace("object TGraph", "object 9lives: TGraph")},
        {"cut short", [](QByteArray t) { return t.left(t.size() / 2); }},
    };
    for (const BadStream& bad : cases) {
        const QByteArray spoiled = bad.spoil(text);
        ASSERT_NE(spoiled, text) << bad.what;
        const std::unique_ptr<TDocument> open = sample::MakeFullDocument();
        const QByteArray before = SaveDocumentBinary(*open);
        try {
            open->LoadFromText(spoiled);
            ADD_FAILURE() << bad.what << " was taken";
        } catch (const EDocumentError& error) {
            EXPECT_FALSE(error.Message().isEmpty()) << bad.what;
        }
        EXPECT_EQ(SaveDocumentBinary(*open), before) << bad.what;
    }
}

// A label holds up to 50,000 objects; one more is refused as too large (kind Resource) before it
// is made, by the text form's conversion and by the object reader alike. The root graph that
// holds them is not one of them.
TEST(DocumentStream, ALabelOfFiftyThousandObjectsOpensAndOneMoreIsRefused)
{
    const auto labelOf = sample::LabelTextOfLines;
    const auto refused = [](const char* road, const std::function<void()>& read) {
        try {
            read();
            ADD_FAILURE() << road << ": 50,001 objects were taken";
        } catch (const EDocumentError& error) {
            EXPECT_EQ(error.Kind(), platform::ErrorKind::Resource) << road;
            EXPECT_EQ(error.Message(), QStringLiteral("The label is too large to be opened: it holds more than 50000 "
                                                      "objects, the most a label can hold."))
                << road;
        }
    };
    {
        // The text form is made binary and read by the object reader: both take 50,000.
        TDocument open;
        open.LoadFromText(labelOf(MaxLabelObjects));
        EXPECT_EQ(open.GraphRoot()->GraphCount(), 50000);
    }
    const QByteArray tooMany = labelOf(MaxLabelObjects + 1);
    refused("text", [&] { TDocument().LoadFromText(tooMany); });
    // The binary form of the same stream, made without the limit, for the object reader alone.
    const QByteArray binary = platform::ObjectTextToBinary(tooMany, {MaxLabelObjects + 2, 0});
    refused("binary", [&] { TDocument().LoadFromBinary(binary); });
}

// Numbers beyond all reason in a graph's lengths are bounded as the property panel bounds them,
// in the text form label files hold and in the binary form: a position by the panel's largest on
// either side, a size and gradient angle to the panel's range, a border width from 0 to the
// panel's largest, no number to the lowest (a position to 0). A centimetre label's lengths are
// millimetres, ten times the panel's.
TEST(DocumentStream, LengthsBeyondReasonAreBoundedAsThePanelBoundsThem)
{
    const double nan = std::nan("");
    const struct {
        TUnitType unit;
        double value;
        double position;
        double size;
        double border;
        double angle;
    } cases[] = {
        {Inch, 1e308, 999, 9999, 9999, 360},
        {Inch, -1e308, -999, 0, 0, 0},
        {Inch, nan, 0, 0, 0, 0},
        {Inch, HUGE_VAL, 999, 9999, 9999, 360},
        {Millimeter, 2e6, 999, 9999, 9999, 360},
        {Centimeter, 1e308, 9990, 99990, 99990, 360},
        {Centimeter, -1e308, -9990, 0, 0, 0},
    };
    for (const auto& c : cases) {
        TDocument document;
        document.SetUnitType(c.unit);
        TGraph* group = AddGraph(*document.GraphRoot(), 1, 1, 1, 1);
        for (TGraph* graph : {group, AddGraph(*group, 1, 1, 1, 1)}) {
            graph->BeginLoading();  // the writers store as they do while a stream is read
            graph->SetLeft(c.value);
            graph->SetTop(c.value);
            graph->SetWidth(c.value);
            graph->SetHeight(c.value);
            graph->AbortLoading();
            graph->Border()->SetWidth(c.value);
            graph->Fill()->SetGradientAngle(c.value);
        }
        const QByteArray binary = SaveDocumentBinary(document);
        for (const bool text : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.unit << " " << c.value << (text ? " text" : " binary"));
            TDocument open;
            if (text)
                open.LoadFromText(platform::ObjectBinaryToText(binary));
            else
                open.LoadFromBinary(binary);
            ASSERT_EQ(open.GraphRoot()->GraphCount(), 1);
            for (const TGraph* graph : {open.GraphRoot()->Graph(0), open.GraphRoot()->Graph(0)->Graph(0)}) {
                ASSERT_TRUE(graph);
                EXPECT_EQ(graph->Left(), c.position);
                EXPECT_EQ(graph->Top(), c.position);
                EXPECT_EQ(graph->Width(), c.size);
                EXPECT_EQ(graph->Height(), c.size);
                EXPECT_DOUBLE_EQ(graph->Border()->Width(), c.border);
                EXPECT_EQ(graph->Fill()->GradientAngle(), c.angle);
            }
        }
    }
}

// A handle's position beyond all reason has no bound the panel gives: the label is refused.
TEST(DocumentStream, ImpossibleHandlePositionsAreRefused)
{
    for (double value : {std::nan(""), HUGE_VAL, -HUGE_VAL, 2e6}) {
        TDocument document;
        TGraph* graph = AddGraph(*document.GraphRoot(), 1, 1, 1, 1);
        graph->CtrlHandles()->Items(0)->SetY(value);
        const QByteArray binary = SaveDocumentBinary(document);
        TDocument open;
        EXPECT_THROW(open.LoadFromBinary(binary), EDocumentError) << value;
        EXPECT_EQ(open.GraphRoot()->GraphCount(), 0);
    }
}

// Sheet layouts no sheet can have: a length that is no number, a paper or label size not above
// zero, more rows or columns than any sheet holds. The open document stays. A grid that outgrew
// its paper (its labels made larger later) is bounded to what the paper holds.
TEST(DocumentStream, HostileSheetLayoutsAreRefused)
{
    using Spoil = std::function<void(TPageOptions&)>;
    const std::pair<const char*, Spoil> cases[] = {
        {"label width NaN", [](TPageOptions& p) { p.SetLabelWidth(std::nan("")); }},
        {"label height infinite", [](TPageOptions& p) { p.SetLabelHeight(HUGE_VAL); }},
        {"paper width zero", [](TPageOptions& p) { p.SetPaperWidth(0); }},
        {"paper height negative", [](TPageOptions& p) { p.SetPaperHeight(-11); }},
        {"label width negative", [](TPageOptions& p) { p.SetLabelWidth(-2); }},
        {"margin NaN", [](TPageOptions& p) { p.SetMarginTop(std::nan("")); }},
        {"gap infinite", [](TPageOptions& p) { p.SetHorizGap(-HUGE_VAL); }},
        {"paper beyond all reason", [](TPageOptions& p) { p.SetPaperWidth(2e6); }},
        {"10,000 × 10,000", [](TPageOptions& p) { p.SetRows(10000), p.SetCols(10000); }},
        {"10,000 tiny columns", [](TPageOptions& p) { p.SetLabelWidth(1e-4), p.SetCols(10000); }},
    };
    for (const auto& [what, spoil] : cases) {
        TDocument hostile;
        spoil(*hostile.PageOptions());
        const QByteArray binary = SaveDocumentBinary(hostile);
        const std::unique_ptr<TDocument> open = sample::MakeFullDocument();
        const QByteArray before = SaveDocumentBinary(*open);
        try {
            open->LoadFromBinary(binary);
            ADD_FAILURE() << what << " was taken";
        } catch (const EDocumentError& error) {
            EXPECT_TRUE(error.Message().contains(QStringLiteral("sheet layout"))) << error.Message().toStdString();
        }
        EXPECT_EQ(SaveDocumentBinary(*open), before) << what;
    }
    TDocument outgrown;
    outgrown.PageOptions()->SetLabelHeight(3);
    TDocument bounded;
    bounded.LoadFromBinary(SaveDocumentBinary(outgrown));
    EXPECT_EQ(bounded.PageOptions()->Rows(), 3) << "3 rows of 3 in fit the A4 paper's 11.69 in";
    EXPECT_EQ(bounded.PageOptions()->Cols(), 2);
    // A sheet filled to its edges, as label stock is, loads: Avery 5160 on Letter.
    TDocument full;
    TPageOptions& layout = *full.PageOptions();
    layout.SetPaperWidth(8.5);
    layout.SetPaperHeight(11);
    layout.SetLabelWidth(2.625);
    layout.SetLabelHeight(1);
    layout.SetRows(10);
    layout.SetCols(3);
    TDocument loaded;
    EXPECT_NO_THROW(loaded.LoadFromBinary(SaveDocumentBinary(full)));
    EXPECT_EQ(loaded.PageOptions()->Rows() * loaded.PageOptions()->Cols(), 30);
}

// The text of a label with every graph's handles left out, as other writers store graphs.
QByteArray WithoutHandles(const QByteArray& text)
{
    static const QRegularExpression handles(QStringLiteral("\\s*CtrlHandles = <(?:>|\\r\\n.*?end>)"),
                                            QRegularExpression::DotMatchesEverythingOption);
    return QString::fromUtf8(text).remove(handles).toUtf8();
}

// Another program or a script may write a graph with its bounds only; its handles then stand on
// those bounds, not in the 1 × 1 frame of a new graph, and moving them resizes it as drawn.
TEST(DocumentStream, AGraphStoredWithItsBoundsOnlyGetsHandlesOnThem)
{
    TDocument document;
    AddGraph(*document.GraphRoot(), 1, 0.5, 2, 0.25, 30);
    const QByteArray boundsOnly = WithoutHandles(Text(document));
    ASSERT_FALSE(boundsOnly.contains("CtrlHandles"));
    TDocument loaded;
    loaded.LoadFromText(boundsOnly);
    TGraph& graph = *loaded.GraphRoot()->Graph(0);
    EXPECT_DOUBLE_EQ(graph.GetCtrlHandleX(QStringLiteral("rightbottom")), 2);
    EXPECT_DOUBLE_EQ(graph.GetCtrlHandleY(QStringLiteral("rightbottom")), 0.25);
    // Every handle where the graph that was written had it.
    const TCtrlHandles& stored = *document.GraphRoot()->Graph(0)->CtrlHandles();
    ASSERT_EQ(graph.CtrlHandles()->Count(), stored.Count());
    for (int i = 0; i < stored.Count(); ++i) {
        EXPECT_DOUBLE_EQ(graph.CtrlHandles()->Items(i)->X(), stored.Items(i)->X()) << i;
        EXPECT_DOUBLE_EQ(graph.CtrlHandles()->Items(i)->Y(), stored.Items(i)->Y()) << i;
    }
}

// Whatever the kind, a graph read with its bounds only ends with the handles a new graph of its
// kind has once placed in a label: the same names, kinds, styles and enabled states.
TEST(DocumentStream, EveryKindStoredWithItsBoundsOnlyGetsTheHandlesOfANewOne)
{
    for (const char* kind : {"TGraph", "TRectangle", "TRoundRect", "TEllipse", "TLine", "TPolygon", "TRegularPolygon",
                             "TPolyline", "TSpline", "TFillSpline", "TBezier", "TFillBezier", "TAdvGrid", "TTextGraph",
                             "TBarcodeGraph", "TImageGraph"}) {
        SCOPED_TRACE(kind);
        TDocument document;
        TGraph* written = TGraph::CreateGraph(QString::fromLatin1(kind)).release();
        written->SetGraphBounds(false, 0.5, 0.25, 2, 0.75, 0);
        document.GraphRoot()->AddGraph(written);
        const QByteArray boundsOnly = WithoutHandles(Text(document));
        ASSERT_FALSE(boundsOnly.contains("CtrlHandles"));
        TDocument loaded;
        loaded.LoadFromText(boundsOnly);
        const TCtrlHandles& read = *loaded.GraphRoot()->Graph(0)->CtrlHandles();
        const TCtrlHandles& made = *written->CtrlHandles();
        ASSERT_EQ(read.Count(), made.Count());
        for (int i = 0; i < made.Count(); ++i) {
            SCOPED_TRACE(made.Items(i)->Name().toStdString());
            // A default name is each live handle's own.
            const QString name = made.Items(i)->Name();
            if (name.startsWith(QStringLiteral("TCtrlHandle"))) {
                EXPECT_TRUE(read.Items(i)->Name().startsWith(QStringLiteral("TCtrlHandle")));
            } else {
                EXPECT_EQ(read.Items(i)->Name(), name);
            }
            EXPECT_EQ(read.Items(i)->Kind(), made.Items(i)->Kind());
            EXPECT_EQ(read.Items(i)->Style(), made.Items(i)->Style());
            EXPECT_EQ(read.Items(i)->MoveStyle(), made.Items(i)->MoveStyle());
            EXPECT_EQ(read.Items(i)->Enabled(), made.Items(i)->Enabled());
            EXPECT_EQ(read.Items(i)->CenterHandleName(), made.Items(i)->CenterHandleName());
            // The label's edit mode (resizing) reaches handles made after the graph was placed.
            if (made.Items(i)->Kind() == pkRotate) {
                EXPECT_FALSE(read.Items(i)->Enabled() || made.Items(i)->Enabled());
            }
        }
    }
}

TEST(DocumentStream, ReadersTakeStreamsThatWriteEveryValue)
{
    // Another writer stores every value, defaults included.
    TDocument document;
    AddGraph(*document.GraphRoot(), 1, 1, 1, 1);
    QByteArray text = Text(document);
    text.replace("    Width = ", "    Align = salScale\r\n    Grouped = False\r\n    Locked = False\r\n"
                                   "    Fill.Color = clWhite\r\n    Fill.Pattern = FillPatternHorizontal\r\n"
                                   "    Border.Width = 0.010000000000000000\r\n    Data = 0\r\n    Width = ");
    TDocument loaded;
    loaded.LoadFromText(text);
    EXPECT_EQ(SaveDocumentText(loaded), Text(document));
}

}  // namespace
}  // namespace document
