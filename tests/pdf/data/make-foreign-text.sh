#!/usr/bin/env bash
# Writes foreign-text.emf with libEMF (run once; the result is kept here): single-byte text,
# centred on x = 400 and right-aligned on x = 790, without advances, as libEMF writes text.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/make.cpp" <<'SOURCE'
#include <libEMF/emf.h>

int main(int argc, char** argv)
{
    const char* path = argc > 1 ? argv[1] : "foreign-text.emf";
    // .01 mm: 800 × 200 pixels of libEMF's reference device, 1024 × 768 pixels on 320 × 240 mm.
    RECT frame = {0, 0, 25000, 6250};
    HDC dc = CreateEnhMetaFileA(0, path, &frame, "libEMF\0foreign\0");
    HFONT font = CreateFontA(-32, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
    SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_CENTER | TA_BASELINE);
    TextOutA(dc, 400, 60, "Centered at 400", 15);
    SetTextAlign(dc, TA_RIGHT | TA_BASELINE);
    TextOutA(dc, 790, 140, "Right-aligned at 790", 20);
    DeleteEnhMetaFile(CloseEnhMetaFile(dc));
    return 0;
}
SOURCE
g++ -std=c++17 -I/usr/include/libEMF "$work/make.cpp" -lEMF -o "$work/make"
"$work/make" foreign-text.emf
