#include "WizardFixture.h"

#include "App/ui/ApplicationHelp.h"

#include "oracles/Pictures.h"
#include "oracles/QtPrinters.h"
#include "platform/streaming/PropertyAccess.h"

#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace app;

namespace {

using wizardtest::WizardTest;

TEST_F(WizardTest, NavigationSkipsADisabledPageBothWays)
{
    b->setEnabled(false);
    show();
    EXPECT_EQ(m_wizard->ActivePage(), a);
    press(bkNext);
    EXPECT_EQ(m_wizard->ActivePage(), c);
    EXPECT_TRUE(c->isVisible());
    EXPECT_FALSE(a->isVisible());
    press(bkBack);
    EXPECT_EQ(m_wizard->ActivePage(), a);
}

TEST_F(WizardTest, BackStaysDisabledOnAPageThatWasOnceTheFirst)
{
    a->setEnabled(false);
    show();
    EXPECT_EQ(m_wizard->ActivePage(), b);
    EXPECT_FALSE(button(bkBack)->isEnabled());
    a->setEnabled(true);
    m_wizard->SetActivePage(c);
    m_wizard->SetActivePage(b);
    EXPECT_FALSE(button(bkBack)->isEnabled());
    EXPECT_FALSE(b->EnabledButtons().Contains(bkBack));
    m_wizard->SetActivePage(a);
    EXPECT_FALSE(button(bkBack)->isEnabled());
    m_wizard->SetActivePage(c);
    EXPECT_TRUE(button(bkBack)->isEnabled());
}

TEST_F(WizardTest, APageWithoutButtonsGetsTheWholeHeight)
{
    b->SetVisibleButtons({});
    show();
    EXPECT_EQ(a->height(), m_wizard->height() - TQWizard::kButtonBarHeight);
    m_wizard->SetActivePage(b);
    EXPECT_EQ(m_wizard->ButtonBarHeight(), 0);
    EXPECT_EQ(b->height(), m_wizard->height());
    for (int kind = 0; kind < kWizardButtonKinds; ++kind)
        EXPECT_EQ(button(TQWizardButtonKind(kind))->height(), 0) << kind;
    m_wizard->SetActivePage(c);
    EXPECT_EQ(button(bkNext)->height(), TQWizard::kButtonHeight);
}

TEST_F(WizardTest, APageThatStopsTheStepStaysAndNothingElseHears)
{
    int wizardHeard = 0, exits = 0;
    a->OnNextButtonClick = [](TQWizardCustomPage*, bool& stop) { stop = true; };
    a->OnExitPage = [&](TQWizardCustomPage*, TQWizardCustomPage*) { ++exits; };
    m_wizard->OnNextButtonClick = [&](TQWizard*) { ++wizardHeard; };
    show();
    press(bkNext);
    EXPECT_EQ(m_wizard->ActivePage(), a);
    EXPECT_EQ(wizardHeard, 0);
    EXPECT_EQ(exits, 0);
}

TEST_F(WizardTest, ATargetNamedByThePageIsUsedOnce)
{
    a->OnNextButtonClick = [&](TQWizardCustomPage*, bool&) { m_wizard->SetNextPage(c); };
    show();
    press(bkNext);
    EXPECT_EQ(m_wizard->ActivePage(), c);
    EXPECT_EQ(m_wizard->NextPage(), nullptr);
    a->OnNextButtonClick = nullptr;
    m_wizard->SetActivePage(a);
    press(bkNext);
    EXPECT_EQ(m_wizard->ActivePage(), b);
}

TEST_F(WizardTest, TheEventsOfAStepComeInOrderAndTheFocusGoesToTheNewPage)
{
    QStringList heard;
    for (TQWizardCustomPage* page : m_pages) {
        page->OnExitPage = [&](TQWizardCustomPage* sender, TQWizardCustomPage* to) {
            heard << QStringLiteral("exit %1 to %2").arg(sender->objectName(), to->objectName());
        };
        page->OnEnterPage = [&](TQWizardCustomPage* sender, TQWizardCustomPage* from) {
            heard << QStringLiteral("enter %1 from %2").arg(sender->objectName(), from ? from->objectName() : "-");
        };
        page->OnPage = [&](TQWizardCustomPage* sender) { heard << QStringLiteral("page %1").arg(sender->objectName()); };
    }
    show();
    press(bkNext);
    EXPECT_EQ(heard, (QStringList{"enter A from -", "page A", "exit A to B", "enter B from A", "page B"}));
    EXPECT_EQ(m_form.focusWidget(), b->findChild<QLineEdit*>());
}

TEST_F(WizardTest, ButtonsSitAtTheRightWithTheirGaps)
{
    show();
    a->SetVisibleButtons({bkBack, bkNext, bkFinish, bkCancel});
    const int right = m_wizard->width() - 8;
    EXPECT_EQ(button(bkCancel)->geometry().right() + 1, right);
    EXPECT_EQ(button(bkFinish)->geometry().right() + 1, button(bkCancel)->x() - 1);
    EXPECT_EQ(button(bkNext)->geometry().right() + 1, button(bkFinish)->x() - 10);
    EXPECT_EQ(button(bkBack)->geometry().right() + 1, button(bkNext)->x() - 1);
    EXPECT_EQ(button(bkNext)->y(), m_wizard->height() - TQWizard::kButtonBarHeight + 10);

    a->SetVisibleButtons({bkBack, bkNext, bkCancel});
    EXPECT_EQ(button(bkNext)->geometry().right() + 1, button(bkCancel)->x() - 10);
    a->SetVisibleButtons({bkBack, bkFinish, bkCancel});
    EXPECT_EQ(button(bkFinish)->geometry().right() + 1, button(bkCancel)->x() - 10);
    EXPECT_EQ(button(bkBack)->geometry().right() + 1, button(bkFinish)->x() - 1);
    EXPECT_TRUE(button(bkFinish)->isDefault());
}

TEST_F(WizardTest, WithEveryPageDisabledNothingIsShownAndEveryPageIsFirst)
{
    for (TQWizardCustomPage* page : m_pages)
        page->setEnabled(false);
    show();
    EXPECT_EQ(m_wizard->ActivePage(), nullptr);
    EXPECT_TRUE(m_wizard->IsFirstPage(b, true));
    EXPECT_TRUE(m_wizard->IsLastPage(a, true));
    EXPECT_FALSE(m_wizard->IsFirstPage(b, false));
    EXPECT_TRUE(button(bkCancel)->isEnabled());
    EXPECT_FALSE(button(bkNext)->isEnabled());
}

TEST_F(WizardTest, DisablingThePageInViewMovesOnOrBack)
{
    show();
    m_wizard->SetActivePage(b);
    b->setEnabled(false);
    EXPECT_EQ(m_wizard->ActivePage(), c);
    c->setEnabled(false);
    EXPECT_EQ(m_wizard->ActivePage(), a);
    m_wizard->SetActivePage(c);
    EXPECT_EQ(m_wizard->ActivePage(), a) << "a disabled page is not shown";
}

TEST_F(WizardTest, PagesOfTwoWizardsHaveNoDirection)
{
    TQWizard other;
    auto* stranger = new TQWizardInteriorPage;
    stranger->SetWizard(&other);
    try {
        m_wizard->IsForward(a, stranger);
        FAIL() << "no error";
    } catch (const EQWizard& error) {
        EXPECT_EQ(error.Message(), "Pages are belong to different wizard.");
    }
    EXPECT_TRUE(m_wizard->IsForward(a, c));
    EXPECT_FALSE(m_wizard->IsForward(c, b));
    EXPECT_TRUE(m_wizard->IsForward(nullptr, a));
    EXPECT_FALSE(m_wizard->IsForward(a, nullptr));
    show();
    m_wizard->SetActivePage(stranger);
    EXPECT_EQ(m_wizard->ActivePage(), a);
}

TEST_F(WizardTest, FinishAndCancelCloseTheFormUnlessThePageStopsThem)
{
    m_wizard->Button(bkFinish).SetModalResult(mrOk);
    a->SetVisibleButtons({bkFinish, bkCancel});
    show();
    bool stopFinish = true;
    a->OnFinishButtonClick = [&](TQWizardCustomPage*, bool& stop) { stop = stopFinish; };
    press(bkFinish);
    EXPECT_TRUE(m_form.isVisible());
    stopFinish = false;
    press(bkFinish);
    EXPECT_FALSE(m_form.isVisible());
    EXPECT_EQ(m_form.result(), QDialog::Accepted);
    m_form.show();
    press(bkCancel);
    EXPECT_EQ(m_form.result(), QDialog::Rejected);
}

// Escape in the form is a press of Cancel: the page in view hears of it first and may stop it,
// then the wizard, and the Cancel button's result closes the form. Escape does nothing while
// Cancel cannot be pressed.
TEST_F(WizardTest, EscapePressesCancelAsAClickWould)
{
    QStringList heard;
    bool stop = true;
    a->OnCancelButtonClick = [&](TQWizardCustomPage* sender, bool& stopped) {
        heard << QStringLiteral("page ") + sender->objectName();
        stopped = stop;
    };
    m_wizard->OnCancelButtonClick = [&](TQWizard*) { heard << QStringLiteral("wizard"); };
    show();
    m_form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_form));
    QWidget* field = m_form.focusWidget();
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(a->isAncestorOf(field));

    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(heard, QStringList{"page A"});
    EXPECT_TRUE(m_form.isVisible()) << "the page stopped it";

    a->SetVisibleButtons({bkBack, bkNext});
    QTest::keyClick(field, Qt::Key_Escape);
    a->SetVisibleButtons({bkBack, bkNext, bkCancel});
    a->SetEnabledButtons({bkNext});
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(heard, QStringList{"page A"}) << "Cancel hidden or disabled: Escape does nothing";
    EXPECT_TRUE(m_form.isVisible());

    a->SetEnabledButtons(TQWizardButtonSet::All());
    stop = false;
    QTest::keyClick(button(bkNext), Qt::Key_Escape);
    EXPECT_EQ(heard, (QStringList{"page A", "page A", "wizard"}));
    EXPECT_FALSE(m_form.isVisible());
    EXPECT_EQ(m_form.result(), QDialog::Rejected);
}

// The settings of the navigation buttons are published: found by name through the wizard, they
// reach the button itself.
TEST_F(WizardTest, TheButtonsSettingsArePublished)
{
    QStringList names;
    for (const QMetaProperty& property : platform::PublishedProperties(TQWizardNavigateButton::staticMetaObject))
        names << QString::fromLatin1(property.name());
    EXPECT_EQ(names, (QStringList{"Glyph", "Caption", "NumGlyphs", "Layout", "ModalResult", "Width"}));

    const QMetaProperty next = platform::FindPublishedProperty(*m_wizard->metaObject(), "ButtonNext");
    ASSERT_TRUE(next.isValid());
    ASSERT_EQ(platform::PropertyKind(next), platform::TPropertyKind::Object);
    QObject* settings = platform::ObjectValue(next.read(m_wizard));
    ASSERT_EQ(settings, &m_wizard->Button(bkNext));
    const QMetaObject& meta = *settings->metaObject();
    const QMetaProperty numGlyphs = platform::FindPublishedProperty(meta, "NumGlyphs");
    const QMetaProperty layout = platform::FindPublishedProperty(meta, "Layout");
    EXPECT_EQ(platform::PropertyKind(numGlyphs), platform::TPropertyKind::Integer);
    EXPECT_EQ(platform::PropertyKind(layout), platform::TPropertyKind::Enumeration);
    EXPECT_EQ(layout.enumerator().valueToKey(layout.read(settings).toInt()), QByteArray("blGlyphLeft"));
    EXPECT_EQ(numGlyphs.read(settings).toInt(), 1);

    ASSERT_TRUE(numGlyphs.write(settings, 2));
    ASSERT_TRUE(layout.write(settings, layout.enumerator().keyToValue("blGlyphTop")));
    TQWizardButtonControl* control = m_wizard->Button(bkNext).Control();
    EXPECT_EQ(control->NumGlyphs(), 2);
    EXPECT_EQ(control->Layout(), TQWizardButtonControl::blGlyphTop);
    EXPECT_TRUE(platform::FindPublishedProperty(meta, "ModalResult").write(settings, int(mrOk)));
    EXPECT_EQ(control->ModalResult(), mrOk);
    numGlyphs.write(settings, 9);
    EXPECT_EQ(control->NumGlyphs(), 4);
}

// A glyph strip of two cells, red for the button up and blue for it disabled, above the caption.
TEST_F(WizardTest, AButtonDrawsTheCellOfItsStateWhereItsLayoutSays)
{
    QPixmap strip(32, 16);
    strip.fill(Qt::red);
    {
        QPainter painter(&strip);
        painter.fillRect(16, 0, 16, 16, Qt::blue);
    }
    TQWizardNavigateButton& cancel = m_wizard->Button(bkCancel);
    cancel.SetGlyph(strip);
    cancel.SetNumGlyphs(2);
    cancel.SetLayout(TQWizardButtonControl::blGlyphTop);
    cancel.SetWidth(90);
    a->SetVisibleButtons({bkCancel});
    show();
    TQWizardButtonControl* control = cancel.Control();
    control->resize(90, 60);
    // Where the drawn colour lies: its box, empty when absent.
    const auto inkOf = [](const QImage& picture, QRgb colour) {
        return oracles::InkBox(picture, [colour](QRgb pixel) { return pixel == colour; }, picture.rect());
    };
    const QImage up = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect red = inkOf(up, QColor(Qt::red).rgb());
    EXPECT_EQ(red.size(), QSize(16, 16));
    EXPECT_TRUE(inkOf(up, QColor(Qt::blue).rgb()).isEmpty());
    EXPECT_LT(red.bottom(), up.height() / 2) << "the picture stands above the caption";
    EXPECT_NEAR(red.center().x(), up.width() / 2, 3) << "centred across";

    a->SetEnabledButtons({});
    const QImage disabled = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(inkOf(disabled, QColor(Qt::blue).rgb()).size(), QSize(16, 16));
    EXPECT_TRUE(inkOf(disabled, QColor(Qt::red).rgb()).isEmpty());

    cancel.SetLayout(TQWizardButtonControl::blGlyphRight);
    a->SetEnabledButtons({bkCancel});
    const QImage right = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(inkOf(right, QColor(Qt::red).rgb()).left(), right.width() / 2) << "the picture follows the caption";
    QDir().mkpath(QStringLiteral(TORVANE_TEST_OUTPUT "/label-setup"));
    right.save(QStringLiteral(TORVANE_TEST_OUTPUT "/label-setup/wizard-button-glyph.png"));
}

// A one-shot target that cannot be shown (disabled, or of another wizard) is ignored, and cleared
// all the same: the step after it follows the page order.
TEST_F(WizardTest, AOneShotTargetThatCannotBeShownIsDroppedAllTheSame)
{
    TQWizard other;
    auto* stranger = new TQWizardInteriorPage;
    stranger->SetWizard(&other);
    show();
    c->setEnabled(false);
    m_wizard->SetNextPage(c);
    press(bkNext);
    EXPECT_EQ(m_wizard->ActivePage(), a);
    EXPECT_EQ(m_wizard->NextPage(), nullptr);
    press(bkNext);
    EXPECT_EQ(m_wizard->ActivePage(), b);
    m_wizard->SetPriorPage(stranger);
    press(bkBack);
    EXPECT_EQ(m_wizard->ActivePage(), b);
    EXPECT_EQ(m_wizard->PriorPage(), nullptr);
    press(bkBack);
    EXPECT_EQ(m_wizard->ActivePage(), a);
}

// Help shows the topic of the page in view; a page whose context is 0 shows none, and the form's
// own topic is not a fallback for it. The page hears of no click, and nothing else happens.
TEST_F(WizardTest, HelpShowsTheTopicOfThePageInView)
{
    QList<int> shown;
    SetHelpViewer([&](int context) { shown << context; });
    for (TQWizardCustomPage* page : m_pages) {
        page->SetVisibleButtons({bkBack, bkNext, bkCancel, bkHelp});
        page->OnCancelButtonClick = [](TQWizardCustomPage*, bool&) { ADD_FAILURE() << "a click event for Help"; };
    }
    SetHelpContext(*a, 101);
    SetHelpContext(m_form, 7);
    show();
    press(bkHelp);
    press(bkNext);
    press(bkHelp);  // B has no topic
    SetHelpContext(*b, 102);
    press(bkHelp);
    SetHelpViewer({});
    EXPECT_EQ(shown, (QList<int>{101, 102}));
    EXPECT_EQ(m_wizard->ActivePage(), b);
    EXPECT_TRUE(m_form.isVisible());
    EXPECT_FALSE(ShowHelpContext(101));
}

TEST_F(WizardTest, PagesLeaveTheirWizardWhenDestroyed)
{
    show();
    m_wizard->SetActivePage(b);
    delete b;
    EXPECT_EQ(m_wizard->PageCount(), 2);
    EXPECT_EQ(m_wizard->ActivePage(), c);
    c->SetPageIndex(0);
    EXPECT_EQ(m_wizard->Pages().first(), c);
    EXPECT_EQ(a->PageIndex(), 1);
}

TEST_F(WizardTest, TheHeaderIsABandWithTitleSubtitleImageAndDivider)
{
    TQWizardPageHeader& header = a->Header();
    header.SetColor(QColor(190, 218, 254));
    header.Subtitle().SetText(QStringLiteral("A longer line of explanation under the title"));
    QPixmap image(32, 32);
    image.fill(Qt::red);
    m_wizard->SetHeaderImages({image});
    header.SetImageIndex(0);
    show();
    const QImage picture = a->grab().toImage();
    EXPECT_EQ(picture.pixel(5, 3), QColor(190, 218, 254).rgb());
    const QRect imageRect = header.GetImageRect(QRect(0, 0, a->width(), 70), image.size());
    EXPECT_EQ(imageRect, QRect(a->width() - 32 - 4, 19, 32, 32));
    EXPECT_EQ(picture.pixel(imageRect.center()), QColor(Qt::red).rgb());
    EXPECT_EQ(picture.pixel(5, 69), a->palette().color(QPalette::Dark).rgb()) << "the etched divider";
    EXPECT_EQ(picture.pixel(5, 70), a->palette().color(QPalette::Light).rgb());
    const QRect title = header.Title().GetTextRect(QRect(0, 0, imageRect.x(), 70));
    EXPECT_EQ(title.topLeft(), QPoint(4, 4));
    int ink = 0;
    for (int y = title.top(); y <= title.bottom(); ++y)
        for (int x = title.left(); x <= title.right(); ++x)
            ink += picture.pixel(x, y) != QColor(190, 218, 254).rgb();
    EXPECT_GT(ink, 20) << "the title is drawn";
    EXPECT_EQ(a->contentsRect().top(), 70) << "the children start below the header";
    header.SetVisible(false);
    EXPECT_EQ(a->contentsRect().top(), 0);
    QDir().mkpath(QStringLiteral(TORVANE_TEST_OUTPUT "/label-setup"));
    picture.save(QStringLiteral(TORVANE_TEST_OUTPUT "/label-setup/wizard-control-header.png"));
}

TEST(WizardDrawing, AnEtchedLineAndAnAlignedPicture)
{
    QImage canvas(40, 30, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPalette palette;
    QPixmap dot(4, 2);
    dot.fill(Qt::blue);
    {
        QPainter painter(&canvas);
        const QRect inner = DrawBevel(painter, palette, QRect(0, 0, 40, 10), 3, feBottom);
        EXPECT_EQ(inner, QRect(0, 0, 40, 8));
        DrawAlignedGraphic(painter, dot, QRect(0, 10, 40, 20), ilCenter, iaCenter);
    }
    EXPECT_EQ(canvas.pixel(3, 9), palette.color(QPalette::Dark).rgb());
    EXPECT_EQ(canvas.pixel(3, 10), palette.color(QPalette::Light).rgb());
    EXPECT_EQ(canvas.pixel(18, 19), QColor(Qt::blue).rgb());
    EXPECT_EQ(canvas.pixel(21, 20), QColor(Qt::blue).rgb());
    EXPECT_EQ(canvas.pixel(17, 19), QColor(Qt::white).rgb());
    EXPECT_EQ(canvas.pixel(22, 19), QColor(Qt::white).rgb());
}

}  // namespace
