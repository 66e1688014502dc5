#pragma once

#include "document/GraphDefines.h"

#include <vector>

namespace document {
class TGraph;
}  // namespace document

namespace app {

// Which graphs of a label are focused or selected, each told by its place in the tree of graphs
// (the index under its parent at every level), so that the same graphs can be found again in a
// copy of the label read back from its stream, where the graphs are new objects.
class GraphSelection {
public:
    static GraphSelection Of(const document::TGraph& root);
    // Gives the graphs at the same places of `root` the same focus and selection; a place the
    // label does not have is passed over. Whether any graph took them.
    bool ApplyTo(document::TGraph& root) const;

private:
    struct Entry {
        std::vector<int> place;
        document::TDesignStates states;
    };

    void Collect(const document::TGraph& graph, std::vector<int>& place);

    std::vector<Entry> m_entries;
};

}  // namespace app
