#include "document/Document.h"

#include "document/AdvGrid.h"
#include "document/BarcodeGraph.h"
#include "document/BoxShapes.h"
#include "document/DocumentError.h"
#include "document/ImageGraph.h"
#include "document/ObjectLimit.h"
#include "document/PanelRanges.h"
#include "document/Line.h"
#include "document/RegularPolygon.h"
#include "document/TextGraph.h"
#include "document/VertexShapes.h"
#include "document/UnitConversion.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/RegularFile.h"
#include "platform/streaming/BinaryToText.h"
#include "platform/streaming/ClassRegistry.h"
#include "platform/streaming/ComponentStreams.h"
#include "platform/streaming/StreamError.h"
#include "platform/streaming/TextToBinary.h"

#include <QBuffer>
#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

namespace document {

namespace {

constexpr QLatin1String Signature("TPF0");
constexpr QLatin1String DocumentClass("TDocument");
// The label's objects stand in its root graph, which the stream makes too.
constexpr platform::TObjectLimit LabelObjectLimit{MaxLabelObjects, 1};

// A stream for a document names the document class first; anything else is a foreign stream.
void CheckDocumentHeader(const QByteArray& binary)
{
    const qsizetype length = binary.size() > 4 ? quint8(binary[4]) : -1;
    if (!binary.startsWith(QByteArray(Signature.data(), Signature.size())) || length < 0
        || binary.size() < 5 + length
        || QLatin1String(binary.constData() + 5, length).compare(DocumentClass, Qt::CaseInsensitive) != 0)
        throw EDocumentError(QCoreApplication::translate("app", "The stream holds no label document"));
}

template <class Action>
auto AsDocumentError(Action action)
{
    try {
        return action();
    } catch (const platform::ETooManyObjects&) {
        // Every stream a document reads is a label's, held to the label's limit.
        RefuseTooLargeLabel();
    } catch (const platform::EFilerError& error) {
        // A reason stays one, so that it is worded in the language the message is shown in.
        const platform::ErrorKind kind = error.Kind() == platform::ErrorKind::Resource ? error.Kind() : platform::ErrorKind::Read;
        if (!error.GetReason().IsEmpty())
            throw EDocumentError(error.GetReason(), kind);
        throw EDocumentError(error.Message(), kind);
    } catch (const std::bad_alloc&) {
        throw EDocumentError(QCoreApplication::translate("app", "There is not enough memory for the label."), platform::ErrorKind::Resource);
    }
}

QByteArray ReadFile(const QString& fileName)
{
    platform::RegularFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EDocumentError(QCoreApplication::translate("app", "Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    return file.readAll();
}

// What is left to read of the stream. A buffer's bytes are shared, not copied, so a large label
// is not held twice while it is read.
QByteArray ReadRest(QIODevice& stream)
{
    auto* buffer = qobject_cast<QBuffer*>(&stream);
    if (!buffer || !buffer->isReadable() || buffer->pos() != 0)
        return stream.readAll();
    buffer->seek(buffer->size());
    return buffer->data();
}

// A component name is an identifier: a letter or "_", then letters, digits and "_", at most 255
// bytes in UTF-8. Names that are not cannot be written again.
bool IsValidComponentName(const QString& name)
{
    if (name.isEmpty())
        return true;
    if (name.toUtf8().size() > 255 || !(name[0].isLetter() || name[0] == QLatin1Char('_')))
        return false;
    return std::all_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); });
}

void CheckName(const platform::TComponent& component)
{
    if (!IsValidComponentName(component.Name()))
        throw EDocumentError(QCoreApplication::translate("app", "A %1 has a name that is no identifier").arg(component.ClassName()));
}

struct Registration {
    Registration() { RegisterDocumentClasses(); }
};
const Registration registration;

}  // namespace

void RegisterDocumentClasses()
{
    platform::RegisterClass<TDocument>();
    platform::RegisterClass<TRootGraph>();
    platform::RegisterClass<TGraph>();
    platform::RegisterClass<TRectangle>();
    platform::RegisterClass<TRoundRect>();
    platform::RegisterClass<TEllipse>();
    platform::RegisterClass<TLine>();
    platform::RegisterClass<TPolygon>();
    platform::RegisterClass<TRegularPolygon>();
    platform::RegisterClass<TPolyline>();
    platform::RegisterClass<TSpline>();
    platform::RegisterClass<TFillSpline>();
    platform::RegisterClass<TBezier>();
    platform::RegisterClass<TFillBezier>();
    platform::RegisterClass<TAdvGrid>();
    platform::RegisterClass<TTextGraph>();
    platform::RegisterClass<TBarcodeGraph>();
    platform::RegisterClass<TImageGraph>();
}

TDocument::TDocument(platform::TComponent* owner)
    : TComponent(owner), FRoot(new TRootGraph(this)), FPageOptions(new TPageOptions(this))
{
    SetName(DocumentClass);
}

TDocument::~TDocument()
{
    delete FRoot;
}

void TDocument::SetUnitType(TUnitType value)
{
    if (IsLoading()) {
        FUnitType = value;
        return;
    }
    if (value == FUnitType)
        return;
    FRoot->ChangeUnit(FUnitType, value);
    FPageOptions->ChangeUnit(FUnitType, value);
    FUnitType = value;
}

void TDocument::Clear()
{
    delete FRoot;
    FRoot = new TRootGraph(this);
}

void TDocument::AddGraph(TGraph* graph)
{
    FRoot->AddGraph(graph);
}

TGraph* TDocument::GroupSelected()
{
    return FRoot->GroupSelected();
}

void TDocument::Draw(platform::gdiplus::TGPGraphics* g)
{
    CurGPGraphics = g;
    FRoot->SetLabelSize(FPageOptions->LabelWidth(), FPageOptions->LabelHeight());
    FRoot->Draw(g);
}

void TDocument::SaveToStream(QIODevice& stream) const
{
    const QByteArray text = SaveDocumentText(*this);
    if (stream.write(text) != text.size())
        throw EDocumentError(QCoreApplication::translate("app", "The label could not be written: %1").arg(stream.errorString()),
                             platform::ErrorKind::Write);
}

void TDocument::LoadFromStream(QIODevice& stream)
{
    if (!stream.isSequential())
        stream.seek(0);
    LoadFromText(ReadRest(stream));
}

void TDocument::SaveToTextFile(const QString& fileName) const
{
    platform::WriteFileAtomically(fileName, SaveDocumentText(*this));
}

void TDocument::LoadFromTextFile(const QString& fileName)
{
    LoadFromText(ReadFile(fileName));
}

void TDocument::SaveToBinFile(const QString& fileName) const
{
    CheckObjectLimit(*this);
    platform::WriteFileAtomically(fileName, SaveDocumentBinary(*this));
}

void TDocument::LoadFromBinFile(const QString& fileName)
{
    LoadFromBinary(ReadFile(fileName));
}

TGraph* TDocument::AddFromBinFile(const QString& fileName)
{
    TDocument source;
    source.LoadFromBinFile(fileName);
    return AddCopyOfFirstGraph(source);
}

TGraph* TDocument::AddFromTextFile(const QString& fileName)
{
    TDocument source;
    source.LoadFromTextFile(fileName);
    return AddCopyOfFirstGraph(source);
}

TGraph* TDocument::AddCopyOfFirstGraph(const TDocument& source)
{
    const TGraph* first = source.FRoot->Graph(0);
    if (!first)
        return nullptr;
    CheckRoomForObjects(*this, ObjectCount(*first));
    std::unique_ptr<TGraph> copy = TGraph::CreateGraph(first->ClassName());
    copy->CopyFrom(*first);
    // A file of another unit would otherwise bring its lengths in as this label's numbers.
    if (source.FUnitType != FUnitType)
        copy->ChangeUnit(source.FUnitType, FUnitType);
    TGraph* added = copy.release();
    AddGraph(added);
    return added;
}

void TDocument::LoadFromText(const QByteArray& text)
{
    LoadFromBinary(AsDocumentError([&] { return platform::ObjectTextToBinary(text, LabelObjectLimit); }));
}

void TDocument::LoadFromBinary(const QByteArray& binary)
{
    TDocument loaded;
    loaded.FFileFolder = FFileFolder;
    LoadDocumentBinary(binary, loaded);
    loaded.FRoot->BoundLengthsRead(PanelUnitDivisor(loaded.FUnitType));
    loaded.CheckLoaded();
    loaded.FPageOptions->BoundGridToSheet();
    Adopt(loaded);
}

void TDocument::CheckLoaded() const
{
    for (const QObject* child : children()) {
        const auto* component = qobject_cast<const platform::TComponent*>(child);
        if (component && component != FRoot)
            throw EDocumentError(QCoreApplication::translate("app", "A %1 cannot stand inside a label").arg(component->ClassName()));
    }
    CheckName(*this);
    const double limit = ConvertUnitValue(Inch, FUnitType, MaxLengthInInches);
    if (const QString problem = FPageOptions->LayoutProblem(limit); !problem.isEmpty())
        throw EDocumentError(problem);
    const auto check = [&](double value, const TGraph& graph, const char* what) {
        if (!std::isfinite(value) || std::abs(value) > limit)
            throw EDocumentError(QCoreApplication::translate("app", "The %1 %2 of a %3 is impossible")
                                     .arg(QLatin1String(what))
                                     .arg(value)
                                     .arg(graph.ClassName()));
    };
    std::function<void(const TGraph&)> checkGraph = [&](const TGraph& graph) {
        CheckName(graph);
        for (int i = 0; i < graph.CtrlHandles()->Count(); ++i) {
            check(graph.CtrlHandles()->Items(i)->X(), graph, "handle position");
            check(graph.CtrlHandles()->Items(i)->Y(), graph, "handle position");
        }
        for (const TGraph* child : graph.Graphs())
            checkGraph(*child);
    };
    checkGraph(*FRoot);
}

void TDocument::Adopt(TDocument& loaded)
{
    delete FRoot;
    FRoot = std::exchange(loaded.FRoot, nullptr);
    FRoot->setParent(this);
    SetName(loaded.Name());
    SetTag(loaded.Tag());
    FUnitType = loaded.FUnitType;
    FPageOptions->Assign(*loaded.FPageOptions);
    FNewBarcodeSymbology = loaded.FNewBarcodeSymbology;
    FPL_PrintLanguage = loaded.FPL_PrintLanguage;
    FPL_DPI = loaded.FPL_DPI;
}

void TDocument::GetChildren(const std::function<void(platform::TComponent*)>& proc, const platform::TComponent* root) const
{
    TComponent::GetChildren(proc, root);
    if (root == this && FRoot)
        proc(FRoot);
}

void TDocument::TakeRootFromStream(TRootGraph* root)
{
    if (FRootFromStream)
        throw EDocumentError(QCoreApplication::translate("app", "The stream holds more than one root graph"));
    FRootFromStream = true;
    delete FRoot;
    FRoot = root;
    FRoot->setParent(this);
}

QByteArray SaveDocumentBinary(const TDocument& document)
{
    return AsDocumentError([&] { return platform::WriteComponentBinary(document); });
}

QByteArray SaveDocumentText(const TDocument& document)
{
    // The form label files hold: never one that the reader would refuse.
    CheckObjectLimit(document);
    return AsDocumentError([&] { return platform::WriteComponentText(document); });
}

void LoadDocumentBinary(const QByteArray& binary, TDocument& document)
{
    CheckDocumentHeader(binary);
    document.FRootFromStream = false;
    AsDocumentError([&] { return platform::ReadComponentBinary(binary, &document, nullptr, LabelObjectLimit); });
}

void LoadDocumentText(const QByteArray& text, TDocument& document)
{
    LoadDocumentBinary(AsDocumentError([&] { return platform::ObjectTextToBinary(text, LabelObjectLimit); }), document);
}

}  // namespace document
