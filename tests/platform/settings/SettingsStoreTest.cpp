#include "platform/settings/SettingsStore.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

TEST(SettingsStore, ValuesRoundTripAndNumberedNamesComeInNumericOrder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Torvane.ini"));
    {
        SettingsStore store(path);
        for (int i = 12; i >= 1; --i)
            store.WriteString(QStringLiteral("Recent Files"), QString::number(i), QStringLiteral("/labels/%1 é.tvx7").arg(i));
        store.WriteInteger(QStringLiteral("Options"), QStringLiteral("Language"), -3);
        store.WriteDouble(QStringLiteral("Options"), QStringLiteral("AdjustPrinterX"), 2.5);
        store.WriteBool(QStringLiteral("Options"), QStringLiteral("ShowSplash"), false);
        store.Flush();
    }
    const SettingsStore store(path);
    QStringList expected;
    for (int i = 1; i <= 12; ++i)
        expected << QString::number(i);
    EXPECT_EQ(store.ValueNames(QStringLiteral("Recent Files")), expected);
    EXPECT_EQ(store.ReadString(QStringLiteral("Recent Files"), QStringLiteral("10")), QStringLiteral("/labels/10 é.tvx7"));
    EXPECT_EQ(store.ReadInteger(QStringLiteral("Options"), QStringLiteral("Language")), -3);
    EXPECT_EQ(store.ReadDouble(QStringLiteral("Options"), QStringLiteral("AdjustPrinterX")), 2.5);
    EXPECT_EQ(store.ReadBool(QStringLiteral("Options"), QStringLiteral("ShowSplash")), false);
    EXPECT_FALSE(store.ReadInteger(QStringLiteral("Options"), QStringLiteral("Missing")).has_value());
    EXPECT_TRUE(store.KeyExists(QStringLiteral("Recent Files")));
    EXPECT_FALSE(store.KeyExists(QStringLiteral("Other")));
}

TEST(SettingsStore, ValuesOfAnotherTypeReadAsAbsent)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hand.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Options]\nUnits=cm\nWindWidth=99999999999\nAdjustPrinterY=1,5\n");
    file.close();
    const SettingsStore store(path);
    EXPECT_FALSE(store.ReadInteger(QStringLiteral("Options"), QStringLiteral("Units")).has_value());
    EXPECT_FALSE(store.ReadInteger(QStringLiteral("Options"), QStringLiteral("WindWidth")).has_value());
    EXPECT_FALSE(store.ReadDouble(QStringLiteral("Options"), QStringLiteral("AdjustPrinterY")).has_value());
}

TEST(SettingsStore, AFolderThatCannotBeWrittenIsReported)
{
    SettingsStore store(QStringLiteral("/proc/torvane-settings/none.ini"));
    store.WriteInteger(QStringLiteral("Options"), QStringLiteral("Units"), 1);
    EXPECT_THROW(store.Flush(), ESettingsError);
}
