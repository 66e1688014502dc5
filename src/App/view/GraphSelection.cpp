#include "App/view/GraphSelection.h"

#include "document/Graph.h"

namespace app {

namespace {

constexpr document::TDesignStates ChosenStates{document::dsFocused | document::dsSelected};

}  // namespace

GraphSelection GraphSelection::Of(const document::TGraph& root)
{
    GraphSelection selection;
    std::vector<int> place;
    selection.Collect(root, place);
    return selection;
}

void GraphSelection::Collect(const document::TGraph& graph, std::vector<int>& place)
{
    const document::TDesignStates states = graph.DesignState() & ChosenStates;
    if (states.toInt() != 0 && !place.empty())
        m_entries.push_back(Entry{place, states});
    for (int i = 0; i < graph.GraphCount(); ++i) {
        place.push_back(i);
        Collect(*graph.Graphs()[std::size_t(i)], place);
        place.pop_back();
    }
}

bool GraphSelection::ApplyTo(document::TGraph& root) const
{
    bool any = false;
    for (const Entry& entry : m_entries) {
        document::TGraph* graph = &root;
        for (const int index : entry.place) {
            if (index >= graph->GraphCount()) {
                graph = nullptr;
                break;
            }
            graph = graph->Graphs()[std::size_t(index)];
        }
        if (!graph)
            continue;
        graph->SetDesignState(graph->DesignState() | entry.states);
        any = true;
    }
    return any;
}

}  // namespace app
