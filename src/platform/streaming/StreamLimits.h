#pragma once

namespace platform {

// How deeply objects, lists, collections and nested component streams may nest before a
// stream is refused as hostile: far beyond any real label, far below what exhausts the stack.
constexpr int MaxStreamNesting = 100;

// How many objects one stream may make below its root. Every object costs kilobytes once made
// (its handles, font and properties), so the count bounds the memory a small, well-compressed
// file can ask for; a label holds far fewer.
constexpr int MaxStreamObjects = 50000;

// The objects a stream may make below its root: `Objects` of its content and, besides them,
// `Frame` objects that only hold the content (a label's root graph holds the label's objects),
// so that the bound is the count of what the user sees. A stream beyond it is refused naming
// `Objects`.
struct TObjectLimit {
    int Objects = MaxStreamObjects;
    int Frame = 0;
};

}  // namespace platform
