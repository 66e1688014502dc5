#include "document/CtrlHandle.h"

#include "document/DocumentError.h"
#include "document/Graph.h"
#include "document/GraphPath.h"

#include <QCoreApplication>
#include <QScopedValueRollback>
#include <QSet>

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace document {

namespace {

// The numbers of the default handle names ("TCtrlHandle7"): a new handle takes the smallest number
// that no live handle holds and whose default name no live handle bears, so that the names a
// program run gives are the same every time. A default name is then never a live handle's name,
// so a handle's name is always stored, and a name read from a stream cannot come back as another
// handle's default. Each number keeps a count of what holds it, and the free numbers below the
// highest one given are kept smallest first, so that taking and giving back cost the same whatever the
// number of live handles (while one document is read, the one it replaces still holds its own).
// Every handle takes and gives back a number, so the counts are a table up to past the highest
// number given, without a node per number; a name read from a stream may bear any number, and
// those beyond the table are counted apart. The free numbers are a heap whose entries for numbers
// taken again meanwhile are passed over when they come up.
class HandleNumbers {
public:
    int Take()
    {
        int number = 0;
        if (m_freeCount == 0) {
            while (Holders(++m_highest) > 0) {
            }
            number = m_highest;
        } else {
            number = PopFree();
        }
        Hold(number);
        return number;
    }
    void Hold(int number)
    {
        if (static_cast<std::size_t>(number) >= m_counts.size()) {
            ++m_far[number];
            return;
        }
        if (++m_counts[number] == 1 && m_free[number]) {
            m_free[number] = false;
            --m_freeCount;
        }
    }
    void Give(int number)
    {
        if (static_cast<std::size_t>(number) >= m_counts.size()) {
            const auto found = m_far.find(number);
            if (found != m_far.end() && --found->second == 0)
                m_far.erase(found);
            return;
        }
        if (m_counts[number] == 0 || --m_counts[number] > 0)
            return;
        if (number <= m_highest)
            MarkFree(number);
    }

private:
    int Holders(int number)
    {
        if (static_cast<std::size_t>(number) >= m_counts.size())
            Grow(static_cast<std::size_t>(number));
        return m_counts[number];
    }
    // The table reaches past `number`; counts kept apart that now fall inside it move in.
    void Grow(std::size_t number)
    {
        const std::size_t size = std::max(number + 1, 2 * m_counts.size());
        m_counts.resize(size, 0);
        m_free.resize(size, false);
        for (auto it = m_far.begin(); it != m_far.end();) {
            if (static_cast<std::size_t>(it->first) < size) {
                m_counts[it->first] = it->second;
                it = m_far.erase(it);
            } else {
                ++it;
            }
        }
    }
    void MarkFree(int number)
    {
        if (m_free[number])
            return;
        m_free[number] = true;
        ++m_freeCount;
        m_freeHeap.push_back(number);
        std::push_heap(m_freeHeap.begin(), m_freeHeap.end(), std::greater<>());
        // Names taking free numbers leave passed-over entries behind: they never outgrow the free
        // ones, and dropping them costs no more than the entries that made them.
        if (m_freeHeap.size() > 2 * static_cast<std::size_t>(m_freeCount) + 64)
            DropPassedOver();
    }
    int PopFree()
    {
        for (;;) {
            std::pop_heap(m_freeHeap.begin(), m_freeHeap.end(), std::greater<>());
            const int number = m_freeHeap.back();
            m_freeHeap.pop_back();
            if (m_free[number])
                return number;
        }
    }
    // One entry for each free number.
    void DropPassedOver()
    {
        std::erase_if(m_freeHeap, [this](int number) { return !m_free[number]; });
        std::sort(m_freeHeap.begin(), m_freeHeap.end());
        m_freeHeap.erase(std::unique(m_freeHeap.begin(), m_freeHeap.end()), m_freeHeap.end());
        std::make_heap(m_freeHeap.begin(), m_freeHeap.end(), std::greater<>());
    }

    int m_highest = 0;
    int m_freeCount = 0;
    std::vector<int> m_counts;
    std::vector<bool> m_free;
    std::vector<int> m_freeHeap;
    std::unordered_map<int, int> m_far;
};

HandleNumbers& Numbers()
{
    static HandleNumbers numbers;
    return numbers;
}

const QString DefaultNamePrefix = QStringLiteral("TCtrlHandle");

// A default name spelled out in place: many handles of a label bear one, and looking a handle up
// or drawing its graph should make no text for it.
class TSpelledDefaultName {
public:
    explicit TSpelledDefaultName(int number)
    {
        std::copy(DefaultNamePrefix.begin(), DefaultNamePrefix.end(), m_chars.begin());
        std::array<char, 12> digits;
        const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
        m_size = DefaultNamePrefix.size();
        for (const char* digit = digits.data(); digit != end; ++digit)
            m_chars[std::size_t(m_size++)] = QLatin1Char(*digit);
    }
    QStringView View() const { return QStringView(m_chars.data(), m_size); }

private:
    std::array<QChar, 24> m_chars;  // the prefix and the digits of an int
    qsizetype m_size = 0;
};

QString DefaultHandleName(int number)
{
    return TSpelledDefaultName(number).View().toString();
}

// The number whose default name `name` is, or 0 when it is no default name: the prefix and a
// positive number written as DefaultHandleName writes it (digits only, no leading zero).
int DefaultNameNumber(const QString& name)
{
    if (!name.startsWith(DefaultNamePrefix))
        return 0;
    const QStringView digits = QStringView(name).mid(DefaultNamePrefix.size());
    if (digits.isEmpty() || digits.size() > 10 || digits.front() == u'0')
        return 0;
    qint64 number = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return 0;
        number = number * 10 + (c.unicode() - u'0');
    }
    return number <= std::numeric_limits<int>::max() ? static_cast<int>(number) : 0;
}

// One copy of each short name the handles bear: the shapes of a label name their handles alike
// ("lefttop", "rotate"), and a large label holds many thousands of each. Bounded, since names can
// be anything a stream holds.
QString SharedName(const QString& name)
{
    constexpr qsizetype LongestShared = 32;
    constexpr qsizetype MostShared = 1024;
    static QSet<QString> shared;
    if (name.isEmpty() || name.size() > LongestShared)  // an empty name stays null or empty, as given
        return name;
    if (const auto found = shared.constFind(name); found != shared.constEnd())
        return *found;
    if (shared.size() < MostShared)
        shared.insert(name);
    return name;
}

constexpr QChar PathMark = QLatin1Char('@');

}  // namespace

TCtrlHandle::TCtrlHandle(TCtrlHandles* collection)
    : TCollectionItem(collection), FDefaultNumber(Numbers().Take()), FNameNumber(FDefaultNumber)
{
    // The default name bears the handle's own number.
    Numbers().Hold(FDefaultNumber);
}

TCtrlHandle::~TCtrlHandle()
{
    SetDockGraph(nullptr);
    for (const QPointer<TCtrlHandle>& handle : LinksOrNone().Connected)
        if (handle && handle->DockGraph() == Owner())
            handle->SetDockGraph(nullptr);
    ReleaseName();
    Numbers().Give(FDefaultNumber);
}

QString TCtrlHandle::Name() const
{
    return FNameNumber > 0 ? DefaultHandleName(FNameNumber) : FName;
}

void TCtrlHandle::SetName(const QString& value)
{
    ReleaseName();
    FNameNumber = DefaultNameNumber(value);
    if (FNameNumber > 0) {
        FName.clear();
        Numbers().Hold(FNameNumber);
    } else {
        FName = SharedName(value);
    }
}

void TCtrlHandle::ReleaseName()
{
    if (FNameNumber > 0)
        Numbers().Give(FNameNumber);
    FNameNumber = 0;
}

template <class Use>
auto TCtrlHandle::UseName(Use use) const
{
    if (FNameNumber > 0)
        return use(TSpelledDefaultName(FNameNumber).View());
    return use(QStringView(FName));
}

bool TCtrlHandle::IsNamed(const QString& name) const
{
    return UseName([&name](QStringView own) {
        return own.size() == name.size() && own.compare(name, Qt::CaseInsensitive) == 0;
    });
}

bool TCtrlHandle::NameContains(QLatin1StringView part) const
{
    return UseName([part](QStringView own) { return own.contains(part, Qt::CaseInsensitive); });
}

TCtrlHandle::TLinks& TCtrlHandle::Links()
{
    if (!FLinks)
        FLinks = std::make_unique<TLinks>();
    return *FLinks;
}

const TCtrlHandle::TLinks& TCtrlHandle::LinksOrNone() const
{
    static const TLinks none;
    return FLinks ? *FLinks : none;
}

template <class Part, class Value>
void TCtrlHandle::SetLinkPart(Part TLinks::*part, const Value& value, bool empty)
{
    if (FLinks || !empty)
        Links().*part = value;
}

const QString& TCtrlHandle::StoredCenterHandleName() const
{
    return LinksOrNone().CenterHandleName;
}

const QString& TCtrlHandle::StoredConnectionText() const
{
    return LinksOrNone().ConnectedText;
}

void TCtrlHandle::SetCenterHandleName(const QString& value)
{
    SetLinkPart(&TLinks::CenterHandleName, value, value.isEmpty());
}

void TCtrlHandle::SetConnectedCtrlHandlesList(const QString& value)
{
    SetLinkPart(&TLinks::ConnectedText, value, value.isEmpty());
}

TCtrlHandle* TCtrlHandle::CenterHandle() const
{
    return LinksOrNone().CenterHandle;
}

void TCtrlHandle::SetCenterHandle(TCtrlHandle* value)
{
    SetLinkPart(&TLinks::CenterHandle, value, !value);
}

TGraph* TCtrlHandle::Owner() const
{
    const auto* handles = qobject_cast<const TCtrlHandles*>(Collection());
    return handles ? handles->Graph() : nullptr;
}

QString TCtrlHandle::CenterHandleName() const
{
    const TCtrlHandle* centre = CenterHandle();
    return centre ? centre->Name() : StoredCenterHandleName();
}

QString TCtrlHandle::ConnectedCtrlHandlesList() const
{
    QStringList entries;
    const TGraph* owner = Owner();
    for (TCtrlHandle* handle : ConnectedCtrlHandles()) {
        const TGraph* docked = handle->Owner();
        const QString path = owner && docked ? GraphPath(*owner, *docked) : QString();
        if (!path.isNull())
            entries.append(PathMark + path + QLatin1Char('=') + handle->Name());
    }
    return entries.join(QLatin1Char(','));
}

QList<TCtrlHandle*> TCtrlHandle::ConnectedCtrlHandles() const
{
    QList<TCtrlHandle*> handles;
    for (const QPointer<TCtrlHandle>& handle : LinksOrNone().Connected)
        if (handle)
            handles.append(handle);
    return handles;
}

void TCtrlHandle::Connect(TCtrlHandle* handle)
{
    if (!handle || handle == this || LinksOrNone().Connected.contains(handle))
        return;
    Links().Connected.append(handle);
    handle->SetDockGraph(Owner());
}

bool TCtrlHandle::Disconnect(TCtrlHandle* handle)
{
    if (!handle || !FLinks || !FLinks->Connected.removeOne(handle))
        return false;
    if (handle->DockGraph() == Owner())
        handle->SetDockGraph(nullptr);
    return true;
}

// Out of line: reading the guarded pointer needs the whole graph class.
TGraph* TCtrlHandle::DockGraph() const
{
    return LinksOrNone().DockGraph;
}

void TCtrlHandle::SetDockGraph(TGraph* value)
{
    SetLinkPart(&TLinks::DockGraph, value, !value);
}

void TCtrlHandle::CopyFrom(const TCtrlHandle& source)
{
    SetName(source.Name());
    FX = source.FX;
    FY = source.FY;
    FKind = source.FKind;
    FStyle = source.FStyle;
    FMoveStyle = source.FMoveStyle;
    // The source's centre handle belongs to the source's graph: the copy takes its name, which the
    // copying graph resolves among its own handles.
    SetCenterHandle(nullptr);
    FAlign = source.FAlign;
    FEnabled = source.FEnabled;
    SetCenterHandleName(source.CenterHandleName());
    // The copy takes the stored connection text but not the source's docked handles: a handle is
    // docked to one graph only. The text is resolved when the copy's tree resolves its links.
    SetConnectedCtrlHandlesList(source.StoredConnectionText());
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
    SetConnectedCtrlHandlesList(text);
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
                                     .arg(handle->Name()));
        if (handle->DockGraph())
            throw EDocumentError(QCoreApplication::translate("app", "The handle \"%1\" is docked to two graphs at once").arg(handle->Name()));
        Connect(handle);
    }
}

void TCtrlHandle::ResolveCenterHandle(const QString& text, TCtrlHandle* handle)
{
    if (text.isEmpty() || !Owner())
        return;
    SetCenterHandleName(text);
    Links().CenterHandle = handle;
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
