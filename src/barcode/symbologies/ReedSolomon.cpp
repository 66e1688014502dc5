#include "barcode/symbologies/ReedSolomon.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace barcode {

namespace {

int HighestBit(int value)
{
    int bit = -1;
    for (; value > 0; value >>= 1)
        ++bit;
    return bit;
}

}  // namespace

TReedSolomon::TReedSolomon(int poly)
{
    FSymSize = HighestBit(poly);
    if (FSymSize < 2 || FSymSize > 12)
        throw std::invalid_argument("Reed-Solomon field polynomial out of range: " + std::to_string(poly));
    FGfPoly = poly;
    FLogMod = (1 << FSymSize) - 1;
    FLogT.assign(static_cast<std::size_t>(FLogMod) + 1, 0);
    FALog.assign(static_cast<std::size_t>(FLogMod), 0);
    std::vector<bool> seen(static_cast<std::size_t>(FLogMod) + 1, false);
    int p = 1;
    for (int j = 0; j < FLogMod; ++j) {
        if (seen[static_cast<std::size_t>(p)])
            throw std::invalid_argument("Reed-Solomon field polynomial is not primitive: " + std::to_string(poly));
        seen[static_cast<std::size_t>(p)] = true;
        FALog[static_cast<std::size_t>(j)] = static_cast<std::uint32_t>(p);
        FLogT[static_cast<std::size_t>(p)] = j;
        p <<= 1;
        if (p & (1 << FSymSize))
            p ^= poly;
    }
    FALogTwice = FALog;
    FALogTwice.insert(FALogTwice.end(), FALog.begin(), FALog.end());
    InitCode(0, 1);
}

std::uint32_t TReedSolomon::Antilog(int exponent) const
{
    const int reduced = ((exponent % FLogMod) + FLogMod) % FLogMod;
    return FALog[static_cast<std::size_t>(reduced)];
}

int TReedSolomon::Log(std::uint32_t element) const
{
    if (element == 0 || element > static_cast<std::uint32_t>(FLogMod))
        throw std::domain_error("no logarithm of " + std::to_string(element) + " in this field");
    return FLogT[element];
}

std::uint32_t TReedSolomon::Multiply(std::uint32_t a, std::uint32_t b) const
{
    if (a == 0 || b == 0)
        return 0;
    return Antilog(Log(a) + Log(b));
}

void TReedSolomon::InitCode(int nsym, int index)
{
    if (nsym < 0)
        throw std::invalid_argument("negative number of Reed-Solomon check symbols");
    FRLen = nsym;
    FRSpoly.assign(static_cast<std::size_t>(nsym) + 1, 0);
    FRSpoly[0] = 1;
    for (int i = 1; i <= nsym; ++i) {
        const std::uint32_t root = Antilog(index + i - 1);
        FRSpoly[static_cast<std::size_t>(i)] = 1;
        for (int k = i - 1; k >= 1; --k)
            FRSpoly[static_cast<std::size_t>(k)] =
                Multiply(FRSpoly[static_cast<std::size_t>(k)], root) ^ FRSpoly[static_cast<std::size_t>(k) - 1];
        FRSpoly[0] = Multiply(FRSpoly[0], root);
    }
    FRSpolyLog.resize(FRSpoly.size());
    for (std::size_t k = 0; k < FRSpoly.size(); ++k)
        FRSpolyLog[k] = FRSpoly[k] == 0 ? -1 : FLogT[FRSpoly[k]];
}

void TReedSolomon::ReedEncode(int len, const TCardinalDynArray& data, TCardinalDynArray& res) const
{
    if (len < 0 || static_cast<std::size_t>(len) > data.size())
        throw std::out_of_range("Reed-Solomon data length exceeds the data given");
    if (res.size() < static_cast<std::size_t>(FRLen))
        res.resize(static_cast<std::size_t>(FRLen));
    std::fill(res.begin(), res.begin() + FRLen, 0u);
    if (FRLen == 0)
        return;
    const std::size_t last = static_cast<std::size_t>(FRLen) - 1;
    for (int i = 0; i < len; ++i) {
        const std::uint32_t symbol = data[static_cast<std::size_t>(i)];
        if (symbol > static_cast<std::uint32_t>(FLogMod))
            throw std::out_of_range("Reed-Solomon data symbol " + std::to_string(symbol) + " outside the field");
        const std::uint32_t feedback = res[last] ^ symbol;
        if (feedback == 0) {
            std::copy_backward(res.begin(), res.begin() + static_cast<std::ptrdiff_t>(last), res.begin() + FRLen);
            res[0] = 0;
            continue;
        }
        // feedback * g[k] as one lookup: the sum of two logarithms stays below twice the field's
        // order, where the doubled table needs no reduction.
        const int logFeedback = FLogT[feedback];
        const auto product = [&](std::size_t k) {
            return FRSpolyLog[k] < 0 ? 0u : FALogTwice[static_cast<std::size_t>(logFeedback + FRSpolyLog[k])];
        };
        for (std::size_t k = last; k >= 1; --k)
            res[k] = res[k - 1] ^ product(k);
        res[0] = product(0);
    }
}

void TReedSolomon::ReedEncodeLong(int len, const TCardinalDynArray& data, TCardinalDynArray& res) const
{
    ReedEncode(len, data, res);
}

TCardinalDynArray TReedSolomon::CheckSymbols(const TCardinalDynArray& data) const
{
    TCardinalDynArray reversed;
    ReedEncode(static_cast<int>(data.size()), data, reversed);
    return TCardinalDynArray(reversed.rbegin(), reversed.rend());
}

}  // namespace barcode
