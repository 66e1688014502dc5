#include "App/view/ClipboardGraph.h"

#include "document/Document.h"
#include "document/PanelRanges.h"
#include "document/RootGraph.h"
#include "platform/streaming/ComponentStreams.h"

#include <QCoreApplication>

namespace app {

QByteArray WriteClipboardGraph(const document::TGraph& graph)
{
    return platform::WriteComponentBinary(graph);
}

std::unique_ptr<document::TGraph> ReadClipboardGraph(const QByteArray& bytes, document::TDocument* owner)
{
    const QString refused =
        QCoreApplication::translate("app::TDocumentEditor", "The clipboard does not hold a label object that can be pasted.");
    std::unique_ptr<platform::TComponent> component;
    try {
        qsizetype position = 0;
        component.reset(platform::ReadComponentBinary(bytes, position, nullptr, owner));
        if (position != bytes.size())
            throw EClipboardError(refused);
    } catch (const EClipboardError&) {
        throw;
    } catch (const platform::Error& error) {
        throw EClipboardError(refused + QLatin1Char('\n') + error.Message());
    }
    auto* graph = qobject_cast<document::TGraph*>(component.get());
    if (!graph || qobject_cast<document::TRootGraph*>(graph))
        throw EClipboardError(refused);
    component.release();
    std::unique_ptr<document::TGraph> pasted(graph);
    // Another program can put any bytes under our format: its lengths are held to the panel's
    // ranges as a label file's are.
    if (owner)
        pasted->BoundLengthsRead(document::PanelUnitDivisor(owner->UnitType()));
    return pasted;
}

}  // namespace app
