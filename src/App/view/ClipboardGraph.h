#pragma once

#include "platform/text/Error.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace document {
class TDocument;
class TGraph;
}  // namespace document

namespace app {

// Bytes on the clipboard that are no label object this program can read.
class EClipboardError : public platform::Error {
public:
    explicit EClipboardError(const QString& message) : platform::Error(platform::ErrorKind::Input, message) {}
};

// The clipboard carries one graph as a binary component stream: the graph with its children and
// handles, nothing after it. Other programs and other versions may put anything there.
QByteArray WriteClipboardGraph(const document::TGraph& graph);
// The graph the bytes hold, owned by `owner` and in no tree yet. Bytes that are no whole stream of
// one graph (the root of a document included) raise EClipboardError, and nothing is left behind.
std::unique_ptr<document::TGraph> ReadClipboardGraph(const QByteArray& bytes, document::TDocument* owner);

}  // namespace app
