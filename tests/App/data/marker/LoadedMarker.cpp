// A shared library that tells when it is loaded: its constructor, which runs as the library is
// loaded and before anything in it could be called, creates the file that TORVANE_LOADED_MARKER
// names. The tests hand it to every road by which a label could have a library loaded.
#include <cstdio>
#include <cstdlib>

namespace {

[[gnu::constructor]] void LeaveMarker()
{
    const char* marker = std::getenv("TORVANE_LOADED_MARKER");
    if (!marker)
        return;
    if (std::FILE* file = std::fopen(marker, "w")) {
        std::fputs("loaded\n", file);
        std::fclose(file);
    }
}

}  // namespace
