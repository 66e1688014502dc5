#include "barcode/symbologies/MaxiCode.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeText.h"
#include "barcode/BarcodeFactory.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace barcode {

namespace {

// Module pitch and size (inches): the column pitch is the module width; odd rows are offset by half
// a column; a module is taller than the row pitch so that neighbouring rows touch.
constexpr double OddRowOffset = 0.01732283465;
constexpr double ModuleHeight = 0.0401574803;

constexpr int GaloisPolynomial = 0x43;  // x^6 + x + 1
constexpr int PrimaryDataCount = 10;
constexpr int PrimaryCheckCount = 10;
constexpr int NumericShift = 31;
constexpr int Pad = 33;
constexpr int LatchA = 58;
constexpr int ShiftFromB = 59;
constexpr int LatchAB = 63;  // latch B in code set A, latch A in set B; latch B from sets C to E
constexpr int StructuredAppend = 33;
// ISO/IEC 16023 structured append: the sequence's count and position fit three bits each.
constexpr int MaxSymbolCount = 8;

// Where each codeword bit lies in the symbol (ISO/IEC 16023): bit numbers from 1 (bit 1 is the most
// significant bit of codeword 0), -1 for the dark orientation modules, 0 for light positions (the
// bull's-eye area and the missing last module of odd rows).
constexpr std::array<std::array<short, TMaxiCode::Columns>, TMaxiCode::Rows> ModuleMap{{
    {122, 121, 128, 127, 134, 133, 140, 139, 146, 145, 152, 151, 158, 157, 164, 163, 170, 169, 176, 175, 182, 181, 188, 187, 194, 193, 200, 199,  -1,  -1},
    {124, 123, 130, 129, 136, 135, 142, 141, 148, 147, 154, 153, 160, 159, 166, 165, 172, 171, 178, 177, 184, 183, 190, 189, 196, 195, 202, 201, 817,   0},
    {126, 125, 132, 131, 138, 137, 144, 143, 150, 149, 156, 155, 162, 161, 168, 167, 174, 173, 180, 179, 186, 185, 192, 191, 198, 197, 204, 203, 819, 818},
    {284, 283, 278, 277, 272, 271, 266, 265, 260, 259, 254, 253, 248, 247, 242, 241, 236, 235, 230, 229, 224, 223, 218, 217, 212, 211, 206, 205, 820,   0},
    {286, 285, 280, 279, 274, 273, 268, 267, 262, 261, 256, 255, 250, 249, 244, 243, 238, 237, 232, 231, 226, 225, 220, 219, 214, 213, 208, 207, 822, 821},
    {288, 287, 282, 281, 276, 275, 270, 269, 264, 263, 258, 257, 252, 251, 246, 245, 240, 239, 234, 233, 228, 227, 222, 221, 216, 215, 210, 209, 823,   0},
    {290, 289, 296, 295, 302, 301, 308, 307, 314, 313, 320, 319, 326, 325, 332, 331, 338, 337, 344, 343, 350, 349, 356, 355, 362, 361, 368, 367, 825, 824},
    {292, 291, 298, 297, 304, 303, 310, 309, 316, 315, 322, 321, 328, 327, 334, 333, 340, 339, 346, 345, 352, 351, 358, 357, 364, 363, 370, 369, 826,   0},
    {294, 293, 300, 299, 306, 305, 312, 311, 318, 317, 324, 323, 330, 329, 336, 335, 342, 341, 348, 347, 354, 353, 360, 359, 366, 365, 372, 371, 828, 827},
    {410, 409, 404, 403, 398, 397, 392, 391,  80,  79,  -1,  -1,  14,  13,  38,  37,   3,   0,  45,  44, 110, 109, 386, 385, 380, 379, 374, 373, 829,   0},
    {412, 411, 406, 405, 400, 399, 394, 393,  82,  81,  41,  -1,  16,  15,  40,  39,   4,   0,   0,  46, 112, 111, 388, 387, 382, 381, 376, 375, 831, 830},
    {414, 413, 408, 407, 402, 401, 396, 395,  84,  83,  42,   0,   0,   0,   0,   0,   6,   5,  48,  47, 114, 113, 390, 389, 384, 383, 378, 377, 832,   0},
    {416, 415, 422, 421, 428, 427, 104, 103,  56,  55,  17,   0,   0,   0,   0,   0,   0,   0,  21,  20,  86,  85, 434, 433, 440, 439, 446, 445, 834, 833},
    {418, 417, 424, 423, 430, 429, 106, 105,  58,  57,   0,   0,   0,   0,   0,   0,   0,   0,  23,  22,  88,  87, 436, 435, 442, 441, 448, 447, 835,   0},
    {420, 419, 426, 425, 432, 431, 108, 107,  60,  59,   0,   0,   0,   0,   0,   0,   0,   0,   0,  24,  90,  89, 438, 437, 444, 443, 450, 449, 837, 836},
    {482, 481, 476, 475, 470, 469,  49,  -1,  31,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   1,  54,  53, 464, 463, 458, 457, 452, 451, 838,   0},
    {484, 483, 478, 477, 472, 471,  50,   0,  -1,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,  -1,   0, 466, 465, 460, 459, 454, 453, 840, 839},
    {486, 485, 480, 479, 474, 473,  52,  51,  32,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   2,  -1,  43, 468, 467, 462, 461, 456, 455, 841,   0},
    {488, 487, 494, 493, 500, 499,  98,  97,  62,  61,   0,   0,   0,   0,   0,   0,   0,   0,   0,  27,  92,  91, 506, 505, 512, 511, 518, 517, 843, 842},
    {490, 489, 496, 495, 502, 501, 100,  99,  64,  63,   0,   0,   0,   0,   0,   0,   0,   0,  29,  28,  94,  93, 508, 507, 514, 513, 520, 519, 844,   0},
    {492, 491, 498, 497, 504, 503, 102, 101,  66,  65,  18,   0,   0,   0,   0,   0,   0,   0,  19,  30,  96,  95, 510, 509, 516, 515, 522, 521, 846, 845},
    {560, 559, 554, 553, 548, 547, 542, 541,  74,  73,  33,   0,   0,   0,   0,   0,   0,  11,  68,  67, 116, 115, 536, 535, 530, 529, 524, 523, 847,   0},
    {562, 561, 556, 555, 550, 549, 544, 543,  76,  75,  -1,   0,   8,   7,  36,  35,  12,  -1,  70,  69, 118, 117, 538, 537, 532, 531, 526, 525, 849, 848},
    {564, 563, 558, 557, 552, 551, 546, 545,  78,  77,  -1,  34,  10,   9,  26,  25,   0,  -1,  72,  71, 120, 119, 540, 539, 534, 533, 528, 527, 850,   0},
    {566, 565, 572, 571, 578, 577, 584, 583, 590, 589, 596, 595, 602, 601, 608, 607, 614, 613, 620, 619, 626, 625, 632, 631, 638, 637, 644, 643, 852, 851},
    {568, 567, 574, 573, 580, 579, 586, 585, 592, 591, 598, 597, 604, 603, 610, 609, 616, 615, 622, 621, 628, 627, 634, 633, 640, 639, 646, 645, 853,   0},
    {570, 569, 576, 575, 582, 581, 588, 587, 594, 593, 600, 599, 606, 605, 612, 611, 618, 617, 624, 623, 630, 629, 636, 635, 642, 641, 648, 647, 855, 854},
    {728, 727, 722, 721, 716, 715, 710, 709, 704, 703, 698, 697, 692, 691, 686, 685, 680, 679, 674, 673, 668, 667, 662, 661, 656, 655, 650, 649, 856,   0},
    {730, 729, 724, 723, 718, 717, 712, 711, 706, 705, 700, 699, 694, 693, 688, 687, 682, 681, 676, 675, 670, 669, 664, 663, 658, 657, 652, 651, 858, 857},
    {732, 731, 726, 725, 720, 719, 714, 713, 708, 707, 702, 701, 696, 695, 690, 689, 684, 683, 678, 677, 672, 671, 666, 665, 660, 659, 654, 653, 859,   0},
    {734, 733, 740, 739, 746, 745, 752, 751, 758, 757, 764, 763, 770, 769, 776, 775, 782, 781, 788, 787, 794, 793, 800, 799, 806, 805, 812, 811, 861, 860},
    {736, 735, 742, 741, 748, 747, 754, 753, 760, 759, 766, 765, 772, 771, 778, 777, 784, 783, 790, 789, 796, 795, 802, 801, 808, 807, 814, 813, 862,   0},
    {738, 737, 744, 743, 750, 749, 756, 755, 762, 761, 768, 767, 774, 773, 780, 779, 786, 785, 792, 791, 798, 797, 804, 803, 810, 809, 816, 815, 864, 863},
}};

// The characters of code sets A to E beyond their letter ranges: value, character code.
struct TSetEntry {
    int Set;
    int Value;
    int Code;
};

constexpr TSetEntry SetTable[] = {
    {1, 28, 28}, {1, 29, 29}, {1, 30, 30}, {1, 32, 32},
    {2, 28, 28}, {2, 29, 29}, {2, 30, 30}, {2, 32, 123}, {2, 34, 125}, {2, 35, 126}, {2, 36, 127}, {2, 37, 59},
    {2, 38, 60}, {2, 39, 61}, {2, 40, 62}, {2, 41, 63}, {2, 42, 91}, {2, 43, 92}, {2, 44, 93}, {2, 45, 94},
    {2, 46, 95}, {2, 47, 32}, {2, 48, 44}, {2, 49, 46}, {2, 50, 47}, {2, 51, 58}, {2, 52, 64}, {2, 53, 33},
    {2, 54, 124},
    {3, 28, 28}, {3, 29, 29}, {3, 30, 30}, {3, 32, 219}, {3, 33, 220}, {3, 34, 221}, {3, 35, 222}, {3, 36, 223},
    {3, 37, 170}, {3, 38, 172}, {3, 39, 177}, {3, 40, 178}, {3, 41, 179}, {3, 42, 181}, {3, 43, 185}, {3, 44, 186},
    {3, 45, 188}, {3, 46, 189}, {3, 47, 190}, {3, 48, 128}, {3, 49, 129}, {3, 50, 130}, {3, 51, 131}, {3, 52, 132},
    {3, 53, 133}, {3, 54, 134}, {3, 55, 135}, {3, 56, 136}, {3, 57, 137}, {3, 59, 32},
    {4, 28, 28}, {4, 29, 29}, {4, 30, 30}, {4, 32, 251}, {4, 33, 252}, {4, 34, 253}, {4, 35, 254}, {4, 36, 255},
    {4, 37, 161}, {4, 38, 168}, {4, 39, 171}, {4, 40, 175}, {4, 41, 176}, {4, 42, 180}, {4, 43, 183}, {4, 44, 184},
    {4, 45, 187}, {4, 46, 191}, {4, 47, 138}, {4, 48, 139}, {4, 49, 140}, {4, 50, 141}, {4, 51, 142}, {4, 52, 143},
    {4, 53, 144}, {4, 54, 145}, {4, 55, 146}, {4, 56, 147}, {4, 57, 148}, {4, 59, 32},
    {5, 30, 27}, {5, 32, 28}, {5, 33, 29}, {5, 34, 30}, {5, 35, 31}, {5, 36, 159}, {5, 37, 160}, {5, 38, 162},
    {5, 39, 163}, {5, 40, 164}, {5, 41, 165}, {5, 42, 166}, {5, 43, 167}, {5, 44, 169}, {5, 45, 173}, {5, 46, 174},
    {5, 47, 182}, {5, 48, 149}, {5, 49, 150}, {5, 50, 151}, {5, 51, 152}, {5, 52, 153}, {5, 53, 154}, {5, 54, 155},
    {5, 55, 156}, {5, 56, 157}, {5, 57, 158}, {5, 59, 32},
};

// The value of every character of the Latin-1 range in each code set, -1 where the set lacks it:
// the encoder asks for many characters in several sets. The ranges come first and win over the
// table, as a lookup that tries them first would.
using TSetValues = std::array<std::array<std::int8_t, 256>, 5>;

constexpr TSetValues SetValues = [] {
    TSetValues values{};
    for (auto& set : values)
        set.fill(-1);
    const auto put = [&values](int set, int code, int value) {
        std::int8_t& slot = values[static_cast<std::size_t>(set - 1)][static_cast<std::size_t>(code)];
        if (slot < 0)
            slot = static_cast<std::int8_t>(value);
    };
    for (int code = 'A'; code <= 'Z'; ++code)
        put(1, code, code - 'A' + 1);
    for (int code = 34; code <= 58; ++code)
        put(1, code, code);
    for (int code = 96; code <= 122; ++code)
        put(2, code, code - 96);
    for (int code = 192; code <= 218; ++code)
        put(3, code, code - 192);
    for (int code = 224; code <= 250; ++code)
        put(4, code, code - 224);
    for (int code = 0; code <= 26; ++code)
        put(5, code, code);
    for (const TSetEntry& entry : SetTable)
        put(entry.Set, entry.Code, entry.Value);
    return values;
}();

// The value of a character in code set 1 to 5, -1 when the set lacks it.
inline int SetValue(QChar c, int set)
{
    const char16_t code = c.unicode();
    return code > 255 ? -1 : SetValues[static_cast<std::size_t>(set - 1)][code];
}

[[noreturn]] void refuse(BarcodeFailure failure, QStringList values = {})
{
    throw EBarcodeError(failure, std::move(values));
}

[[noreturn]] void tooLong()
{
    refuse(BarcodeFailure::DataTooLong, {QStringLiteral("MaxiCode")});
}

bool AllDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(), IsAsciiDigit);
}

// Shift (single character) and, twice in a row, latch into code set C, D or E.
int ShiftInto(int set)
{
    return 57 + set;
}

// The most codewords one step of the encoder writes: a nine-digit run.
constexpr int MostPerStep = 6;

// Writes the codewords of a text into a buffer that holds limit + MostPerStep of them; a text that
// needs more than limit does not fit the symbol and is refused as soon as that shows.
class TDataEncoder {
public:
    TDataEncoder(const QString& data, std::uint8_t* out, int limit) : FData(data), FOut(out), FLimit(limit) {}

    // The number of codewords written.
    int Encode()
    {
        while (FPos < FData.size()) {
            Step();
            if (FCount > FLimit)
                tooLong();
        }
        return FCount;
    }

private:
    void Step()
    {
        if (NineDigits())
            return;
        const QChar c = FData[FPos];
        if ((FSet == 2 && FromB(c)) || (FSet == 1 && FromA(c)))
            return;
        if (FSet <= 2 ? ToExtendedSet(c) : FromExtendedSet(c))
            return;
        refuse(BarcodeFailure::InvalidCharacter);
    }
    bool AllIn(int count, int set) const
    {
        if (FPos + count > FData.size())
            return false;
        for (int k = 0; k < count; ++k)
            if (SetValue(FData[FPos + k], set) < 0)
                return false;
        return true;
    }

    void Push(int value) { FOut[FCount++] = static_cast<std::uint8_t>(value); }

    void Put(int set, int count = 1)
    {
        for (int k = 0; k < count; ++k)
            Push(SetValue(FData[FPos++], set));
    }

    bool NineDigits()
    {
        // Read in place: this is asked at every character, and copies of the text cost more than the rest.
        if (FPos + 9 > FData.size())
            return false;
        long long value = 0;
        for (qsizetype k = FPos; k < FPos + 9; ++k) {
            if (!IsAsciiDigit(FData[k]))
                return false;
            value = value * 10 + (FData[k].unicode() - '0');
        }
        Push(NumericShift);
        for (int shift = 24; shift >= 0; shift -= 6)
            Push(static_cast<int>(value >> shift & 63));
        FPos += 9;
        return true;
    }

    bool FromB(QChar c)
    {
        if (SetValue(c, 2) >= 0) {
            Put(2);
        } else if (AllIn(4, 1)) {
            Push(LatchAB);
            Put(1);
            FSet = 1;
        } else if (AllIn(3, 1)) {
            Push(57);
            Put(1, 3);
        } else if (AllIn(2, 1)) {
            Push(56);
            Put(1, 2);
        } else if (SetValue(c, 1) >= 0) {
            Push(ShiftFromB);
            Put(1);
        } else {
            return false;
        }
        return true;
    }

    bool FromA(QChar c)
    {
        if (SetValue(c, 1) >= 0) {
            Put(1);
        } else if (AllIn(2, 2)) {
            Push(LatchAB);
            Put(2);
            FSet = 2;
        } else if (SetValue(c, 2) >= 0) {
            Push(ShiftFromB);
            Put(2);
        } else {
            return false;
        }
        return true;
    }

    bool ToExtendedSet(QChar)
    {
        for (int set = 3; set <= 5; ++set) {
            if (AllIn(4, set)) {
                Push(ShiftInto(set));
                Push(ShiftInto(set));
                Put(set);
                FSet = set;
                return true;
            }
        }
        for (int set = 3; set <= 5; ++set) {
            if (AllIn(1, set)) {
                Push(ShiftInto(set));
                Put(set);
                return true;
            }
        }
        return false;
    }

    bool FromExtendedSet(QChar c)
    {
        if (SetValue(c, 1) >= 0) {
            Push(LatchA);
            Put(1);
            FSet = 1;
            return true;
        }
        if (SetValue(c, 2) >= 0) {
            Push(LatchAB);
            Put(2);
            FSet = 2;
            return true;
        }
        for (int set = 3; set <= 5; ++set) {
            if (AllIn(2, set)) {
                if (FSet != set) {
                    Push(ShiftInto(set));
                    Push(ShiftInto(set));
                }
                Put(set);
                FSet = set;
                return true;
            }
        }
        for (int set = 3; set <= 5; ++set) {
            if (AllIn(1, set)) {
                if (FSet != set)
                    Push(ShiftInto(set));
                Put(set);
                return true;
            }
        }
        return false;
    }

    const QString& FData;
    std::uint8_t* FOut;
    int FLimit;
    int FCount = 0;
    qsizetype FPos = 0;
    int FSet = 1;
};

// GF(64) of the polynomial x^6 + x + 1 (ISO/IEC 16023), worked out when compiling.
class TGf64 {
public:
    constexpr TGf64()
    {
        int p = 1;
        for (int j = 0; j < 63; ++j) {
            FAntilog[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(p);
            FLog[static_cast<std::size_t>(p)] = static_cast<std::uint8_t>(j);
            p <<= 1;
            if (p & 64)
                p ^= GaloisPolynomial;
        }
    }
    constexpr std::uint8_t Antilog(int exponent) const { return FAntilog[static_cast<std::size_t>(exponent % 63)]; }
    constexpr std::uint8_t Times(std::uint8_t a, std::uint8_t b) const
    {
        return a == 0 || b == 0 ? 0 : Antilog(FLog[a] + FLog[b]);
    }

private:
    std::array<std::uint8_t, 63> FAntilog{};
    std::array<std::uint8_t, 64> FLog{};
};

// Reed-Solomon check codewords over GF(64). MaxiCode's three check counts are fixed, so each
// divisor's products with every digit form a constant table made when compiling. The remainder of a
// division lives in machine words, eight codewords to a word with the next to come out lowest, so
// that one step of the division is a shift and a row of XORs in registers: dividing in memory made
// every step wait for the store of the step before.
template <std::size_t Checks>
class TCheckCodewords {
public:
    static constexpr std::size_t Words = (Checks + 7) / 8;
    using TRemainder = std::array<std::uint64_t, Words>;

    // One data codeword into the division of data * x^Checks by
    // g(x) = (x + a)(x + a^2) ... (x + a^Checks).
    static void Divide(TRemainder& remainder, std::uint8_t codeword)
    {
        const TRemainder& row = Rows[(codeword ^ remainder[0]) & 63];
        for (std::size_t w = 0; w + 1 < Words; ++w)
            remainder[w] = (remainder[w] >> 8 | remainder[w + 1] << 56) ^ row[w];
        remainder[Words - 1] = (remainder[Words - 1] >> 8) ^ row[Words - 1];
    }

    // The check codewords in transmission order, each stride places after the one before.
    static void Write(const TRemainder& remainder, std::uint8_t* out, std::size_t stride)
    {
        for (std::size_t t = 0; t < Checks; ++t)
            out[t * stride] = static_cast<std::uint8_t>(remainder[t / 8] >> (8 * (t % 8)));
    }

private:
    // Row d: d times the divisor's coefficients below its leading one, highest degree first.
    static constexpr std::array<TRemainder, 64> Rows = [] {
        constexpr TGf64 field;
        std::array<std::uint8_t, Checks + 1> g{};
        g[0] = 1;
        for (std::size_t i = 1; i <= Checks; ++i) {
            const std::uint8_t root = field.Antilog(static_cast<int>(i));
            g[i] = 1;
            for (std::size_t k = i - 1; k >= 1; --k)
                g[k] = static_cast<std::uint8_t>(field.Times(g[k], root) ^ g[k - 1]);
            g[0] = field.Times(g[0], root);
        }
        std::array<TRemainder, 64> rows{};
        for (std::size_t digit = 0; digit < rows.size(); ++digit) {
            for (std::size_t j = 0; j < Checks; ++j) {
                const std::uint64_t product = field.Times(static_cast<std::uint8_t>(digit), g[Checks - 1 - j]);
                rows[digit][j / 8] |= product << (8 * (j % 8));
            }
        }
        return rows;
    }();
};

// The check codewords of the secondary message's two blocks, the even and the odd data codewords,
// written alternately after the data; both divisions run side by side.
template <std::size_t Checks>
void WriteSecondaryChecks(const std::uint8_t* data, std::size_t count, std::uint8_t* out)
{
    using TCode = TCheckCodewords<Checks>;
    typename TCode::TRemainder even{};
    typename TCode::TRemainder odd{};
    for (std::size_t i = 0; i < count; i += 2) {
        TCode::Divide(even, data[i]);
        TCode::Divide(odd, data[i + 1]);
    }
    TCode::Write(even, out, 2);
    TCode::Write(odd, out + 1, 2);
}

// Writes one rectangle as three whole-word stores of its bytes: the point, the size, and the colour
// together with the padding after it. A member-wise write stores the colour as a single byte, and
// with nearly a thousand rectangles a symbol the fourth store per rectangle shows.
class TBarWriter {
public:
    TBarWriter(double width, double height) : FSize{width, height} {}

    void Write(TBar* bar, double x, double y, bool isBlack) const
    {
        const TPair point{x, y};
        // The colour's byte comes first in memory, followed by zeros for the padding.
        const std::uint64_t tail = std::bit_cast<unsigned char>(isBlack);
        auto* const bytes = reinterpret_cast<unsigned char*>(bar);
        std::memcpy(bytes + offsetof(TBar, FOffsetX), &point, sizeof point);
        std::memcpy(bytes + offsetof(TBar, FBarWidth), &FSize, sizeof FSize);
        std::memcpy(bytes + offsetof(TBar, FIsBlackBar), &tail, sizeof tail);
    }

private:
    using TPair = double __attribute__((vector_size(2 * sizeof(double))));
    static constexpr std::size_t TailBytes = sizeof(TBar) - offsetof(TBar, FIsBlackBar);
    static_assert(std::is_standard_layout_v<TBar> && std::is_trivially_copyable_v<TBar> &&
                      offsetof(TBar, FOffsetY) == offsetof(TBar, FOffsetX) + sizeof(double) &&
                      offsetof(TBar, FBarHeight) == offsetof(TBar, FBarWidth) + sizeof(double) &&
                      offsetof(TBar, FIsBlackBar) == offsetof(TBar, FBarHeight) + sizeof(double) &&
                      TailBytes == sizeof(std::uint64_t) && std::endian::native == std::endian::little,
                  "the writer stores a rectangle's point, size and colour as whole words");

    TPair FSize;
};

// The carrier fields of a "[)>" RS "01" GS header: postal code, country code and class of service
// follow the nine header characters, each ended by GS; they leave the data, the header stays.
void ExtractCarrierFields(QString& data, QString& zip, QString& country, QString& service)
{
    static const QString header = QStringLiteral("[)>\x1e" "01\x1d");
    if (!data.startsWith(header))
        return;
    qsizetype pos = 9;
    QString* fields[3] = {&zip, &country, &service};
    for (QString* field : fields) {
        const qsizetype end = data.indexOf(QChar(0x1D), pos);
        if (end < 0) {
            data = data.left(9);
            return;
        }
        *field = data.mid(pos, end - pos);
        pos = end + 1;
    }
    data = data.left(9) + data.mid(pos);
}

}  // namespace

TMaxiCode::TMaxiCode()
{
    BarWidth = 0.0346456693;
    BarHeight = 0.031496062975;
}

void TMaxiCode::SetRatio(double value)
{
    if (value >= 0.6999 && value <= 3)
        FSizeRatio = value;
}

void TMaxiCode::SetSymbolCount(int value)
{
    if (value < 1 || value > MaxSymbolCount)
        return;
    FSymbolCount = value;
    if (FSymbolIndex > FSymbolCount)
        FSymbolIndex = 1;
}

void TMaxiCode::SetSymbolIndex(int value)
{
    if (value >= 1 && value <= FSymbolCount)
        FSymbolIndex = value;
}

QString TMaxiCode::GetValidCode(const QString& code) const
{
    return code;
}

int TMaxiCode::GetSetValue(QChar c, int set)
{
    return set < 1 || set > 5 ? -1 : SetValue(c, set);
}

// "~dNNN" is the character with decimal code NNN; a code MaxiCode cannot carry makes the text invalid.
QString TMaxiCode::DataText() const
{
    const QString& text = Code();
    if (!HandleTilde)
        return text;
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool escape = text[i] == u'~' && i + 4 < text.size() && (text[i + 1] == u'd' || text[i + 1] == u'D') &&
                            AllDigits(text.mid(i + 2, 3));
        if (!escape) {
            result += text[i];
            continue;
        }
        const int code = text.mid(i + 2, 3).toInt();
        if (code > 255)
            refuse(BarcodeFailure::InvalidCharacter);
        result += QChar(code);
        i += 4;
    }
    return result;
}

// Modes 2 and 3: the primary message carries the postal code (mode 2: up to nine digits; mode 3: up
// to six characters of code set A), the country code and the class of service (three digits each).
// Their 60 bits, the class of service first, fill the ten codewords from the last to the first.
void TMaxiCode::PrimaryCodewords(QString& data, std::uint8_t* codewords) const
{
    QString zip = ZipCode;
    QString country = CountryCode;
    QString service = ServiceClass;
    if (zip.isEmpty()) {
        country.clear();
        service.clear();
        ExtractCarrierFields(data, zip, country, service);
    }
    if (zip.isEmpty())
        refuse(BarcodeFailure::MaxiCodeZipCode);
    if (country.isEmpty() || country.size() > 3 || !AllDigits(country))
        refuse(BarcodeFailure::MaxiCodeCountryCode);
    if (service.isEmpty() || service.size() > 3 || !AllDigits(service))
        refuse(BarcodeFailure::MaxiCodeServiceClass);

    std::uint64_t bits = 0;
    const auto append = [&bits](std::uint64_t value, int count) {
        bits = bits << count | (value & ((std::uint64_t{1} << count) - 1));
    };
    append(static_cast<std::uint64_t>(service.toInt()), 10);
    append(static_cast<std::uint64_t>(country.toInt()), 10);
    if (Mode == 2 && AllDigits(zip)) {
        if (zip.size() > 9)
            refuse(BarcodeFailure::MaxiCodeZipCode);
        append(static_cast<std::uint64_t>(zip.size()), 6);
        append(static_cast<std::uint64_t>(zip.toLongLong()), 30);
        append(2, 4);
    } else {
        if (zip.size() > 6)
            refuse(BarcodeFailure::MaxiCodeZipCode);
        for (qsizetype i = 0; i < 6; ++i) {
            const int value = SetValue(i < zip.size() ? zip[i] : QChar(u' '), 1);
            if (value < 0)
                refuse(BarcodeFailure::MaxiCodeZipCode);
            append(static_cast<std::uint64_t>(value), 6);
        }
        append(3, 4);
    }
    for (int i = 0; i < PrimaryDataCount; ++i)
        codewords[PrimaryDataCount - 1 - i] = static_cast<std::uint8_t>(bits >> (54 - 6 * i) & 63);
}

QList<int> TMaxiCode::Message() const
{
    const TMessage message = Codewords();
    return QList<int>(message.begin(), message.end());
}

// The primary message (ten data and ten check codewords) and the secondary one, whose data
// codewords alternate between two blocks that each get their own check codewords; the two blocks
// then alternate codeword by codeword.
TMaxiCode::TMessage TMaxiCode::Codewords() const
{
    if (Mode < 2 || Mode > 6)
        refuse(BarcodeFailure::InvalidCode);
    QString text = DataText();
    const bool carrier = Mode == 2 || Mode == 3;
    TMessage message{};
    if (carrier)
        PrimaryCodewords(text, message.data());
    else
        message[0] = static_cast<std::uint8_t>(Mode);

    // Without a carrier the primary message takes the first nine data codewords.
    constexpr std::size_t MostData = 84 + PrimaryDataCount - 1;
    const std::size_t secondaryData = Mode == 5 ? 68 : 84;
    const std::size_t capacity = secondaryData + (carrier ? 0 : PrimaryDataCount - 1);
    std::array<std::uint8_t, MostData + MostPerStep> data{};
    std::size_t count = 0;
    if (FSymbolCount > 1) {
        data[count++] = StructuredAppend;
        data[count++] = static_cast<std::uint8_t>((FSymbolIndex - 1) * 8 + (FSymbolCount - 1));
    }
    count += static_cast<std::size_t>(
        TDataEncoder(text, data.data() + count, static_cast<int>(capacity - count)).Encode());
    if (count < capacity)
        data[count++] = LatchAB;
    std::fill(data.begin() + static_cast<std::ptrdiff_t>(count), data.begin() + static_cast<std::ptrdiff_t>(capacity), Pad);
    const std::size_t secondaryStart = carrier ? 0 : PrimaryDataCount - 1;
    std::copy_n(data.begin(), secondaryStart, message.begin() + 1);

    using TPrimaryCode = TCheckCodewords<PrimaryCheckCount>;
    TPrimaryCode::TRemainder primary{};
    for (std::size_t i = 0; i < PrimaryDataCount; ++i)
        TPrimaryCode::Divide(primary, message[i]);
    TPrimaryCode::Write(primary, message.data() + PrimaryDataCount, 1);

    // The blocks alternating codeword by codeword give the data back in its order.
    std::uint8_t* const secondary = message.data() + PrimaryDataCount + PrimaryCheckCount;
    std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(secondaryStart), secondaryData, secondary);
    if (Mode == 5)
        WriteSecondaryChecks<28>(secondary, secondaryData, secondary + secondaryData);
    else
        WriteSecondaryChecks<20>(secondary, secondaryData, secondary + secondaryData);
    return message;
}

void TMaxiCode::Encode()
{
    const TMessage message = Codewords();
    // Where each position takes its colour from: 0 light, 1 dark, 2 + k the message's bit k (bit 0
    // the most significant bit of codeword 0). Worked out once from the module map.
    static constexpr std::array<std::array<std::uint16_t, Columns>, Rows> Sources = [] {
        std::array<std::array<std::uint16_t, Columns>, Rows> sources{};
        for (std::size_t r = 0; r < sources.size(); ++r) {
            for (std::size_t c = 0; c < sources[r].size(); ++c) {
                const int bit = ModuleMap[r][c];
                sources[r][c] = static_cast<std::uint16_t>(bit < 0 ? 1 : bit == 0 ? 0 : bit + 1);
            }
        }
        return sources;
    }();
    // The six colours of every codeword value, most significant bit first, padded to eight so that
    // each is one copy; the colours array has the room for the padding after its last codeword.
    static constexpr std::array<std::array<std::uint8_t, 8>, 64> CodewordColours = [] {
        std::array<std::array<std::uint8_t, 8>, 64> table{};
        for (std::size_t value = 0; value < table.size(); ++value)
            for (std::size_t bit = 0; bit < 6; ++bit)
                table[value][bit] = static_cast<std::uint8_t>(value >> (5 - bit) & 1);
        return table;
    }();
    std::array<std::uint8_t, 2 + 6 * CodewordCount + 2> colours{0, 1};
    for (std::size_t i = 0; i < message.size(); ++i)
        std::memcpy(colours.data() + 2 + 6 * i, CodewordColours[message[i] & 63].data(), 8);
    std::array<std::array<double, Columns>, 2> lefts{};
    for (int c = 0; c < Columns; ++c) {
        lefts[0][static_cast<std::size_t>(c)] = c * BarWidth + 0.0;
        lefts[1][static_cast<std::size_t>(c)] = c * BarWidth + OddRowOffset;
    }
    // Every position gets its rectangle, light ones included, written straight into the list; the
    // pitch is read once, as the writes could otherwise change it for all the compiler knows.
    const TBarWriter writer(BarWidth, ModuleHeight);
    const double pitch = BarHeight;
    TBar* bar = AppendBars(Rows * Columns);
    for (int r = 0; r < Rows; ++r) {
        const std::array<double, Columns>& left = lefts[static_cast<std::size_t>(r % 2)];
        const std::array<std::uint16_t, Columns>& row = Sources[static_cast<std::size_t>(r)];
        const double top = r * pitch;
        for (std::size_t c = 0; c < Columns; ++c, ++bar)
            writer.Write(bar, left[c], top, colours[row[c]] != 0);
    }
}

TEncoderPtr CreateMaxiCode(const TEncoderSettings& settings)
{
    const TBarcodeFactory& factory = settings.Factory;
    auto encoder = NewEncoder<TMaxiCode>();
    encoder->SetCode(settings.Code);
    encoder->HandleTilde = factory.MaxiCodeProcessTilde();
    encoder->Mode = static_cast<int>(factory.MaxiCodeMode()) + 2;
    encoder->SetSymbolCount(factory.MaxiCodeSymbolCount());
    encoder->SetSymbolIndex(factory.MaxiCodeSymbolIndex());
    encoder->CountryCode = factory.MaxiCodeCountryCode();
    encoder->ServiceClass = factory.MaxiCodeServiceClass();
    encoder->ZipCode = factory.MaxiCodeZipCode();
    return encoder;
}

}  // namespace barcode
