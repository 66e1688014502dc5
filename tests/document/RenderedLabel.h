#pragma once

#include "document/Graph.h"

#include <QImage>
#include <QString>

namespace sample {

// The graph drawn with its position and rotation on a white picture of the given size in inches
// at that resolution, the page in the document's unit.
QImage RenderGraph(document::TGraph& graph, double widthInches, double heightInches, double dpi);

// The graph moved so that its turned box lies `margin` inches from the picture's left and top
// edges, and drawn on a picture that holds the box with that margin all round.
QImage RenderWithMargin(document::TGraph& graph, double margin, double dpi);

// Leave a picture or a file under test-output/document for a person to look at.
void WriteTestPicture(const QString& name, const QImage& image);
void WriteTestFile(const QString& name, const QByteArray& bytes);

// The columns and rows of the picture's first and last dark pixels (darker than mid-grey);
// (-1, -1, -1, -1) when nothing is dark.
struct InkBox {
    int left = -1;
    int top = -1;
    int right = -1;
    int bottom = -1;
};
InkBox FindInk(const QImage& image);

}  // namespace sample
