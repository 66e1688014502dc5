#include "SymbologyOracles.h"

#include "barcode/BarcodeFactory.h"
#include "barcode/BarcodeError.h"
#include "barcode/symbologies/Msi.h"

#include <gtest/gtest.h>

namespace barcode {
namespace {

using namespace barcode::testing;

TEST(Msi, EveryCheckModeMatchesZint)
{
    const struct {
        bool addChecksum;
        TMsiChecksum mode;
        const char* zintVersion;
    } modes[] = {
        {false, msiOneMod10, nullptr},
        {true, msiOneMod10, "--vers=1"},
        {true, msiTwoMod10, "--vers=2"},
        {true, msiMod11AndMod10, "--vers=4"},
    };
    // "6" and "17" have the modulo-11 check value 10, printed as two digits.
    const char* inputs[] = {"0", "6", "17", "1234567", "80523", "9999999999", "12345678901234567890123456789"};
    for (const auto& mode : modes) {
        for (const char* data : inputs) {
            TMsi encoder;
            encoder.AddChecksum = mode.addChecksum;
            encoder.MsiChecksum = mode.mode;
            const QStringList extra = mode.zintVersion ? QStringList{QString::fromLatin1(mode.zintVersion)} : QStringList{};
            EXPECT_TRUE(oracles::sameModules(LinearRows(Draw(encoder, QString::fromLatin1(data), 2)),
                                             oracles::zintDump(QStringLiteral("MSI_PLESSEY"), data, extra)))
                << data << " " << extra.join(u' ').toStdString();
        }
    }
}

TEST(Msi, ModuloTenOfTheWorkedExample)
{
    EXPECT_EQ(TMsi::GetChecksumMod10(QStringLiteral("1234567")), 4);
    TMsi encoder;
    encoder.AddChecksum = true;
    Draw(encoder, QStringLiteral("1234567"), 2);
    EXPECT_EQ(encoder.ChecksumCode, QStringLiteral("4"));
    EXPECT_EQ(encoder.HumanReadableText, QStringLiteral("12345674"));
}

TEST(Msi, ModuloTenOfLongInputsHasNoOverflow)
{
    // Forty nines: the odd-position digits form a number far beyond 64 bits.
    const QString nines(40, u'9');
    // 20 doubled nines give 20 * 9 = 180, 20 plain nines 180: sum 360.
    EXPECT_EQ(TMsi::GetChecksumMod10(nines), 0);
    EXPECT_EQ(TMsi::GetChecksumMod10(nines + u'1'), 8);
}

TEST(Msi, ModuloElevenIsTheComplementOfTheWeightedSum)
{
    // 1 * 2 = 2: the check value is 11 - 2 = 9.
    EXPECT_EQ(TMsi::GetChecksumMod11AndMod10(QStringLiteral("1")), 9);
    EXPECT_EQ(TMsi::GetChecksumMod11AndMod10(QStringLiteral("6")), 10);
    EXPECT_EQ(TMsi::GetChecksumMod11AndMod10(QStringLiteral("0")), 0);
    TMsi encoder;
    encoder.AddChecksum = true;
    encoder.MsiChecksum = msiMod11AndMod10;
    Draw(encoder, QStringLiteral("6"), 2);
    EXPECT_EQ(encoder.ChecksumCode, QStringLiteral("10") + QString::number(TMsi::GetChecksumMod10(QStringLiteral("610"))));
}

TEST(Msi, EmptyTextHasNoCheckDigit)
{
    EXPECT_THROW(TMsi::GetChecksumMod10(QString()), EBarcodeError);
    EXPECT_THROW(TMsi::GetChecksumMod11AndMod10(QString()), EBarcodeError);
}

TEST(Msi, FactoryPassesTheCheckMode)
{
    TBarcodeFactory factory;
    factory.SetBarcodeSymbology(bsMsi);
    factory.SetMsiChecksum(msiTwoMod10);
    factory.SetCode(QStringLiteral("1234567"));
    factory.Update();
    const QString second = QString::number(TMsi::GetChecksumMod10(QStringLiteral("12345674")));
    EXPECT_EQ(factory.DefaultHumanReadableText, QStringLiteral("12345674") + second);
}

}  // namespace
}  // namespace barcode
