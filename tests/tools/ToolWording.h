#pragma once

namespace tools {

// The tools word the libraries' reasons as the program does for an English user: by the program's
// English texts, which each tool carries built in.
void WordReasonsInEnglish();

}  // namespace tools
