#pragma once

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <random>

namespace datatest {

// Hands `count` damaged copies of the bytes to `use`, one at a time: each with one to four bytes
// changed to other values, at places drawn from a fixed seed, so that every run and every build
// damages the same places the same way.
inline void ForEachDamagedCopy(const QByteArray& original, int count, const std::function<void(const QByteArray&)>& use)
{
    if (original.isEmpty())
        return;
    std::mt19937 draw(20261217u);
    for (int copy = 0; copy < count; ++copy) {
        QByteArray damaged = original;
        const std::uint32_t changes = 1 + draw() % 4;
        for (std::uint32_t change = 0; change < changes; ++change) {
            const auto at = static_cast<qsizetype>(draw() % static_cast<std::uint32_t>(damaged.size()));
            damaged[at] = static_cast<char>(damaged[at] ^ static_cast<char>(1 + draw() % 255));
        }
        use(damaged);
    }
}

}  // namespace datatest
