#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace barcode {

using TCardinalDynArray = std::vector<std::uint32_t>;

// Reed-Solomon check symbols over GF(2^m), the field chosen by its polynomial (bit k = coefficient
// of x^k, the x^m term included). Data Matrix, Aztec Code and Grid Matrix share it.
class TReedSolomon {
public:
    // The polynomial must be primitive of degree 2 to 12; anything else raises std::invalid_argument,
    // since a table built from it would repeat elements and give wrong check symbols.
    explicit TReedSolomon(int poly);

    // The coder of a field polynomial and check count (first root 1), made once for the program and
    // found without a lock afterwards: making a coder looks its field and generator up under a lock,
    // which costs a small symbol more than its division. Raises what making the coder raises.
    static TReedSolomon Shared(int poly, int nsym);

    // g(x) = (x + a^index)(x + a^(index+1)) ... (x + a^(index+nsym-1)); nsym 0 gives g(x) = 1.
    void InitCode(int nsym, int index);

    // Divides d(x) * x^rlen by g(x). The first data symbol is the highest-degree coefficient; the
    // check symbols come out reversed: res[rlen-1] is the first, res[0] the last. res grows to rlen
    // elements when it is shorter. len counts the data symbols used and must not exceed data.size().
    void ReedEncode(int len, const TCardinalDynArray& data, TCardinalDynArray& res) const;
    void ReedEncodeLong(int len, const TCardinalDynArray& data, TCardinalDynArray& res) const;

    // Convenience for callers that append the check symbols: them in transmission order.
    TCardinalDynArray CheckSymbols(const TCardinalDynArray& data) const;
    // The same into checks, which holds RLen() symbols and may lie in the same array as data, after
    // it: the data is read whole before the first check symbol is written.
    void WriteCheckSymbols(std::span<const std::uint32_t> data, std::span<std::uint32_t> checks) const;

    int GfPoly() const { return FGfPoly; }
    int SymSize() const { return FSymSize; }
    int LogMod() const { return FLogMod; }
    int RLen() const { return FRLen; }

    // Field arithmetic, exposed for the structural tests of the tables.
    std::uint32_t Antilog(int exponent) const;
    int Log(std::uint32_t element) const;
    std::uint32_t Multiply(std::uint32_t a, std::uint32_t b) const;
    const TCardinalDynArray& GeneratorPolynomial() const;

    struct TField;
    struct TGenerator;

private:
    // The division behind both: put(t, symbol) receives the check symbols in transmission order.
    template <typename Put>
    void Divide(std::span<const std::uint32_t> data, Put put) const;

    // Both are built once per polynomial (and per check count and first root) and shared by every
    // coder: a symbol needs a coder per block, and building a GF(4096) table for each cost more
    // than the division itself.
    const TField* FField = nullptr;
    const TGenerator* FGenerator = nullptr;
    int FGfPoly = 0;
    int FSymSize = 0;
    int FLogMod = 0;
    int FRLen = 0;
};

}  // namespace barcode
