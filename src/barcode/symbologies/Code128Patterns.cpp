#include "barcode/symbologies/Code128Patterns.h"

#include "barcode/AbstractBarcode.h"

#include <array>
#include <string_view>

namespace barcode::Code128Patterns {

namespace {

// ISO/IEC 15417, table of symbol characters, in value order.
constexpr std::array<const char*, ValueCount> Table = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",  // 0
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",  // 10
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",  // 20
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",  // 30
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",  // 40
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",  // 50
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",  // 60
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",  // 70
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",  // 80
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",  // 90
    "114131", "311141", "411131", "211412", "211214", "211232",                                          // 100
};

// The stop character with its termination bar.
constexpr const char* Stop = "2331112";

}  // namespace

QString Widths(int value)
{
    if (value < 0 || value >= ValueCount)
        return {};
    return QString::fromLatin1(Table[static_cast<std::size_t>(value)]);
}

QString StopWidths()
{
    return QString::fromLatin1(Stop);
}

QString SymbolColours()
{
    return QStringLiteral("bwbwbw");
}

QString StopColours()
{
    return QStringLiteral("bwbwbwb");
}

void Draw(TAbstractBarcode& barcode, std::span<const int> values)
{
    // The symbol characters handed to the bar writer one after the other, bar first, three bars
    // each and four for the stop; a value without a pattern draws nothing.
    barcode.AddElements(static_cast<qsizetype>(values.size()) * 3 + 4, [values](const auto& add) {
        for (int value : values)
            if (value >= 0 && value < ValueCount)
                add(std::string_view(Table[static_cast<std::size_t>(value)], 6));
        add(std::string_view(Stop, 7));
    });
}

}  // namespace barcode::Code128Patterns
