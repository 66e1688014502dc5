#include "barcode/symbologies/Telepen.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"
#include "barcode/BarcodeText.h"

#include <array>
#include <string_view>
#include <utility>

namespace barcode {

namespace {

// The Telepen character patterns by ASCII code.
constexpr std::array<std::uint16_t, 128> kPatterns{
    0xEEEE, 0xBBBA, 0xE3BA, 0xAEEE, 0xEBBA, 0xB8EE, 0x88EE, 0xABBA, 0xEE3A, 0xBAEE, 0xE2EE, 0xAE3A, 0xEAEE, 0xA23A, 0x8A3A, 0xAAEE,
    0xEEBA, 0xBB8E, 0xE38E, 0xAEBA, 0xEB8E, 0xB8BA, 0x88BA, 0xAB8E, 0xE88E, 0xBABA, 0xE2BA, 0xA88E, 0xEABA, 0xA28E, 0x8A8E, 0xAABA,
    0xEEE2, 0xBBAE, 0xE3AE, 0xAEE2, 0xEBAE, 0xB8E2, 0x88E2, 0xABAE, 0xEE2E, 0xBAE2, 0xE2E2, 0xAE2E, 0xEAE2, 0xA22E, 0x8A2E, 0xAAE2,
    0xEEAE, 0xBA22, 0xE222, 0xAEAE, 0xEA22, 0xB8AE, 0x88AE, 0xAA22, 0xE8A2, 0xBAAE, 0xE2AE, 0xA8A2, 0xEAAE, 0xA2A2, 0x8AA2, 0xAAAE,
    0xEEEA, 0xBBB8, 0xE3B8, 0xAEEA, 0xEBB8, 0xB8EA, 0x88EA, 0xABB8, 0xEE38, 0xBAEA, 0xE2EA, 0xAE38, 0xEAEA, 0xA238, 0x8A38, 0xAAEA,
    0xEEB8, 0xBB8A, 0xE38A, 0xAEB8, 0xEB8A, 0xB8B8, 0x88B8, 0xAB8A, 0xE88A, 0xBAB8, 0xE2B8, 0xA88A, 0xEAB8, 0xA28A, 0x8A8A, 0xAAB8,
    0xEE88, 0xBBAA, 0xE3AA, 0xAE88, 0xEBAA, 0xB888, 0x8888, 0xABAA, 0xEE2A, 0xBA88, 0xE288, 0xAE2A, 0xEA88, 0xA22A, 0x8A2A, 0xAA88,
    0xEEAA, 0xBA28, 0xE228, 0xAEAA, 0xEA28, 0xB8AA, 0x88AA, 0xAA28, 0xE8A8, 0xBAAA, 0xE2AA, 0xA8A8, 0xEAAA, 0xA2A8, 0x8AA8, 0xAAAA,
};

constexpr int kModules = 16;

// The widths of the runs of equal modules of each character, in modules. Every pattern starts with a
// bar and ends with a space, so the runs of consecutive characters keep alternating.
struct TRuns {
    std::array<char, kModules> Widths{};
    std::size_t Count = 0;
};

constexpr std::array<TRuns, 128> kRuns = [] {
    std::array<TRuns, 128> table{};
    for (std::size_t code = 0; code < table.size(); ++code) {
        const int pattern = kPatterns[code];
        int bit = kModules - 1;
        while (bit >= 0) {
            const int black = pattern >> bit & 1;
            int run = 0;
            for (; bit >= 0 && (pattern >> bit & 1) == black; --bit)
                ++run;
            table[code].Widths[table[code].Count++] = static_cast<char>('0' + run);
        }
    }
    return table;
}();

}  // namespace

TTelepen::TTelepen()
    : FTelepenAsciiRegex(QStringLiteral("^[\\x01-\\x7f]*$")), FTelepenNumericRegex(QStringLiteral("^\\d+$"))
{
}

std::uint16_t TTelepen::Pattern(int code)
{
    return kPatterns.at(static_cast<std::size_t>(code));
}

QString TTelepen::GetValidCode(const QString& code) const
{
    static const TAsciiSet digits(u"0123456789");
    return FilterCharsetKeepingNonAscii(code, TelepenEncoding == teleNumeric ? digits : WholeAscii());
}

bool TTelepen::IsCodeValid(const QString& code) const
{
    return IsRegexMatch(code, TelepenEncoding == teleNumeric ? FTelepenNumericRegex : FTelepenAsciiRegex);
}

void TTelepen::Encode()
{
    FRealEncodingCode = Code();
    if (TelepenEncoding == teleNumeric) {
        if (FRealEncodingCode.size() % 2 != 0)
            FRealEncodingCode.prepend(u'0');
        for (QChar c : std::as_const(FRealEncodingCode))
            if (c < u'0' || c > u'9')
                throw EBarcodeError(BarcodeFailure::InvalidCode);
    } else {
        for (QChar c : std::as_const(FRealEncodingCode))
            if (c.unicode() > 127)
                throw EBarcodeError(BarcodeFailure::InvalidCode);
    }

    // Drawn while the text is read (start, data, check, stop), the check sum taken on the way.
    const QString& text = FRealEncodingCode;
    AddElements(kModules / 2 * (text.size() + 3), [&](const auto& add) {
        const auto addCharacter = [&add](int code) {
            const TRuns& runs = kRuns[static_cast<std::size_t>(code)];
            add(std::string_view(runs.Widths.data(), runs.Count));
        };
        int sum = 0;
        const auto addData = [&addCharacter, &sum](int code) {
            sum += code;
            addCharacter(code);
        };
        addCharacter(StartCode);
        if (TelepenEncoding == teleNumeric) {
            for (qsizetype i = 0; i + 1 < text.size(); i += 2)
                addData((text.at(i).unicode() - u'0') * 10 + (text.at(i + 1).unicode() - u'0') + 27);
        } else {
            for (QChar c : text)
                addData(c.unicode());
        }
        if (AddChecksum) {
            const int remainder = sum % 127;
            addCharacter(remainder == 0 ? 0 : 127 - remainder);
        }
        addCharacter(StopCode);
    });
    if (DisplayCode)
        HumanReadableText = Code();
}


TEncoderPtr CreateTelepen(const TEncoderSettings& settings)
{
    auto encoder = NewEncoder<TTelepen>();
    encoder->AddChecksum = settings.Factory.AddChecksum();
    encoder->TelepenEncoding = settings.Factory.TelepenEncoding();
    return WithSizesAndCode(std::move(encoder), settings);
}

}  // namespace barcode
