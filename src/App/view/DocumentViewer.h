#pragma once

#include "document/Document.h"
#include "document/FloatRect.h"
#include "document/GraphDefines.h"
#include "document/PageOptions.h"
#include "platform/gdiplus/Graphics.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace app {

enum TGridKind { gkAuto, gkFixed };
enum TViewKind { vkPage, vkBlank };

// Scroll amounts of Scroll() that are not lengths: a page, and the far end of the work area.
constexpr int kScrollPage = 0xFFFF;
constexpr int kScrollToEnd = 0xFFFFFF;

// Shows one label document at a chosen scale on a larger work area: a gradient background, the
// paper with its shadow, optional rulers in the document's unit and an optional grid. Drawing goes
// to an off-screen scene that is copied to the screen; repaint requests of the graph tree are
// collected in a pending list and handled together, by one queued call or by
// FlushPendingRepaints, as one render clipped to their union. The scroll bars count hundredths of
// a document unit. The viewer owns its document.
class TDocumentViewer : public QAbstractScrollArea {
    Q_OBJECT

public:
    using TGraphOnPaint = std::function<void(TDocumentViewer*, platform::gdiplus::TGPGraphics*, document::TFloatRect)>;
    using TOnChangeUnitType = std::function<void(TDocumentViewer*, const QString& unitTypeName)>;

    static constexpr int RulerSize = 20;

    explicit TDocumentViewer(QWidget* parent = nullptr);
    ~TDocumentViewer() override;

    // --- the document
    document::TDocument* Document() const { return FDocument.get(); }
    virtual void SetDocument(std::unique_ptr<document::TDocument> value);
    // Shows `value` as SetDocument does and hands back the document shown until now, unhooked
    // from the view.
    std::unique_ptr<document::TDocument> ExchangeDocument(std::unique_ptr<document::TDocument> value);
    // The viewer gets its own copy of the document, through its text form.
    void SetDocumentCopy(const document::TDocument& source);
    document::TGraph* FindGraphByName(const QString& name) const;

    // Loading reads into a new document and shows it only when the whole file was good: on an
    // error (EDocumentError) the current document stays.
    virtual void LoadFromStream(QIODevice& stream);
    virtual void LoadFromTextFile(const QString& fileName);
    virtual void LoadFromFile(const QString& fileName);
    virtual void SaveToStream(QIODevice& stream) const;
    virtual void SaveToTextFile(const QString& fileName) const;
    virtual void SaveToFile(const QString& fileName) const;

    // --- view settings
    float Scale() const { return FScale; }
    void SetScale(float value);
    TGridKind GridKind() const { return FGridKind; }
    void SetGridKind(TGridKind value);
    double GridHSize() const { return FGridHSize; }
    void SetGridHSize(double value);
    double GridVSize() const { return FGridVSize; }
    void SetGridVSize(double value);
    bool ShowGrid() const { return FShowGrid; }
    void SetShowGrid(bool value);
    bool ShowRulers() const { return FShowRulers; }
    void SetShowRulers(bool value);
    bool ShowPaperShadow() const { return FShowPaperShadow; }
    void SetShowPaperShadow(bool value);
    QColor RulerBackColor() const { return FRulerBackColor; }
    void SetRulerBackColor(const QColor& value);
    QColor RulerTicsColor() const { return FRulerTicsColor; }
    void SetRulerTicsColor(const QColor& value);
    TViewKind ViewKind() const { return FViewKind; }
    void SetViewKind(TViewKind value);
    document::TUnitType UnitType() const { return FUnitType; }
    virtual void SetUnitType(document::TUnitType value);
    document::TPageOptions::TPrinterOrientation Orientation() const;
    void SetOrientation(document::TPageOptions::TPrinterOrientation value);
    bool Smooth() const { return FSmooth; }
    void SetSmooth(bool value);
    bool HorzScrollBar() const { return FHScrollbar; }
    void SetHorzScrollBar(bool value);
    bool VertScrollBar() const { return FVScrollbar; }
    void SetVertScrollBar(bool value);

    TGraphOnPaint OnPaint;
    TOnChangeUnitType OnChangeUnitType;

    // --- geometry (document units)
    double ViewX = 0, ViewY = 0;
    double DocumentX = 0, DocumentY = 0;
    double DocumentWidth = 0, DocumentHeight = 0;
    double WorkWidth = 0, WorkHeight = 0;
    double ViewWidth = 0, ViewHeight = 0;
    // The current ruler step in document units.
    double TicsStep() const { return FTicsStep; }

    QPoint DocumentToScreen(double x, double y) const;
    platform::gdiplus::TGPPointF ScreenToDocument(int x, int y) const;
    // Device pixels as a length in document units at the current scale, and back (rounded).
    float GetRealValue(int pixelValue) const;
    int GetPixelValue(float realValue) const;

    // --- scrolling and fitting
    // Each non-zero amount moves its axis: a length in document units, ±kScrollPage a view, or
    // ±kScrollToEnd to the far end.
    void Scroll(int dx, int dy);
    // Moves each given axis to a position in hundredths of a document unit (0 is the start); an
    // axis left out keeps its position.
    void ScrollTo(std::optional<int> x, std::optional<int> y);
    void UpdateScrollBars();
    void UpdateAll();
    void ViewPageCenter();
    void ScaleToFullPage();

    // --- drawing
    // document::PaintDocumentToCanvas of the shown document, its outline one pixel of this view.
    void PaintDocumentToCanvas(QPainter* canvas, double x, double y, float scale) const;
    void PaintDocumentToCanvas(QPainter* canvas, platform::gdiplus::TGPPointF pos, float scale) const;

    virtual void RenderScene();
    virtual void RepaintScene();
    virtual void RepaintRect(double left, double top, double right, double bottom);
    virtual void RefreshRect(double left, double top, double right, double bottom);

    // Repaint requests in client pixels, or of everything; handled later, all together.
    void PostRepaint();
    void PostRepaintRect(const QRect& clientRect);
    // Handles every request waiting now (what a synchronous repaint of the editor needs).
    void FlushPendingRepaints();

    // The scene as last rendered (client size plus a margin).
    const QImage& Scene() const { return FScene; }

protected:
    virtual void DrawDocument();

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

    platform::gdiplus::TGPGraphics* Graphics() const { return FGPGraphics.get(); }

private:
    double pixelsPerUnit() const;
    double rulerOffset() const;
    void UpdateViewMetrics();
    void UpdateTicsStep();
    void HookDocument();
    void UnhookDocument();
    void DrawPage(platform::gdiplus::TGPGraphics& g);
    void DrawBlank(platform::gdiplus::TGPGraphics& g);
    void DrawGrid(platform::gdiplus::TGPGraphics& g, double width, double height);
    void DrawRulers(QPainter& painter) const;
    void DrawTopRuler(QPainter& painter) const;
    void DrawLeftRuler(QPainter& painter) const;
    void DrawRulerCorner(QPainter& painter) const;
    QRect ContentRect() const;
    void RenderClipped(const QRegion& screenArea);
    // The part of the label the render under way covers, in document units.
    document::TFloatRect RenderArea() const;
    void ShowScene(const QRegion& area);
    void ClampView();
    double ScrollAxis(int amount, double position, double work, double view) const;
    void SyncFromScrollBars();
    void AfterScroll();
    bool CanUpdate() const;

    std::unique_ptr<document::TDocument> FDocument;
    float FScale = 1;
    bool FShowGrid = false;
    TGridKind FGridKind = gkAuto;
    double FGridHSize = 0.05;
    double FGridVSize = 0.05;
    bool FShowRulers = true;
    bool FShowPaperShadow = true;
    QPoint FMousePos;
    bool FSmooth = true;
    TViewKind FViewKind = vkPage;
    bool FHScrollbar = true;
    bool FVScrollbar = true;
    QColor FRulerBackColor = Qt::white;
    QColor FRulerTicsColor = Qt::black;
    QImage FScene;
    document::TUnitType FUnitType = document::Inch;
    double FTicsStep = 1;
    std::unique_ptr<platform::gdiplus::TGPGraphics> FGPGraphics;
    // The area of a clipped render in work-area coordinates; empty when the render is whole.
    std::unique_ptr<platform::gdiplus::TGPRegion> ClipRgn;
    bool FDisableUpdate = false;

    // Pending repaint requests: everything, or these client rectangles.
    bool m_repaintAllPending = false;
    std::vector<QRect> m_pendingRects;
    bool m_flushQueued = false;
    // The part of the window whose scene is already fresh for the paint event under way.
    QRegion m_freshArea;
    bool m_syncingScrollBars = false;
};

// The ruler step for a given number of device pixels per document unit: the smallest whole
// number of units that spans more than 49 pixels, cut to whole tens above 10, and at least 10
// for documents that hold millimetres shown as centimetres. A non-positive or non-finite scale
// gives 1.
double RulerStep(double pixelsPerUnit, document::TUnitType unit);

// The unit's short name shown in the rulers' corner.
QString UnitShortName(document::TUnitType unit);

}  // namespace app
