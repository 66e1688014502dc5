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

void RefuseTooLargeLabel(int objects)
{
    const QString message =
        objects > 0 ? QCoreApplication::translate("app", "The label is too large to be opened: it holds %1 objects, "
                                                         "and a label can hold at most %2.")
                          .arg(objects)
                          .arg(MaxLabelObjects)
                    : QCoreApplication::translate("app", "The label is too large to be opened: it holds more than %1 "
                                                         "objects, the most a label can hold.")
                          .arg(MaxLabelObjects);
    throw EDocumentError(message, platform::ErrorKind::Resource);
}

}  // namespace document
