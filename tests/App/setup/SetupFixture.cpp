#include "SetupFixture.h"

#include "platform/printing/SystemPrinter.h"

#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QLineEdit>

namespace setuptest {

namespace {

platform::printing::PrinterPaper paper(int code, const char* name, int width, int height)
{
    return {code, QString::fromLatin1(name), width, height};
}

}  // namespace

void SetupTest::SetUp()
{
    ASSERT_TRUE(m_home.isValid());
    qputenv("XDG_DATA_HOME", m_home.path().toLocal8Bit());
    m_catalogue = std::make_shared<oracles::FakePrinterCatalogue>();
    m_catalogue->Names = {QStringLiteral("Labels"), QStringLiteral("Office")};
    m_catalogue->Default = QStringLiteral("Labels");
    m_catalogue->PaperLists[QStringLiteral("Labels")] = {paper(1, "Letter", 2159, 2794), paper(9, "A4", 2100, 2970),
                                                         paper(11, "A5", 1480, 2100)};
    m_catalogue->PaperLists[QStringLiteral("Office")] = {paper(5, "Legal", 2159, 3556), paper(9, "A4", 2100, 2970)};
    platform::printing::SetPrinterCatalogue(m_catalogue);
}

void SetupTest::TearDown()
{
    platform::printing::SetPrinterCatalogue(std::make_shared<oracles::FakePrinterCatalogue>());
    qunsetenv("XDG_DATA_HOME");
}

void Type(app::NumberEdit* field, const QString& text)
{
    field->findChild<QLineEdit*>()->setText(text);
}

void Leave(QWidget* field)
{
    QFocusEvent leaving(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &leaving);
}

void Choose(QComboBox* box, const QString& text)
{
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
}

void Screenshot(QWidget* widget, const QString& name)
{
    const QString folder = QStringLiteral(TORVANE_TEST_OUTPUT "/label-setup");
    QDir().mkpath(folder);
    EXPECT_TRUE(widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
}

}  // namespace setuptest
