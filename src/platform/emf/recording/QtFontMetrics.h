#pragma once

#include "platform/emf/FontMetrics.h"

namespace platform::emf {

// Font metrics from the fonts Qt finds (fontconfig): the face a LogFont names, its weight and
// slant, at a large size so that the fractions keep their precision.
class QtFontMetrics : public FontMetricsSource {
public:
    emf::FaceMetrics FaceMetrics(const LogFont& font) const override;
    std::vector<double> Advances(const LogFont& font, const QString& text) const override;
};

}  // namespace platform::emf
