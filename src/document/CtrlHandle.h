#pragma once

#include "document/GraphDefines.h"
#include "platform/gdiplus/Types.h"
#include "platform/streaming/Collection.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

namespace document {

class TCtrlHandles;
class TGraph;

// A named point of a graph in the graph's own frame: resize, rotate and shape points, snap points
// other graphs' handles dock to, and a kind's own control points. Stored per handle in the
// graph's collection "CtrlHandles".
//
// Links: the centre handle is a handle of the same graph; the connected handles are handles of
// other graphs docked to this (snap) handle, and their dock graph is this handle's graph. Both
// are non-owning and clear themselves when the other side goes. In a stream the connections are
// stored as "@path=handle" entries, the path leading from this handle's graph to the docked
// handle's graph through the tree ("..": the parent, a number: that child), so they survive save,
// undo and paste; the earlier "name=handle" entries are still read.
class TCtrlHandle : public platform::TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(double X READ X WRITE SetX)
    Q_PROPERTY(double Y READ Y WRITE SetY)
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(document::THandleAlgin Align READ Align WRITE SetAlign)
    Q_PROPERTY(document::THandleKind Kind READ Kind WRITE SetKind)
    Q_PROPERTY(document::THandleStyles Style READ Style WRITE SetStyle)
    Q_PROPERTY(document::THandleMoveStyle MoveStyle READ MoveStyle WRITE SetMoveStyle)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(QString CenterHandleName READ CenterHandleName WRITE SetCenterHandleName)
    Q_PROPERTY(QString ConnectedCtrlHandlesList READ ConnectedCtrlHandlesList WRITE SetConnectedCtrlHandlesList)

public:
    explicit TCtrlHandle(TCtrlHandles* collection = nullptr);
    ~TCtrlHandle() override;

    double X() const { return FX; }
    void SetX(double value) { FX = value; }
    double Y() const { return FY; }
    void SetY(double value) { FY = value; }
    QString Name() const;
    void SetName(const QString& value);
    // Whether the handle bears `name`, letter case aside, without spelling out a default name.
    bool IsNamed(const QString& name) const;
    // Whether the name holds `part`, letter case aside.
    bool NameContains(QLatin1StringView part) const;
    THandleAlgin Align() const { return FAlign; }
    void SetAlign(THandleAlgin value) { FAlign = value; }
    THandleKind Kind() const { return FKind; }
    void SetKind(THandleKind value) { FKind = value; }
    THandleStyles Style() const { return FStyle; }
    void SetStyle(THandleStyles value) { FStyle = value; }
    THandleMoveStyle MoveStyle() const { return FMoveStyle; }
    void SetMoveStyle(THandleMoveStyle value) { FMoveStyle = value; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value) { FEnabled = value; }

    // The centre handle's name, or the stored name while it is not resolved.
    QString CenterHandleName() const;
    void SetCenterHandleName(const QString& value);
    // The connections as stored text; writing only stores the text (resolved later).
    QString ConnectedCtrlHandlesList() const;
    void SetConnectedCtrlHandlesList(const QString& value);

    // The texts as read from a stream, before they are resolved.
    const QString& StoredCenterHandleName() const;
    const QString& StoredConnectionText() const;

    // The graph whose handle this is (nullptr for a handle in no graph).
    TGraph* Owner() const;
    TCtrlHandle* CenterHandle() const;
    void SetCenterHandle(TCtrlHandle* value);
    // The handles of other graphs docked to this one, in docking order.
    QList<TCtrlHandle*> ConnectedCtrlHandles() const;
    // Docks a handle of another graph here (its dock graph becomes this handle's owner).
    void Connect(TCtrlHandle* handle);
    // Undocks a handle docked here; false when it was not.
    bool Disconnect(TCtrlHandle* handle);
    // The graph this handle is docked to, or nullptr.
    TGraph* DockGraph() const;
    void SetDockGraph(TGraph* value);

    bool SnapHighlight() const { return FSnapHighlight; }
    void SetSnapHighlight(bool value) { FSnapHighlight = value; }
    bool DisableAlign() const { return FDisableAlign; }
    void SetDisableAlign(bool value) { FDisableAlign = value; }
    bool Hot() const { return FHot; }
    void SetHot(bool value) { FHot = value; }
    bool ScreenUpdate() const { return FScreenUpdate; }
    void SetScreenUpdate(bool value) { FScreenUpdate = value; }
    platform::gdiplus::TGPPointF PointMovePos() const { return FPointMovePos; }
    void SetPointMovePos(platform::gdiplus::TGPPointF value) { FPointMovePos = value; }

    // Copies name, position, kind, style, move style, align and enabled, and takes the source's
    // centre-handle name and stored connection text as its own stored texts (the graph that
    // copies resolves the centre handle among its own handles).
    void CopyFrom(const TCtrlHandle& source);

    // Resolves the stored texts. Connections are looked for only inside `scope` (the graph whose
    // subtree was read: the root of a document, a pasted graph); entries naming no graph or
    // handle there are skipped. A connection to the handle's own graph, an ancestor or a
    // descendant, or of a handle docked elsewhere already, raises EDocumentError.
    void ResolveConnectedCtrlHandles(const QString& text, TGraph* scope);
    // Takes `text` as the stored centre-handle name and `handle`, the owner's handle of that name
    // (or nullptr), as the centre handle; an empty text leaves both as they are.
    void ResolveCenterHandle(const QString& text, TCtrlHandle* handle);

private:
    // What only some handles hold: a centre handle and connections, and their stored texts.
    struct TLinks {
        QPointer<TCtrlHandle> CenterHandle;
        QString CenterHandleName;
        QPointer<TGraph> DockGraph;
        QList<QPointer<TCtrlHandle>> Connected;
        QString ConnectedText;
    };

    TGraph* FindConnectedGraph(const QString& reference, TGraph* scope) const;
    // The links, made on first use: a label holds many handles and most of them link nothing.
    TLinks& Links();
    // The links, or none, for reading.
    const TLinks& LinksOrNone() const;
    // Sets one part of the links; an empty value makes no links for it.
    template <class Part, class Value>
    void SetLinkPart(Part TLinks::*part, const Value& value, bool empty);
    // Calls `use` with the name as a view, a default name spelled out in place.
    template <class Use>
    auto UseName(Use use) const;
    // Gives back the default-name number the name holds, if it bears one.
    void ReleaseName();

    double FX = 0;
    double FY = 0;
    // The name; while the handle bears a default name ("TCtrlHandle7") only its number is kept
    // (FNameNumber > 0), so that the many handles that bear one hold no text.
    QString FName;
    std::unique_ptr<TLinks> FLinks;
    platform::gdiplus::TGPPointF FPointMovePos;
    THandleKind FKind = pkLeft;
    THandleStyles FStyle;
    THandleMoveStyle FMoveStyle = msFree;
    THandleAlgin FAlign = paScale;
    int FDefaultNumber;
    int FNameNumber;
    bool FEnabled = true;
    bool FSnapHighlight = false;
    bool FDisableAlign = false;
    bool FHot = false;
    bool FScreenUpdate = false;
};

// The control handles of a graph, in collection order; owned by the graph.
class TCtrlHandles : public platform::TCollection {
    Q_OBJECT

public:
    explicit TCtrlHandles(TGraph* graph);
    ~TCtrlHandles() override;

    TGraph* Graph() const { return FGraph; }
    // Whether the handles came from a stream: a graph written elsewhere may store its bounds only.
    bool ReadFromStream() const { return FReadFromStream; }
    TCtrlHandle* Items(int index) const { return static_cast<TCtrlHandle*>(TCollection::Items(index)); }
    TCtrlHandle* Add() { return static_cast<TCtrlHandle*>(TCollection::Add()); }
    // A new handle with its name, kind, position and align, appended.
    TCtrlHandle* Add(const QString& name, THandleKind kind, double x, double y, THandleAlgin align = paScale);
    // A point of a shape built from points (polygon, polyline, spline, Bézier), appended: a free
    // handle that may dock, named "vertex" and the number of handles it makes.
    TCtrlHandle* AddVertex(double x, double y);
    // How the handles the graph starts with are made, on the first use of the handles.
    void SetDefaultHandles(std::function<void()> make);

private:
    TGraph* FGraph;
    bool FReadFromStream = false;
    bool FMakingDefaults = false;
};

}  // namespace document
