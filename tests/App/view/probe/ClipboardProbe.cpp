// Copies a graph from an editor on a real X display and asks xclip, a clipboard client nobody
// here wrote, which formats the clipboard offers and what our format holds. Prints the formats;
// exits 0 when our format is offered with exactly the bytes of the graph.
#include "App/view/DocumentEditor.h"
#include "document/Document.h"
#include "document/RootGraph.h"
#include "platform/streaming/ComponentStreams.h"

#include <QApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <cstdio>

namespace {

// Runs xclip while the event loop keeps answering the X server's clipboard requests.
QByteArray AskXclip(const QStringList& arguments)
{
    QProcess xclip;
    QEventLoop loop;
    QObject::connect(&xclip, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&xclip, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    xclip.start(QStringLiteral("xclip"), QStringList{QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                                     QStringLiteral("-o")} + arguments);
    loop.exec();
    return xclip.readAllStandardOutput();
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    document::RegisterDocumentClasses();
    app::TDocumentEditor editor;
    document::TGraph* graph = document::TGraph::CreateGraph(QStringLiteral("TRectangle")).release();
    editor.Document()->GraphRoot()->AddGraph(graph);
    graph->SetGraphBounds(false, 0.5, 0.5, 1, 0.5, 0);
    graph->SetDesignState(graph->DesignState() | document::dsFocused);
    editor.Copy();
    QApplication::processEvents();

    const QByteArray targets = AskXclip({QStringLiteral("-t"), QStringLiteral("TARGETS")});
    std::fwrite(targets.constData(), 1, std::size_t(targets.size()), stdout);
    const QByteArray bytes = AskXclip({QStringLiteral("-t"), app::TDocumentEditor::GraphMimeType});
    const bool same = bytes == platform::WriteComponentBinary(*graph);
    std::printf("graph bytes %s\n", same ? "identical" : "differ");
    return same && targets.contains(app::TDocumentEditor::GraphMimeType.toUtf8()) ? 0 : 1;
}
