#pragma once

#include <QString>

namespace document {

class TGraph;

// A reference from one graph to another of the same tree that stays true when the tree is
// written and read again, or when a subtree is copied with both graphs in it: the way through
// the tree, ".." for a step to the parent and a child's index for a step down, joined by "/"
// ("../3/0"; "" is the graph itself). Null when the two graphs share no tree.
QString GraphPath(const TGraph& from, const TGraph& to);

// The graph the path leads to from `from`, or nullptr when a step does not exist or leaves the
// subtree of `scope`.
TGraph* FollowGraphPath(TGraph& from, const QString& path, const TGraph& scope);

}  // namespace document
