// Drives the fuzz target without libFuzzer:
//   cfb-fuzz FILE...                      runs each file once
//   cfb-fuzz --mutate N [--seed S] FILE...  N mutations of the seed files (bytes changed, words
//                                         set to sector markers and edge values, cuts, copies),
//                                         from a fixed random seed so that a run can be repeated
#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

int Run(const QByteArray& bytes)
{
    return LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                  static_cast<std::size_t>(bytes.size()));
}

QByteArray Mutate(QByteArray bytes, std::mt19937& random)
{
    static const std::uint32_t words[] = {0,          1,          2,          0x7F,       0x1000,    0xFFFFFFFA,
                                          0xFFFFFFFC, 0xFFFFFFFD, 0xFFFFFFFE, 0xFFFFFFFF, 0x7FFFFFFF};
    const int changes = 1 + static_cast<int>(random() % 8);
    for (int i = 0; i < changes && bytes.size() > 8; ++i) {
        const auto offset = static_cast<qsizetype>(random() % static_cast<std::uint32_t>(bytes.size() - 4));
        switch (random() % 5) {
        case 0:
            bytes[offset] = static_cast<char>(random());
            break;
        case 1:
        case 2: {
            const std::uint32_t word = words[random() % std::size(words)];
            const bool header = random() % 3 == 0 && bytes.size() >= 0x50;
            const qsizetype at = (header ? static_cast<qsizetype>(random() % 0x4C) : offset) & ~qsizetype{3};
            for (int b = 0; b < 4; ++b)
                bytes[at + b] = static_cast<char>((word >> (8 * b)) & 0xFF);
            break;
        }
        case 3:
            bytes.resize(8 + static_cast<qsizetype>(random() % static_cast<std::uint32_t>(bytes.size() - 8)));
            break;
        default:
            bytes.append(bytes.mid(offset, static_cast<qsizetype>(random() % 1024)));
            break;
        }
    }
    return bytes;
}

QByteArray Load(const char* path)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cfb-fuzz: cannot read %s\n", path);
        std::exit(2);
    }
    return file.readAll();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 4 && QByteArray(argv[1]) == "--mutate") {
        const long rounds = std::strtol(argv[2], nullptr, 10);
        int first = 3;
        unsigned long randomSeed = 12345;
        if (argc >= 6 && QByteArray(argv[3]) == "--seed") {
            randomSeed = std::strtoul(argv[4], nullptr, 10);
            first = 5;
        }
        std::vector<QByteArray> seeds;
        for (int i = first; i < argc; ++i)
            seeds.push_back(Load(argv[i]));
        std::mt19937 random(static_cast<std::mt19937::result_type>(randomSeed));
        for (long round = 0; round < rounds; ++round)
            Run(Mutate(seeds[static_cast<std::size_t>(round) % seeds.size()], random));
        std::printf("cfb-fuzz: %ld mutated inputs read or refused cleanly\n", rounds);
        return 0;
    }
    if (argc < 2) {
        std::fputs("usage: cfb-fuzz FILE... | cfb-fuzz --mutate N [--seed S] FILE...\n", stderr);
        return 2;
    }
    for (int i = 1; i < argc; ++i)
        Run(Load(argv[i]));
    return 0;
}
