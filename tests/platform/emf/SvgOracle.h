#pragma once

#include <QImage>
#include <QString>

// An independent reader of enhanced metafiles: emf2svg-conv turns the file into SVG, which
// rsvg-convert renders.
namespace svgoracle {

struct Rendering {
    QImage image;  // ARGB32 on white, of the metafile's bounds at the resolution asked for
    QString svg;
    QString problem;  // why it failed, when it did
};

// Converts `emfPath` and renders it at `zoom` SVG pixels per metafile device pixel; the SVG is
// kept beside the metafile.
Rendering render(const QString& emfPath, double zoom);

// The share of pixels of `a` that differ by more than `threshold` in some channel from every
// pixel within `reach` pixels of the same place in `b`, both softened by a 3 × 3 mean first:
// edges drawn with and without anti-aliasing, or moved by less than `reach` pixels, do not
// count. Both images must have the same size.
double differingShare(const QImage& a, const QImage& b, int threshold, int reach, QImage* difference = nullptr);

}  // namespace svgoracle
