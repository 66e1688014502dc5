#include "App/data/ConnectionString.h"
#include "App/data/DataError.h"

#include <gtest/gtest.h>

using namespace app;

TEST(ConnectionString, ReadsBracesAndKeepsPasswordsOutOfWhatIsStored)
{
    const ConnectionString odbc = ConnectionString::Parse(
        QStringLiteral("Driver=QODBC; Database={DSN=x;UID=anna;PWD=a}}b;} ;Password=top"));
    EXPECT_EQ(odbc.ValueOr(QStringLiteral("driver")), "QODBC");
    EXPECT_EQ(odbc.ValueOr(QStringLiteral("Database")), "DSN=x;UID=anna;PWD=a}b;");
    EXPECT_TRUE(odbc.HasPassword());
    const ConnectionString stored = odbc.WithoutPassword();
    EXPECT_EQ(stored.Text(), "Driver=QODBC;Database={DSN=x;UID=anna}");
    EXPECT_EQ(ConnectionString::Parse(stored.Text()).ValueOr(QStringLiteral("Database")), "DSN=x;UID=anna");
    EXPECT_EQ(ConnectionString::Parse(QStringLiteral("Database= padded ")).ValueOr(QStringLiteral("Database")), "padded");
    EXPECT_THROW(ConnectionString::Parse(QStringLiteral("Database={open")), EDataError);
    EXPECT_THROW(ConnectionString::Parse(QStringLiteral("just text")), EDataError);
}
