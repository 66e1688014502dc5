// The fuzz entry on the seed corpus the fuzzer starts from, every truncation of the seeds and
// random damage to them: sound seeds read, damaged ones are refused (or, skipping damaged
// records, read as far as they can be), nothing else happens.
#include "MetafileExercise.h"

#include "platform/emf/EmfError.h"
#include "platform/emf/EmfReader.h"

#include <QDir>
#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// The seeds by name; those named "damaged-…" hold records a reader must skip.
QMap<QString, QByteArray> namedSeeds()
{
    QMap<QString, QByteArray> result;
    const QDir folder(QStringLiteral(TORVANE_TEST_DATA "/fuzz-seeds"));
    for (const QString& name : folder.entryList({QStringLiteral("*.emf")}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            result.insert(name, file.readAll());
    }
    return result;
}

QList<QByteArray> seeds() { return namedSeeds().values(); }

void exercise(const QByteArray& data)
{
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(data.constData()), static_cast<std::size_t>(data.size()));
}

QByteArray mutate(QByteArray data, std::mt19937& random)
{
    const int operations = 1 + static_cast<int>(random() % 4);
    for (int n = 0; n < operations && data.size() > 8; ++n) {
        // Mostly inside records' fields: sizes, counts, offsets and indices are 32-bit words.
        const auto at = static_cast<qsizetype>(random() % static_cast<std::uint32_t>(data.size() - 4)) & ~qsizetype(3);
        switch (random() % 5) {
        case 0: data[at] = static_cast<char>(random()); break;
        case 1: data.replace(at, 4, QByteArray("\xff\xff\xff\x7f", 4)); break;
        case 2: data.replace(at, 4, QByteArray("\x00\x00\x01\x00", 4)); break;
        case 3: data.remove(at, 4 * qsizetype(1 + random() % 4)); break;
        default: data.insert(at, data.mid(at, 4 * qsizetype(1 + random() % 8))); break;
        }
    }
    return data;
}

}  // namespace

TEST(FuzzSeeds, EverySeedIsASoundMetafile)
{
    const QMap<QString, QByteArray> corpus = namedSeeds();
    ASSERT_GE(corpus.size(), 9) << "the seed corpus is missing";
    for (auto seed = corpus.begin(); seed != corpus.end(); ++seed) {
        SCOPED_TRACE(seed.key().toStdString());
        if (seed.key().startsWith(QLatin1String("damaged-"))) {
            EXPECT_THROW(platform::emf::ReadEmf(seed.value()), platform::emf::EEmfError);
            const platform::emf::EmfDocument read = platform::emf::ReadEmf(seed.value(), platform::emf::DamagedRecords::Skip);
            EXPECT_TRUE(!read.cutShort.isEmpty() || std::any_of(read.records.begin(), read.records.end(), [](const auto& record) {
                return std::holds_alternative<platform::emf::UnreadRecord>(record.data);
            }));
        } else {
            EXPECT_NO_THROW(platform::emf::ReadEmf(seed.value()));
        }
        exercise(seed.value());
    }
}

TEST(FuzzSeeds, EveryTruncationIsRefused)
{
    for (const QByteArray& seed : seeds()) {
        if (seed.size() > 4096)
            continue;
        for (qsizetype length = 0; length < seed.size(); ++length) {
            EXPECT_THROW(platform::emf::ReadEmf(seed.left(length)), platform::emf::EEmfError) << length;
            exercise(seed.left(length));
        }
    }
}

TEST(FuzzSeeds, RandomDamage)
{
    std::mt19937 random(20241214);
    for (const QByteArray& seed : seeds())
        for (int i = 0; i < 400; ++i)
            exercise(mutate(seed, random));
}
