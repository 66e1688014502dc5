#pragma once

namespace oracles {

// The program's English words for the libraries' reasons (data/languages/English.ini), installed
// while it lives: a library's test reads its messages as an English user of the program does.
class EnglishReasons {
public:
    EnglishReasons();
    ~EnglishReasons();
    EnglishReasons(const EnglishReasons&) = delete;
    EnglishReasons& operator=(const EnglishReasons&) = delete;
};

}  // namespace oracles
