#pragma once

#include "platform/emf/FontMetrics.h"

#include <QString>

#include <memory>
#include <vector>

namespace platform {
class TrueTypeFont;
}

namespace pdf {

// Font metrics for the metafile translator from the installed outline faces: a font resolves
// the way the translator resolves it (by its character set, fontconfig's choice, then DejaVu
// Sans), and a character the face lacks is measured in the face that draws it, so what the device
// context places is what the page then draws: letters that join or combine by the widths of
// their shaped glyphs. A face that cannot be read gives zero metrics.
class TCatalogueFontMetrics : public platform::emf::FontMetricsSource {
public:
    TCatalogueFontMetrics();
    ~TCatalogueFontMetrics() override;

    platform::emf::FaceMetrics FaceMetrics(const platform::emf::LogFont& font) const override;
    std::vector<double> Advances(const platform::emf::LogFont& font, const QString& text) const override;

private:
    // UTF-16 units start to end, drawn by one face at one level of the bidirectional algorithm.
    struct FaceRun {
        qsizetype start = 0;
        qsizetype end = 0;
        std::shared_ptr<const platform::TrueTypeFont> face;
        int level = 0;
    };

    std::shared_ptr<const platform::TrueTypeFont> face(const platform::emf::LogFont& font) const;
    // The face that draws a character the font's face lacks; null for none.
    std::shared_ptr<const platform::TrueTypeFont> fallback(const platform::emf::LogFont& font, char32_t character) const;
    std::vector<FaceRun> faceRuns(const platform::emf::LogFont& font,
                                  const std::shared_ptr<const platform::TrueTypeFont>& truetype, const QString& text) const;
    static void measureRun(const QString& text, const FaceRun& run, std::vector<double>& advances);
};

}  // namespace pdf
