// Grouping, ungrouping, flipping, the drawing order and connecting graphs by a line.
#include "document/Graph.h"

#include "document/RootGraph.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <span>

namespace document {

using platform::gdiplus::TGPPointF;

namespace {

constexpr TDesignStates EditingStates{dsFocused | dsSelected | dsCaptureMouse};

// Handles that trade kind (and their usual name) when a graph is mirrored.
struct MirroredPair {
    THandleKind kindA;
    const char* nameA;
    THandleKind kindB;
    const char* nameB;
};

constexpr MirroredPair HorizontalPairs[] = {
    {pkLeft, "left", pkRight, "right"},
    {pkLeftTop, "lefttop", pkRightTop, "righttop"},
    {pkLeftBottom, "leftbottom", pkRightBottom, "rightbottom"},
};

constexpr MirroredPair VerticalPairs[] = {
    {pkTop, "top", pkBottom, "bottom"},
    {pkLeftTop, "lefttop", pkLeftBottom, "leftbottom"},
    {pkRightTop, "righttop", pkRightBottom, "rightbottom"},
};

void Mirror(TCtrlHandle& handle, std::span<const MirroredPair> pairs)
{
    for (const MirroredPair& pair : pairs) {
        const bool isA = handle.Kind() == pair.kindA;
        if (!isA && handle.Kind() != pair.kindB)
            continue;
        const QLatin1String ownName(isA ? pair.nameA : pair.nameB);
        handle.SetKind(isA ? pair.kindB : pair.kindA);
        if (handle.Name().compare(ownName, Qt::CaseInsensitive) == 0)
            handle.SetName(QLatin1String(isA ? pair.nameB : pair.nameA));
        return;
    }
}

TCtrlHandle* FirstHandleOfKind(const TGraph& graph, THandleKind kind)
{
    for (int i = 0; i < graph.CtrlHandles()->Count(); ++i)
        if (graph.CtrlHandles()->Items(i)->Kind() == kind)
            return graph.CtrlHandles()->Items(i);
    return nullptr;
}

}  // namespace

// --- groups

TGraph* TGraph::GroupSelected()
{
    TGraph* top = this;
    while (top->FParent && !qobject_cast<TRootGraph*>(top->FParent))
        top = top->FParent;
    // Depth-first in drawing order, so the members keep their stacking; a collected graph is
    // taken whole. This graph and its ancestors cannot go into a group placed inside them.
    std::vector<TGraph*> members;
    std::function<void(TGraph&)> collect = [&](TGraph& graph) {
        const bool holdsThis = &graph == this || graph.IsAncestorOf(*this);
        if (!holdsThis && !graph.FLocked && (graph.IsFocused() || graph.IsSelected())) {
            members.push_back(&graph);
            return;
        }
        for (TGraph* child : graph.FGraphs)
            collect(*child);
    };
    collect(*top);
    if (members.empty())
        return nullptr;
    SaveUndoState();

    TFloatRect box{EmptyBoundsLimit, EmptyBoundsLimit, -EmptyBoundsLimit, -EmptyBoundsLimit};
    int place = -1;  // the topmost member's place among this graph's children
    for (TGraph* member : members) {
        box = UnionFloatRect(box, member->GetBoundsRect());
        if (member->FParent == this)
            place = GraphIndex(member);
    }
    if (place >= 0)
        place -= int(std::count_if(FGraphs.begin(), FGraphs.begin() + place,
                                   [&](TGraph* g) { return std::find(members.begin(), members.end(), g) != members.end(); }));
    for (TGraph* member : members)
        member->DetachFromParent();

    auto* group = new TGraph();
    AddGraph(group);
    if (place >= 0)
        MoveGraphTo(group, place);
    group->SetGraphBounds(true, box.Left, box.Top, box.Width(), box.Height(), 0);
    for (TGraph* member : members) {
        group->AddGraph(member);
        member->SetDesignState(member->FDesignState & ~EditingStates);
        member->FGrouped = true;
        member->FLeft -= box.Left;
        member->FTop -= box.Top;
    }
    group->SetDesignState(group->FDesignState | dsFocused);
    group->Repaint();
    return group;
}

bool TGraph::CanUngroup() const
{
    return FParent && std::any_of(FGraphs.begin(), FGraphs.end(), [](const TGraph* child) { return !child->FLocked; });
}

bool TGraph::Ungroup()
{
    if (!CanUngroup())
        return false;
    SaveUndoState();
    TGraph* parent = FParent;
    int place = parent->GraphIndex(this) + 1;
    for (TGraph* child : std::vector<TGraph*>(FGraphs)) {
        if (child->FLocked)
            continue;
        const TGPPointF origin = LocalToParent(child->FLeft, child->FTop);
        parent->AddGraph(child);
        parent->MoveGraphTo(child, place++);
        child->SetDesignState(child->FDesignState | dsSelected);
        child->FGrouped = false;
        child->SetGraphBounds(false, origin.X, origin.Y, child->FWidth, child->FHeight, child->FAngle);
        if (FAngle == 0)
            continue;
        // The child takes the group's turn about its own origin, which stays where it is.
        TCtrlHandle* centre = child->CtrlHandleByKind(pkRotateCenter);
        const TGPPointF savedCentre = child->FRotateCenter;
        const TGPPointF savedHandle = centre ? TGPPointF(float(centre->X()), float(centre->Y())) : TGPPointF();
        child->FRotateCenter = TGPPointF();
        if (centre) {
            centre->SetX(0);
            centre->SetY(0);
        }
        child->SetGraphBounds(true, child->FLeft, child->FTop, child->FWidth, child->FHeight, child->FAngle + FAngle);
        child->FRotateCenter = savedCentre;
        if (centre) {
            centre->SetX(savedHandle.X);
            centre->SetY(savedHandle.Y);
        }
    }
    SetDesignState(FDesignState & ~EditingStates);
    Repaint();
    return FGraphs.empty();
}

// --- mirroring

void TGraph::FlipHorz()
{
    SaveUndoState();
    Flip(true);
}

void TGraph::FlipVert()
{
    SaveUndoState();
    Flip(false);
}

void TGraph::Flip(bool horizontal)
{
    for (int i = 0; i < FHandles->Count(); ++i) {
        TCtrlHandle* handle = FHandles->Items(i);
        if (horizontal)
            handle->SetX(FWidth - handle->X());
        else
            handle->SetY(FHeight - handle->Y());
        Mirror(*handle, horizontal ? std::span<const MirroredPair>(HorizontalPairs) : VerticalPairs);
    }
    for (TGraph* child : FGraphs) {
        child->Flip(horizontal);
        const TFloatRect bounds = child->GetBoundsRect();
        if (horizontal)
            child->SetGraphBounds(false, FWidth - (child->FLeft + bounds.Width()), child->FTop, child->FWidth,
                                  child->FHeight, child->FAngle);
        else
            child->SetGraphBounds(false, child->FLeft, FHeight - (child->FTop + bounds.Height()), child->FWidth,
                                  child->FHeight, child->FAngle);
    }
    Repaint();
}

// --- drawing order

void TGraph::MoveGraphTo(TGraph* child, int index)
{
    const auto found = std::find(FGraphs.begin(), FGraphs.end(), child);
    if (found == FGraphs.end())
        return;
    FGraphs.erase(found);
    const int place = std::clamp(index, 0, int(FGraphs.size()));
    FGraphs.insert(FGraphs.begin() + place, child);
}

void TGraph::BringToFront()
{
    if (!FParent)
        return;
    SaveUndoState();
    FParent->MoveGraphTo(this, FParent->GraphCount());
    Repaint();
}

void TGraph::SendToBack()
{
    if (!FParent)
        return;
    SaveUndoState();
    FParent->MoveGraphTo(this, 0);
    Repaint();
}

// --- connecting

TGraph* TGraph::Connect(TGraph* other)
{
    if (!other || !FParent)
        return nullptr;
    std::unique_ptr<TGraph> line = CreateGraph(QStringLiteral("TLine"));
    SaveUndoState();
    TGraph* added = line.release();
    FParent->AddGraph(added);
    const auto dock = [added](const QString& end, TGraph& target, bool follow) {
        TCtrlHandle* handle = added->CtrlHandleByName(end);
        TCtrlHandle* snap = FirstHandleOfKind(target, pkGraphSnapHandle);
        if (handle && snap) {
            handle->SetPointMovePos(added->FromGraphCoord(handle->X(), handle->Y()));
            snap->Connect(handle);
            target.UpdateConnections(follow);
        }
        target.Repaint();
    };
    dock(QStringLiteral("end"), *this, false);
    dock(QStringLiteral("start"), *other, true);
    return added;
}

}  // namespace document
