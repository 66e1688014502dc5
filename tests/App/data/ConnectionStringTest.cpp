#include "App/data/ConnectionString.h"
#include "App/data/DataError.h"
#include "App/data/DataSetting.h"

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

// A password goes out of every form a connection text can carry it in before the text is stored:
// ODBC text held as a value (also with items the driver manager cannot read, a ";" in an unbraced
// password, braces within braces), libpq parameters in the options or database of a PostgreSQL
// connection (password and sslpassword), and a PostgreSQL connection URI (its user part and its
// parameters).
TEST(ConnectionString, EveryFormOfPasswordIsTakenOutBeforeStoring)
{
    ConnectionString nested;
    nested.SetValue(QStringLiteral("Driver"), QStringLiteral("QODBC"));
    nested.SetValue(QStringLiteral("Database"), QStringLiteral("DSN=x;PWD={se;cret}};x};UID=anna"));
    QString deep = QStringLiteral("PWD=secret");
    for (int level = 0; level < 12; ++level)
        deep = QStringLiteral("Inner={%1}").arg(deep.replace(u'}', QStringLiteral("}}")));
    ConnectionString deeplyNested;
    deeplyNested.SetValue(QStringLiteral("Database"), deep);
    const struct {
        QString text;
        QString key;
        QString kept;  // the value of `key` once the passwords are out
    } cases[] = {
        {QStringLiteral("Driver=QODBC;Database={DSN=x;UID=anna;PWD=secret;junk}"), QStringLiteral("Database"),
         QStringLiteral("DSN=x;UID=anna")},
        {QStringLiteral("Driver=QODBC;Database={junk;DSN=x;Pwd = secret}"), QStringLiteral("Database"),
         QStringLiteral("junk;DSN=x")},
        {QStringLiteral("Driver=QODBC;Database={DSN=x;PWD=se;cret;UID=anna}"), QStringLiteral("Database"),
         QStringLiteral("DSN=x;UID=anna")},
        {QStringLiteral("Driver=QODBC;Database={DSN=x;Password={unclosed secret}"), QStringLiteral("Database"),
         QStringLiteral("DSN=x")},
        {nested.Text(), QStringLiteral("Database"), QStringLiteral("DSN=x;UID=anna")},
        {deeplyNested.Text(), QStringLiteral("Database"), QString()},
        {QStringLiteral("Driver=QPSQL;Host=h;Options={sslmode=require password=secret connect_timeout=5}"),
         QStringLiteral("Options"), QStringLiteral("sslmode=require connect_timeout=5")},
        {QStringLiteral("Driver=QPSQL;Options={password = 'se cr\\'et' ; sslmode=require}"), QStringLiteral("Options"),
         QStringLiteral("sslmode=require")},
        {QStringLiteral("Driver=qpsql;Options={sslmode=require;PASSWORD=secret}"), QStringLiteral("Options"),
         QStringLiteral("sslmode=require")},
        {QStringLiteral("Driver=QPSQL;Options={password='secret}"), QStringLiteral("Options"), QString()},
        {QStringLiteral("Driver=QPSQL;Options={sslmode=verify-full sslpassword=secret}"), QStringLiteral("Options"),
         QStringLiteral("sslmode=verify-full")},
        {QStringLiteral("Driver=QPSQL;Database=postgresql://anna:secret@db.example/labels?sslmode=require"),
         QStringLiteral("Database"), QStringLiteral("postgresql://anna@db.example/labels?sslmode=require")},
        {QStringLiteral("Driver=QPSQL;Database={POSTGRES://anna:se@cret@h:5432/"
                        "db?password=secret&sslpassword=secret&application_name=x}"),
         QStringLiteral("Database"), QStringLiteral("POSTGRES://anna@h:5432/db?application_name=x")},
        {QStringLiteral("Driver=QPSQL;Database=postgresql:///db?host=/run/pg&pass%77ord=secret"),
         QStringLiteral("Database"), QStringLiteral("postgresql:///db?host=/run/pg")},
        {QStringLiteral("Driver=QPSQL;Database={host=h password=secret dbname=db}"), QStringLiteral("Database"),
         QStringLiteral("host=h dbname=db")},
        {QStringLiteral("Driver=QPSQL;Options={dbname='postgresql://anna:secret@h/db' connect_timeout=3}"),
         QStringLiteral("Options"), QStringLiteral("dbname='postgresql://anna@h/db' connect_timeout=3")},
        {QStringLiteral("Driver=QSQLITE;Options={QSQLITE_BUSY_TIMEOUT=10;QSQLITE_OPEN_READONLY}"),
         QStringLiteral("Options"), QStringLiteral("QSQLITE_BUSY_TIMEOUT=10;QSQLITE_OPEN_READONLY")},
    };
    for (const auto& c : cases) {
        const ConnectionString stored = ConnectionString::Parse(c.text).WithoutPassword();
        EXPECT_FALSE(stored.Text().contains(QStringLiteral("secret"))) << c.text.toStdString() << " -> " << stored.Text().toStdString();
        if (!c.kept.isNull()) {
            EXPECT_EQ(stored.ValueOr(c.key), c.kept) << c.text.toStdString();
        }
        const TDataSetting setting{TGridDataFrom::dfDatabase, {}, {}, c.text, QStringLiteral("SELECT 1")};
        EXPECT_FALSE(WriteDataSettingIni(setting, -1).contains("secret")) << c.text.toStdString();
    }
}

// A value in braces is read as ODBC reads it ("}}" for "}"), and a connection text written into
// braces as it stands, braces within braces and its "}" not doubled, is read whole as well. What
// Text() writes reads back as it was.
TEST(ConnectionString, ReadsBracesAsOdbcWritesThemAndAsPeopleDo)
{
    const QString odbc = QStringLiteral("Driver={PostgreSQL Unicode};Servername=localhost;Port=5432;Database=labels;Username=u");
    const struct {
        QString text;
        QString database;  // the value of Database
    } cases[] = {
        {QStringLiteral("Driver=QODBC;Database={%1}").arg(odbc), odbc},
        {QStringLiteral("Driver=QODBC;Database={%1};User=anna").arg(odbc), odbc},
        {QStringLiteral("Driver=QODBC;Database={%1}").arg(QString(odbc).replace(u'}', QStringLiteral("}}"))), odbc},
        {QStringLiteral("Database={a}}b}"), QStringLiteral("a}b")},
        {QStringLiteral("Database={x{}y} ;"), QStringLiteral("x{}y")},
        {QStringLiteral("Database={a{b}"), QStringLiteral("a{b")},
        {QStringLiteral("Database={Driver={X}};PWD={a{b}}}"), QStringLiteral("Driver={X};PWD={a{b}")},
    };
    for (const auto& c : cases) {
        const ConnectionString read = ConnectionString::Parse(c.text);
        EXPECT_EQ(read.ValueOr(QStringLiteral("Database")), c.database) << c.text.toStdString();
        EXPECT_EQ(ConnectionString::Parse(read.Text()).Text(), read.Text()) << c.text.toStdString();
    }
    EXPECT_EQ(ConnectionString::Parse(QStringLiteral("Driver=QODBC;Database={%1};User=anna").arg(odbc)).ValueOr(QStringLiteral("User")),
              QStringLiteral("anna"));

    ConnectionString written;
    for (const QString& value : {QStringLiteral("a}b"), QStringLiteral("x{}y"), QStringLiteral("{"), QStringLiteral(" padded "), odbc,
                                 QStringLiteral("se;c}ret"), QStringLiteral("Driver={X};PWD={a{b}")})
        written.SetValue(QStringLiteral("K%1").arg(written.Keys().size()), value);
    const ConnectionString back = ConnectionString::Parse(written.Text());
    ASSERT_EQ(back.Keys(), written.Keys());
    for (const QString& key : written.Keys())
        EXPECT_EQ(back.ValueOr(key), written.ValueOr(key)) << key.toStdString();
}

// A key given twice is refused: a driver takes one of the two values and this program might take
// the other.
TEST(ConnectionString, RefusesAKeyGivenTwice)
{
    for (const QString& text : {QStringLiteral("Database=a;database=b"), QStringLiteral("Driver=QODBC;Database={x};DATABASE=y"),
                                QStringLiteral("Database={a}b"), QStringLiteral("Database={a;junk")}) {
        EXPECT_THROW(ConnectionString::Parse(text), EDataError) << text.toStdString();
    }
    try {
        ConnectionString::Parse(QStringLiteral("Database=a;database=b"));
    } catch (const EDataError& error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("\"database\""))) << error.Message().toStdString();
    }
}
