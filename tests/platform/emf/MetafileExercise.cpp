#include "MetafileExercise.h"

#include "platform/emf/DeviceContext.h"
#include "platform/emf/EmfError.h"
#include "platform/emf/EmfReader.h"
#include "platform/emf/RecordText.h"

namespace emffuzz {

namespace {

using namespace platform::emf;

constexpr std::uint64_t kDecodedPixels = std::uint64_t(1) << 20;

// Metrics of a made-up face, so that no font is needed.
class FixedMetrics : public FontMetricsSource {
public:
    platform::emf::FaceMetrics FaceMetrics(const LogFont&) const override { return {0.9, 0.2, 0.5}; }
    std::vector<double> Advances(const LogFont&, const QString& text) const override
    {
        return std::vector<double>(std::size_t(text.size()), 0.5);
    }
};

// Whole when it is small, else reduced by square blocks, as a translator takes it.
void decode(const std::optional<Dib>& dib)
{
    if (!dib || !dib->Decodable())
        return;
    int block = 1;
    while (std::uint64_t(dib->width / block + 1) * std::uint64_t(dib->height / block + 1) > kDecodedPixels)
        block *= 2;
    try {
        const DibImage image = DecodeDib(*dib, QRect(0, 0, dib->width, dib->height), QSize(block, block));
        (void)image.pixels.size();
    } catch (const EEmfError&) {
    }
}

}  // namespace

void exerciseMetafile(const QByteArray& bytes)
{
    EmfDocument document;
    try {
        document = ReadEmf(bytes, DamagedRecords::Skip);
    } catch (const EEmfError&) {
        return;
    }
    const FixedMetrics metrics;
    DeviceContext context(document.header, &metrics);
    for (const Record& record : document.records) {
        (void)DescribeRecord(record).size();
        const Painting painting = context.Play(record);
        (void)painting.path.Flattened(0.5).ControlBounds();
        if (painting.text)
            (void)painting.text->textToDevice.Map(QPointF(painting.text->width, 0));
        if (painting.bitmap) {
            decode(painting.bitmap->source);
            decode(painting.bitmap->mask);
        }
        if (const auto* brush = std::get_if<CreatePatternBrushRecord>(&record.data))
            decode(brush->pattern);
    }
    for (const ClipArea& area : context.Clip().Areas())
        (void)area.Placed().ControlBounds();
}

}  // namespace emffuzz
