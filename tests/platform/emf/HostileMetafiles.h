#pragma once

#include <QByteArray>

// Metafiles small in bytes that ask a reader or a translator for much work, written record by
// record as another program would: the shapes whose cost must stay bounded.
namespace hostilemetafiles {

// EMR_EXTSELECTCLIPRGN of `rectangles` one-pixel squares (rows of 100 from the top-left corner),
// then `intersections` times EMR_SAVEDC and EMR_INTERSECTCLIPRECT of a square inset by 0 to 49
// pixels; with `drawn`, a red 3 × 3 square at the inset corner after each of them.
QByteArray RegionThenSavedIntersections(int rectangles, int intersections, bool drawn);

// A clip region of `rectangles` rectangles, a hatched brush, and `fills` small rectangles filled
// with it.
QByteArray HatchedFillsInARegion(int rectangles, int fills);

// `count` EMR_STRETCHDIBITS records, each of an 8-bit run-length encoded bitmap of `side` × `side`
// pixels whose runs end at once, drawn over the whole 100 × 100 pixel picture.
QByteArray RunLengthBitmaps(int count, int side);

}  // namespace hostilemetafiles
