#pragma once

#include "platform/emf/EmfTypes.h"

#include <QString>

#include <vector>

namespace platform::emf {

// Vertical metrics of a face as fractions of its em: the cell height GDI gives a font
// (tmHeight) is ascent + descent; what the cell has beyond the em is its internal leading.
struct FaceMetrics {
    double ascent = 0;
    double descent = 0;
    double averageWidth = 0;

    double CellHeight() const { return ascent + descent; }
};

// What the device context asks of the fonts a metafile names: whoever can read font files
// (the font catalogue, or Qt in the recorder and the tests) answers through this.
class FontMetricsSource {
public:
    virtual ~FontMetricsSource() = default;
    // The metrics of the face the font resolves to.
    virtual emf::FaceMetrics FaceMetrics(const LogFont& font) const = 0;
    // The advance of each UTF-16 unit in ems (0 for the second unit of a surrogate pair).
    virtual std::vector<double> Advances(const LogFont& font, const QString& text) const = 0;
};

}  // namespace platform::emf
