// A reason is worded by whoever installed a wording (the program's language), at the moment its
// text is asked for; without one it reads as its key and values.
#include "platform/text/Error.h"
#include "platform/text/SystemError.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

using platform::FillPlaceholders;
using platform::Reason;
using platform::SystemError;

TEST(Reason, PlaceholdersAreFilledInOnePass)
{
    struct Case {
        const char* text;
        QStringList values;
        const char* filled;
    };
    const Case cases[] = {
        {"The file \"%1\" cannot be created: %2", {"/a%2b", "full"}, "The file \"/a%2b\" cannot be created: full"},
        {"%2 before %1", {"one", "two"}, "two before one"},
        {"%1 of %3", {"a"}, "a of %3"},
        {"100% sure, %0 and %", {"x"}, "100% sure, %0 and %"},
        {"%10 and %1", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten and 1"},
        // Digits of other scripts are no placeholder numbers.
        {"%\u0E51", {"x"}, "%\u0E51"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FillPlaceholders(QString::fromUtf8(c.text), c.values), QString::fromUtf8(c.filled)) << c.text;
}

TEST(Reason, TheInstalledWordingGivesTheTextAtTheMomentItIsAsked)
{
    const platform::Error error(platform::ErrorKind::Write,
                                Reason(SystemError::Other, {QStringLiteral("71"), QStringLiteral("Protocol error")}));
    EXPECT_EQ(error.GetReason().Group(), QStringLiteral("SystemError"));
    EXPECT_EQ(error.GetReason().Key(), QStringLiteral("Other"));
    EXPECT_EQ(error.Message(), QStringLiteral("Other (71, Protocol error)"));

    QString language = QStringLiteral("de");
    platform::SetReasonWording([&language](const QString& group, const QString& key) {
        if (group != QLatin1String("SystemError"))
            return QString();
        if (key == QLatin1String("Other"))
            return language == QLatin1String("de") ? QStringLiteral("Systemfehler %1 (%2)") : QStringLiteral("erreur %1");
        return key == QLatin1String("NoSpace") ? QStringLiteral("voll") : QString();
    });
    EXPECT_EQ(error.Message(), QStringLiteral("Systemfehler 71 (Protocol error)"));
    language = QStringLiteral("fr");
    EXPECT_EQ(error.Message(), QStringLiteral("erreur 71"));
    // A cause is worded after the reason's own values.
    const Reason nested(SystemError::Other, {QStringLiteral("5")}, platform::SystemErrorReason(ENOSPC));
    EXPECT_EQ(nested.Text(), QStringLiteral("erreur 5"));
    language = QStringLiteral("de");
    EXPECT_EQ(nested.Text(), QStringLiteral("Systemfehler 5 (voll)"));
    platform::SetReasonWording({});
    EXPECT_EQ(error.Message(), QStringLiteral("Other (71, Protocol error)"));
}

TEST(Reason, SystemErrorsAreNamedAndTheRestKeepTheirNumber)
{
    EXPECT_TRUE(platform::SystemErrorReason(EACCES).Is(SystemError::PermissionDenied));
    EXPECT_TRUE(platform::SystemErrorReason(EPERM).Is(SystemError::PermissionDenied));
    EXPECT_TRUE(platform::SystemErrorReason(EDQUOT).Is(SystemError::NoSpace));
    EXPECT_TRUE(platform::SystemErrorReason(EROFS).Is(SystemError::ReadOnlyFileSystem));
    EXPECT_FALSE(platform::SystemErrorReason(EROFS).Is(SystemError::NoSpace));
    const Reason other = platform::SystemErrorReason(EPROTO);
    ASSERT_TRUE(other.Is(SystemError::Other));
    EXPECT_EQ(other.Values().value(0), QString::number(EPROTO));
    EXPECT_EQ(Reason(SystemError::NoSpace), platform::SystemErrorReason(ENOSPC));
    EXPECT_FALSE(Reason(SystemError::NoSpace) == Reason(SystemError::NoSpace, {QStringLiteral("x")}));
}

}  // namespace
