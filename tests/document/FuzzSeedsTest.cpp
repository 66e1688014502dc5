// The fuzz target's seed corpus, replayed as a normal test; the disabled test below wrote the
// seeds that come from the sample documents.
#include "DocumentExercise.h"
#include "SampleDocuments.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace {

const QString SeedFolder = QStringLiteral(TORVANE_TEST_DATA "/fuzz-seeds");

TEST(DocumentFuzzSeeds, EverySeedIsTakenOrRefusedCleanly)
{
    const QFileInfoList seeds = QDir(SeedFolder).entryInfoList(QDir::Files, QDir::Name);
    ASSERT_GE(seeds.size(), 8);
    for (const QFileInfo& seed : seeds) {
        QFile file(seed.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << seed.fileName().toStdString();
        sample::ExerciseDocumentReaders(file.readAll());
    }
}

void WriteSeed(const QString& name, const QByteArray& bytes)
{
    QFile file(SeedFolder + QLatin1Char('/') + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

TEST(DocumentFuzzSeeds, DISABLED_WriteSeeds)
{
    const std::unique_ptr<document::TDocument> small = sample::MakeSmallDocument();
    WriteSeed(QStringLiteral("small.bin"), document::SaveDocumentBinary(*small));
    WriteSeed(QStringLiteral("small.txt"), document::SaveDocumentText(*small));
    const std::unique_ptr<document::TDocument> many = sample::MakeManyGraphs(4);
    WriteSeed(QStringLiteral("four-graphs.bin"), document::SaveDocumentBinary(*many));
    WriteSeed(QStringLiteral("four-graphs.txt"), document::SaveDocumentText(*many));
    // Every kind of object, with a picture of 4 × 3 pixels embedded to keep the seed small.
    QImage tiny(4, 3, QImage::Format_RGB32);
    tiny.fill(Qt::darkCyan);
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    tiny.save(&png, "PNG");
    const std::unique_ptr<document::TDocument> kinds = sample::MakeEveryKind(png.data());
    WriteSeed(QStringLiteral("every-kind.bin"), document::SaveDocumentBinary(*kinds));
    WriteSeed(QStringLiteral("every-kind.txt"), document::SaveDocumentText(*kinds));
    const document::TDocument empty;
    WriteSeed(QStringLiteral("empty.bin"), document::SaveDocumentBinary(empty));
    WriteSeed(QStringLiteral("empty.txt"), document::SaveDocumentText(empty));
}

}  // namespace
