#pragma once

namespace document {

class TDocument;
class TGraph;

// The objects a graph brings into a label: itself and every graph in it.
int ObjectCount(const TGraph& graph);
// The objects of a label: every graph below its root.
int LabelObjectCount(const TDocument& document);

// A label the program writes is always one it can open: every road that adds objects asks here
// first, and a save checks the label as a whole. Each raises EDocumentError (kind Resource),
// naming the limit, when the label would hold more than MaxLabelObjects objects.
void CheckRoomForObjects(const TDocument& document, int added);
void CheckObjectLimit(const TDocument& document);

// A label file of more objects than a label holds is refused at open as too large, not as
// damaged: raises EDocumentError (kind Resource) naming the limit and, when the reader counted
// them all (objects > 0), how many the file holds.
[[noreturn]] void RefuseTooLargeLabel(int objects = 0);

}  // namespace document
