// The fuzz target's seed corpus, replayed as a normal test; the disabled test below wrote the seeds.
#include "FactoryExercise.h"

#include "barcode/component/BarcodeX.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace barcode {
namespace {

const QString SeedFolder = QStringLiteral(TORVANE_TEST_DATA "/fuzz-seeds");

TEST(BarcodeFuzzSeeds, EverySeedIsEncodedOrRefusedCleanly)
{
    const QFileInfoList seeds = QDir(SeedFolder).entryInfoList(QDir::Files, QDir::Name);
    ASSERT_GE(seeds.size(), SymbologyCount);
    for (const QFileInfo& seed : seeds) {
        QFile file(seed.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << seed.fileName().toStdString();
        testing::ExerciseBarcodeComponent(file.readAll());
    }
}

// One seed per symbology, with checksums, full ASCII and control escapes on and the first of a few
// texts that the symbology takes.
TEST(BarcodeFuzzSeeds, DISABLED_WriteSeeds)
{
    const QByteArray texts[] = {"(01)12345678901231", "1234567890128", "12345678901", "SN34RD1A", "A12-34B",
                                "11123456789", "A123BJC5D6E71", "1234"};
    for (int value = 0; value < SymbologyCount; ++value) {
        const auto symbology = static_cast<TBarcodeSymbology>(value);
        TBarcodeX x;
        x.SetSymbology(symbology);
        QByteArray text = texts[0];
        for (const QByteArray& candidate : texts) {
            if (x.IsCodeValid(QString::fromLatin1(candidate))) {
                text = candidate;
                break;
            }
        }
        QFile file(SeedFolder + QLatin1Char('/') + EnumValueName(symbology));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(1, static_cast<char>(value)) + QByteArrayLiteral("\x07\x00") + text);
    }
}

}  // namespace
}  // namespace barcode
