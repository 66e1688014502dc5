#include "document/CtrlHandle.h"

#include "document/DocumentError.h"
#include "document/Graph.h"
#include "document/GraphPath.h"

#include <QCoreApplication>
#include <QScopedValueRollback>

#include <set>
#include <unordered_map>
#include <utility>

namespace document {

namespace {

// The numbers of the default handle names ("TCtrlHandle7"): a new handle takes the smallest number
// that no live handle holds and whose default name no live handle bears, so that the names a
// program run gives are the same every time. A default name is then never a live handle's name,
// so a handle's name is always stored, and a name read from a stream cannot come back as another
// handle's default. Each number keeps a count of what holds it, and the free numbers below the
// highest one given are kept in order, so that taking and giving back cost the same whatever the
// number of live handles (while one document is read, the one it replaces still holds its own).
class HandleNumbers {
public:
    int Take()
    {
        int number = 0;
        if (m_free.empty()) {
            while (m_holders.contains(++m_highest)) {
            }
            number = m_highest;
        } else {
            number = *m_free.begin();
        }
        Hold(number);
        return number;
    }
    void Hold(int number)
    {
        if (++m_holders[number] == 1)
            m_free.erase(number);
    }
    void Give(int number)
    {
        const auto found = m_holders.find(number);
        if (found == m_holders.end() || --found->second > 0)
            return;
        m_holders.erase(found);
        if (number <= m_highest)
            m_free.insert(number);
    }

private:
    int m_highest = 0;
    std::unordered_map<int, int> m_holders;
    std::set<int> m_free;
};

HandleNumbers& Numbers()
{
    static HandleNumbers numbers;
    return numbers;
}

const QString DefaultNamePrefix = QStringLiteral("TCtrlHandle");

QString DefaultHandleName(int number)
{
    return DefaultNamePrefix + QString::number(number);
}

// The number whose default name `name` is, or 0 when it is no default name.
int DefaultNameNumber(const QString& name)
{
    if (!name.startsWith(DefaultNamePrefix))
        return 0;
    bool ok = false;
    const int number = QStringView(name).mid(DefaultNamePrefix.size()).toInt(&ok);
    return ok && number > 0 && name == DefaultHandleName(number) ? number : 0;
}

void HoldName(const QString& name)
{
    if (const int number = DefaultNameNumber(name))
        Numbers().Hold(number);
}

void GiveName(const QString& name)
{
    if (const int number = DefaultNameNumber(name))
        Numbers().Give(number);
}

constexpr QChar PathMark = QLatin1Char('@');

}  // namespace

TCtrlHandle::TCtrlHandle(TCtrlHandles* collection)
    : TCollectionItem(collection), FDefaultNumber(Numbers().Take())
{
    FName = DefaultHandleName(FDefaultNumber);
    HoldName(FName);
}

void TCtrlHandle::SetName(const QString& value)
{
    GiveName(FName);
    FName = value;
    HoldName(FName);
}

TCtrlHandle::~TCtrlHandle()
{
    SetDockGraph(nullptr);
    for (const QPointer<TCtrlHandle>& handle : std::as_const(FConnectedCtrlHandles))
        if (handle && handle->FDockGraph == Owner())
            handle->FDockGraph = nullptr;
    GiveName(FName);
    Numbers().Give(FDefaultNumber);
}

TGraph* TCtrlHandle::Owner() const
{
    const auto* handles = qobject_cast<const TCtrlHandles*>(Collection());
    return handles ? handles->Graph() : nullptr;
}

QString TCtrlHandle::CenterHandleName() const
{
    return FCenterHandle ? FCenterHandle->FName : FCenterHandleName;
}

QString TCtrlHandle::ConnectedCtrlHandlesList() const
{
    QStringList entries;
    const TGraph* owner = Owner();
    for (TCtrlHandle* handle : ConnectedCtrlHandles()) {
        const TGraph* docked = handle->Owner();
        const QString path = owner && docked ? GraphPath(*owner, *docked) : QString();
        if (!path.isNull())
            entries.append(PathMark + path + QLatin1Char('=') + handle->FName);
    }
    return entries.join(QLatin1Char(','));
}

QList<TCtrlHandle*> TCtrlHandle::ConnectedCtrlHandles() const
{
    QList<TCtrlHandle*> handles;
    for (const QPointer<TCtrlHandle>& handle : FConnectedCtrlHandles)
        if (handle)
            handles.append(handle);
    return handles;
}

void TCtrlHandle::Connect(TCtrlHandle* handle)
{
    if (!handle || handle == this || FConnectedCtrlHandles.contains(handle))
        return;
    FConnectedCtrlHandles.append(handle);
    handle->SetDockGraph(Owner());
}

bool TCtrlHandle::Disconnect(TCtrlHandle* handle)
{
    if (!handle || !FConnectedCtrlHandles.removeOne(handle))
        return false;
    if (handle->FDockGraph == Owner())
        handle->FDockGraph = nullptr;
    return true;
}

// Out of line: reading the guarded pointer needs the whole graph class.
TGraph* TCtrlHandle::DockGraph() const
{
    return FDockGraph;
}

void TCtrlHandle::SetDockGraph(TGraph* value)
{
    FDockGraph = value;
}

void TCtrlHandle::CopyFrom(const TCtrlHandle& source)
{
    SetName(source.FName);
    FX = source.FX;
    FY = source.FY;
    FKind = source.FKind;
    FStyle = source.FStyle;
    FMoveStyle = source.FMoveStyle;
    // The source's centre handle belongs to the source's graph: the copy takes its name, which the
    // copying graph resolves among its own handles.
    FCenterHandle = nullptr;
    FAlign = source.FAlign;
    FEnabled = source.FEnabled;
    FCenterHandleName = source.CenterHandleName();
    // The copy takes the stored connection text but not the source's docked handles: a handle is
    // docked to one graph only. The text is resolved when the copy's tree resolves its links.
    FConnectedCtrlHandlesStr = source.FConnectedCtrlHandlesStr;
}

TGraph* TCtrlHandle::FindConnectedGraph(const QString& reference, TGraph* scope) const
{
    TGraph* owner = Owner();
    if (reference.startsWith(PathMark))
        return FollowGraphPath(*owner, reference.mid(1), *scope);
    return scope->FindGraphByName(reference);
}

void TCtrlHandle::ResolveConnectedCtrlHandles(const QString& text, TGraph* scope)
{
    FConnectedCtrlHandlesStr = text;
    for (TCtrlHandle* handle : ConnectedCtrlHandles())
        Disconnect(handle);
    TGraph* owner = Owner();
    if (!owner || !scope || text.isEmpty())
        return;
    for (const QString& entry : text.split(QLatin1Char(','))) {
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        TGraph* graph = FindConnectedGraph(entry.left(equals), scope);
        TCtrlHandle* handle = graph ? graph->CtrlHandleByName(entry.mid(equals + 1)) : nullptr;
        if (!handle)
            continue;
        if (graph == owner || graph->IsAncestorOf(*owner) || owner->IsAncestorOf(*graph))
            throw EDocumentError(QCoreApplication::translate("app", "The handle \"%1\" is docked to its own graph or to a graph "
                                                "that contains it or that it contains")
                                     .arg(handle->FName));
        if (handle->FDockGraph)
            throw EDocumentError(QCoreApplication::translate("app", "The handle \"%1\" is docked to two graphs at once").arg(handle->FName));
        Connect(handle);
    }
}

void TCtrlHandle::ResolveCenterHandle(const QString& text, TCtrlHandle* handle)
{
    if (text.isEmpty() || !Owner())
        return;
    FCenterHandleName = text;
    FCenterHandle = handle;
}

TCtrlHandles::TCtrlHandles(TGraph* graph)
    : TCollection([](TCollection* collection) -> platform::TCollectionItem* {
          auto* handles = static_cast<TCtrlHandles*>(collection);
          if (handles && !handles->FMakingDefaults && handles->FGraph && handles->FGraph->IsLoading())
              handles->FReadFromStream = true;
          return new TCtrlHandle(handles);
      },
                  graph),
      FGraph(graph)
{
}

TCtrlHandles::~TCtrlHandles()
{
    // The handles still see their graph while they go.
    Clear();
}

TCtrlHandle* TCtrlHandles::Add(const QString& name, THandleKind kind, double x, double y, THandleAlgin align)
{
    TCtrlHandle* handle = Add();
    handle->SetName(name);
    handle->SetKind(kind);
    handle->SetX(x);
    handle->SetY(y);
    handle->SetAlign(align);
    return handle;
}

void TCtrlHandles::SetDefaultHandles(std::function<void()> make)
{
    // The defaults may first be used while the graph is being read: they are still no handles
    // from the stream.
    SetInitialItems([this, make = std::move(make)] {
        const QScopedValueRollback making(FMakingDefaults, true);
        make();
    });
}

TCtrlHandle* TCtrlHandles::AddVertex(double x, double y)
{
    TCtrlHandle* handle = Add(QStringLiteral("vertex%1").arg(Count() + 1), pkFreeHandle, x, y);
    handle->SetStyle(psConnect);
    handle->SetMoveStyle(msFree);
    return handle;
}

}  // namespace document
