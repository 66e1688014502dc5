#pragma once

#include "platform/emf/FontMetrics.h"

#include <QString>

namespace platform {
class TrueTypeFont;
}

namespace pdf {

// Font metrics for the metafile translator from the installed TrueType faces: a font resolves
// the way the PDF fonts resolve it (fontconfig's choice, then DejaVu Sans), so what the device
// context places is what the page then draws. A face that cannot be read gives zero metrics.
class TCatalogueFontMetrics : public platform::emf::FontMetricsSource {
public:
    TCatalogueFontMetrics();
    ~TCatalogueFontMetrics() override;

    platform::emf::FaceMetrics faceMetrics(const platform::emf::LogFont& font) const override;
    std::vector<double> advances(const platform::emf::LogFont& font, const QString& text) const override;

private:
    const platform::TrueTypeFont* face(const platform::emf::LogFont& font) const;
};

}  // namespace pdf
