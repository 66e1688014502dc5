#pragma once

namespace document {
class TDocument;
}

namespace app {

// The label a run lays out: its document, and how wide the label's outline is drawn when the
// layout prints outlines (document units; the program gives one pixel of its design view).
struct OutputLabel {
    document::TDocument& Document;
    float OutlineWidth = 0;
};

}  // namespace app
