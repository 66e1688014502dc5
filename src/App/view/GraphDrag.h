#pragma once

#include "document/Graph.h"

#include <QMimeData>

#include <memory>

namespace app {

// What a drag from the picture library carries: a graph that is in no label yet. The editor
// shows it under the mouse while the drag is over the label and takes it when it is dropped;
// until then the drag owns it.
class TGraphDrag : public QMimeData {
    Q_OBJECT

public:
    // Marks the drag for windows that only look at the formats.
    static inline const QString MimeType = QStringLiteral("application/x-torvane-graph-drag");

    explicit TGraphDrag(std::unique_ptr<document::TGraph> graph) : FGraph(std::move(graph))
    {
        setData(MimeType, QByteArray());
    }

    document::TGraph* DragGraph() const { return FGraph.get(); }
    // The receiver takes the graph; the drag carries nothing afterwards.
    std::unique_ptr<document::TGraph> TakeGraph() const { return std::move(FGraph); }
    // Gives a graph taken for a preview back to the drag.
    void PutBack(std::unique_ptr<document::TGraph> graph) const { FGraph = std::move(graph); }

private:
    // A drag's data reaches its receivers as const; the graph still passes from hand to hand.
    mutable std::unique_ptr<document::TGraph> FGraph;
};

}  // namespace app
