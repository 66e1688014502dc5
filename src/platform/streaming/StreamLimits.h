#pragma once

namespace platform {

// How deeply objects, lists, collections and nested component streams may nest before a
// stream is refused as hostile: far beyond any real label, far below what exhausts the stack.
constexpr int MaxStreamNesting = 100;

}  // namespace platform
