#include "document/ObjectLimit.h"

#include "document/Document.h"
#include "document/DocumentError.h"
#include "document/RootGraph.h"

#include <QCoreApplication>

namespace document {

namespace {

int ChildObjects(const TGraph& graph)
{
    int count = 0;
    for (const TGraph* child : graph.Graphs())
        count += ObjectCount(*child);
    return count;
}

[[noreturn]] void RefuseTooMany()
{
    throw EDocumentError(QCoreApplication::translate("app", "A label can hold at most %1 objects: this would take it past "
                                                            "that, and it could not be opened again.")
                             .arg(MaxLabelObjects),
                         platform::ErrorKind::Resource);
}

}  // namespace

int ObjectCount(const TGraph& graph)
{
    return 1 + ChildObjects(graph);
}

int LabelObjectCount(const TDocument& document)
{
    return ChildObjects(*document.GraphRoot());
}

void CheckRoomForObjects(const TDocument& document, int added)
{
    if (added > 0 && LabelObjectCount(document) > MaxLabelObjects - added)
        RefuseTooMany();
}

void CheckObjectLimit(const TDocument& document)
{
    if (LabelObjectCount(document) > MaxLabelObjects)
        RefuseTooMany();
}

}  // namespace document
