#include "App/language/Language.h"

#include "App/setup/LabelSetupDialog.h"
#include "App/setup/ScriptedDialogs.h"
#include "FormTexts.h"

#include <QDir>
#include <QGlyphRun>
#include <QMetaEnum>
#include <QTabWidget>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace app {
namespace {

// The characters of a text that no installed font can show (they would be drawn as boxes).
QString MissingGlyphs(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    while (layout.createLine().isValid()) {
    }
    layout.endLayout();
    QString missing;
    for (const QGlyphRun& run : layout.glyphRuns())
        for (const quint32 glyph : run.glyphIndexes())
            if (glyph == 0)
                missing += QStringLiteral("[%1] ").arg(run.rawFont().familyName());
    return missing;
}

TEST(LanguageGlyphs, EveryLanguageShowsWithInstalledFonts)
{
    // A private-use character has a glyph in no font: the check sees what a box would show.
    ASSERT_NE(MissingGlyphs(QString(QChar(0xE000)), QFont()), QString());
    setuptest::ScriptedDialogs dialogs;
    TForm_LabelSetup form(dialogs);
    TLanguage language;
    const QString folder = QStringLiteral(TORVANE_TEST_OUTPUT "/languages");
    QDir().mkpath(folder);
    const QMetaEnum names = QMetaEnum::fromType<TLanguageType>();
    for (int i = 0; i < names.keyCount(); ++i) {
        language.SetLanguage(TLanguageType(names.value(i)));
        QStringList orders;
        language.FillOutputOrderNames(orders);
        form.SetOutputOrderNames(orders);
        const testing::FormTexts texts = testing::TextsOf(form);
        for (auto text = texts.begin(); text != texts.end(); ++text)
            EXPECT_EQ(MissingGlyphs(text.value(), form.font()), QString())
                << names.key(i) << " " << text.key().toStdString() << " " << text.value().toStdString();
        for (const char* tab : {"Tab_Print", "Tab_Label"}) {
            form.PageControl->setCurrentWidget(form.findChild<QWidget*>(QString::fromLatin1(tab)));
            form.adjustSize();
            EXPECT_TRUE(form.grab().save(folder + QStringLiteral("/LabelSetup-%1-%2.png").arg(QString::fromLatin1(names.key(i)), QString::fromLatin1(tab))));
        }
    }
}

}  // namespace
}  // namespace app
