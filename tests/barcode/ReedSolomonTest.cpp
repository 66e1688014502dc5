#include "barcode/symbologies/BitString.h"
#include "barcode/symbologies/ReedSolomon.h"
#include "platform/text/ConvertError.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <span>

namespace barcode {
namespace {

TEST(ReedSolomon, FieldTablesFollowThePolynomial)
{
    const TReedSolomon field(301);
    EXPECT_EQ(field.SymSize(), 8);
    EXPECT_EQ(field.LogMod(), 255);
    const std::uint32_t powers[] = {1, 2, 4, 8, 16, 32, 64, 128, 45};
    for (int j = 0; j < 9; ++j)
        EXPECT_EQ(field.Antilog(j), powers[j]) << "alpha^" << j;
}

// Every field the engine uses: the powers of alpha visit every non-zero element once, the
// logarithm inverts them, and multiplication agrees with carry-less multiplication modulo the polynomial.
TEST(ReedSolomon, EveryFieldIsAPermutationOfItsElements)
{
    for (int poly : {19, 67, 137, 285, 301, 1033, 4201}) {
        const TReedSolomon field(poly);
        std::set<std::uint32_t> seen;
        for (int j = 0; j < field.LogMod(); ++j) {
            seen.insert(field.Antilog(j));
            EXPECT_EQ(field.Log(field.Antilog(j)), j);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), field.LogMod()) << poly;
        EXPECT_EQ(seen.count(0u), 0u);
        for (std::uint32_t a : {3u, 7u, 11u})
            for (std::uint32_t b : {5u, 9u, 13u}) {
                std::uint32_t product = 0;
                for (int bit = 0; bit < field.SymSize(); ++bit)
                    if ((b >> bit) & 1)
                        product ^= a << bit;
                for (int bit = 2 * field.SymSize(); bit >= field.SymSize(); --bit)
                    if ((product >> bit) & 1)
                        product ^= static_cast<std::uint32_t>(poly) << (bit - field.SymSize());
                EXPECT_EQ(field.Multiply(a, b), product) << poly << ": " << a << " * " << b;
            }
    }
}

TEST(ReedSolomon, RefusesPolynomialsThatAreNoField)
{
    EXPECT_THROW(TReedSolomon(0), std::invalid_argument);
    EXPECT_THROW(TReedSolomon(1 << 13 | 1), std::invalid_argument);
    EXPECT_THROW(TReedSolomon(0x100), std::invalid_argument);  // x^8 is reducible: alpha^8 = 0
}

TEST(ReedSolomon, GeneratorHasItsRootsAtConsecutivePowers)
{
    TReedSolomon field(301);
    field.InitCode(10, 1);
    const TCardinalDynArray& g = field.GeneratorPolynomial();
    ASSERT_EQ(g.size(), 11u);
    EXPECT_EQ(g[10], 1u);
    for (int root = 1; root <= 10; ++root) {
        std::uint32_t value = 0;
        for (int k = 10; k >= 0; --k)
            value = field.Multiply(value, field.Antilog(root)) ^ g[static_cast<std::size_t>(k)];
        EXPECT_EQ(value, 0u) << "alpha^" << root;
    }
}

TEST(ReedSolomon, DataMatrixVector)
{
    TReedSolomon field(301);
    field.InitCode(5, 1);
    TCardinalDynArray res(5);
    field.ReedEncode(3, {142, 164, 186}, res);
    EXPECT_EQ(res, (TCardinalDynArray{102, 88, 5, 25, 114}));  // reversed: the first check symbol last
    EXPECT_EQ(field.CheckSymbols({142, 164, 186}), (TCardinalDynArray{114, 25, 5, 88, 102}));
}

// Written behind the data in the same array, the check symbols must not disturb the data they are
// made from; a room of another size than the check count is refused.
TEST(ReedSolomon, WritesCheckSymbolsBehindTheirDataInOneArray)
{
    TReedSolomon field(301);
    field.InitCode(5, 1);
    TCardinalDynArray words = {142, 164, 186, 0, 0, 0, 0, 0};
    const std::span<std::uint32_t> all(words);
    field.WriteCheckSymbols(all.first(3), all.subspan(3));
    EXPECT_EQ(words, (TCardinalDynArray{142, 164, 186, 114, 25, 5, 88, 102}));
    EXPECT_THROW(field.WriteCheckSymbols(all.first(3), all.subspan(4)), std::out_of_range);
}

TEST(ReedSolomon, QrHelloWorldVector)
{
    TReedSolomon field(285);
    field.InitCode(10, 0);
    const TCardinalDynArray data = {32, 91, 11, 120, 209, 114, 220, 77, 67, 64, 236, 17, 236, 17, 236, 17};
    EXPECT_EQ(field.CheckSymbols(data), (TCardinalDynArray{196, 35, 39, 119, 235, 215, 231, 226, 93, 23}));
}

TEST(ReedSolomon, NoCheckSymbolsWritesNothing)
{
    TReedSolomon field(301);
    field.InitCode(0, 1);
    EXPECT_EQ(field.GeneratorPolynomial(), TCardinalDynArray{1});
    TCardinalDynArray res;
    field.ReedEncode(3, {1, 2, 3}, res);
    EXPECT_TRUE(res.empty());
}

TEST(ReedSolomon, ZeroDataGivesZeroChecksAndBadArgumentsAreRefused)
{
    TReedSolomon field(1033);
    field.InitCode(7, 1);
    EXPECT_EQ(field.CheckSymbols(TCardinalDynArray(20, 0)), TCardinalDynArray(7, 0));
    TCardinalDynArray res;
    EXPECT_THROW(field.ReedEncode(4, {1, 2, 3}, res), std::out_of_range);
    EXPECT_THROW(field.ReedEncode(1, {1024}, res), std::out_of_range);
    EXPECT_THROW(field.InitCode(-1, 1), std::invalid_argument);
}

TEST(BitString, AddsAndRemovesBits)
{
    TBitString bs;
    bs.AddBits(5, 4);
    EXPECT_EQ(bs.StringValue(), "0101");
    bs.AddBits(7, 0);
    EXPECT_EQ(bs.GetLength(), 4);
    EXPECT_EQ(bs.GetAndRemoveBitsFILO(1), 1);
    EXPECT_EQ(bs.StringValue(), "010");
    EXPECT_EQ(bs.GetAndRemoveBits(2), 1);
    EXPECT_EQ(bs.StringValue(), "0");
    TBitString other;
    other.AddBits(0x2AB, 10);
    bs.Concatenate(other);
    EXPECT_EQ(bs.StringValue(), "01010101011");
    EXPECT_EQ(bs.GetAndRemoveBitsFILO(20), 0x2AB);
    EXPECT_EQ(bs.GetAndRemoveBitsFILO(3), 0);
    EXPECT_EQ(bs.GetAndRemoveBits(3), 0);
    bs.AddBits(1, 1);
    bs.Init();
    EXPECT_EQ(bs.GetLength(), 0);
    EXPECT_THROW(bs.AddBits(1, 32), std::out_of_range);
}

TEST(BitString, IntegerValueIsDecimal)
{
    EXPECT_EQ(TBitString::GetIntegerValue(QStringLiteral("101")), 101);
    EXPECT_THROW(TBitString::GetIntegerValue(QStringLiteral("1x")), platform::EConvertError);
    EXPECT_THROW(TBitString::GetIntegerValue(QStringLiteral("99999999999")), platform::EConvertError);
}

}  // namespace
}  // namespace barcode
