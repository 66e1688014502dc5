#include "platform/fonts/BidiLine.h"

#include <QList>

#include <gtest/gtest.h>

using platform::BidiLine;
using platform::LayOutBidi;

namespace {

// The text as it stands from the left, by the places the layout gives its characters.
QString FromTheLeft(const QString& text, const BidiLine& line)
{
    QList<QString> shown(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        shown[line.visualPlaces[std::size_t(i)]] += text[i];
    QString joined;
    for (const QString& character : shown)
        joined += character;
    return joined;
}

}  // namespace

// A number and a word of a left-to-right script keep their order inside right-to-left text;
// right-to-left words inside left-to-right text stand right to left; the paragraph takes the
// direction it is given, else that of its first strong character. A character outside the basic
// plane keeps its two units together.
TEST(BidiLine, RunsAreOrderedAsTheBidirectionalAlgorithmSays)
{
    struct Case {
        QString text;
        std::optional<bool> rightToLeft;
        bool paragraphRightToLeft;
        QString shown;
    };
    const Case cases[] = {
        {QStringLiteral("\u0633\u0644\u0627\u0645 2024"), true, true, QStringLiteral("2024 \u0645\u0627\u0644\u0633")},
        {QStringLiteral("\u0633\u0644\u0627\u0645 2024"), std::nullopt, true, QStringLiteral("2024 \u0645\u0627\u0644\u0633")},
        // After an Arabic letter the digits are Arabic numbers, which join its run.
        {QStringLiteral("\u0633\u0644\u0627\u0645 2024"), false, false, QStringLiteral("2024 \u0645\u0627\u0644\u0633")},
        // The number follows the right-to-left words, so it belongs to their run.
        {QStringLiteral("ab \u05D0\u05D1 \u05D2\u05D3 9"), std::nullopt, false, QStringLiteral("ab 9 \u05D3\u05D2 \u05D1\u05D0")},
        {QStringLiteral("\u05D0 \U0001D400b"), true, true, QStringLiteral("\U0001D400b \u05D0")},
        {QString(), std::nullopt, false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const BidiLine line = LayOutBidi(c.text, c.rightToLeft);
        EXPECT_EQ(line.rightToLeft, c.paragraphRightToLeft);
        ASSERT_EQ(line.levels.size(), std::size_t(c.text.size()));
        EXPECT_EQ(FromTheLeft(c.text, line), c.shown);
    }
}

// Blanks at the end of a line take the paragraph's level, however the text before them reads.
TEST(BidiLine, TrailingBlanksTakeTheParagraphsLevel)
{
    const BidiLine line = LayOutBidi(QStringLiteral("abc  "), true);
    EXPECT_EQ(line.levels, (std::vector<int>{2, 2, 2, 1, 1}));
    EXPECT_EQ(line.visualPlaces, (std::vector<qsizetype>{2, 3, 4, 1, 0}));
}
