#pragma once

#include "document/Document.h"

#include <memory>

namespace sample {

// A document of plain graphs and groups that holds every stored feature of the model: nested
// groups, rotated graphs, handles docked across groups and to whole-graph snap points, every fill
// style and hatch pattern, every cap and dash style, a texture, and values that equal 0, "" and
// False where a new graph has others.
std::unique_ptr<document::TDocument> MakeFullDocument();

// A small document with a rotated group, a docked handle, each fill style and a texture: the
// seed of the fuzz target.
std::unique_ptr<document::TDocument> MakeSmallDocument();

// A 4 × 3 inch label with one object of every kind: shapes, a table, stretched and paragraph
// text, a barcode, an embedded picture (the placeholder unless the bytes of another are given)
// and a picture object naming no file.
std::unique_ptr<document::TDocument> MakeEveryKind(const QByteArray& embeddedPicture = {});

// A document with `count` top-level graphs of varied fill, border and rotation.
std::unique_ptr<document::TDocument> MakeManyGraphs(int count);

// The text form of an empty label whose root holds `lines` lines, made without the limit that a
// save holds to.
QByteArray LabelTextOfLines(int lines);

// A new graph appended to a parent, its origin at (left, top) and turned about it.
document::TGraph* AddGraph(document::TGraph& parent, double left, double top, double width, double height,
                           quint16 angle = 0);

}  // namespace sample
