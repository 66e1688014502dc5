#include "PanelFixture.h"

#include "document/UnitConversion.h"
#include "platform/gdiplus/Graphics.h"

#include <QDir>
#include <QVBoxLayout>

namespace paneltest {

PanelFixture::PanelFixture() : Window(std::make_unique<QWidget>())
{
    Panel = new app::PropertyPanel(Editor, Dialogs, Window.get());
    auto* layout = new QVBoxLayout(Window.get());
    layout->addWidget(Panel->Tree());
    Window->resize(360, 640);
    Window->show();
}

PanelFixture::~PanelFixture() = default;

int PanelFixture::Row(document::TGraphProperties key) const
{
    return Panel->Tree()->Fields().FieldIndexOfTag(key);
}

QString PanelFixture::ValueText(document::TGraphProperties key) const
{
    const int row = Row(key);
    return row < 0 ? QString() : app::FieldValueText(Panel->Tree()->Fields().Field(row));
}

void PanelFixture::Commit(document::TGraphProperties key, const QString& text)
{
    Panel->Tree()->SetNodeText(Row(key), text);
}

QImage PanelFixture::Render() const
{
    constexpr double dpi = 600;
    const document::TFloatRect box = Editor.Focused->GetBoundsRect();
    QImage image(int((box.Right + 0.3) * dpi), int((box.Bottom + 0.3) * dpi), QImage::Format_ARGB32);
    image.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
    image.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
    image.fill(Qt::white);
    platform::gdiplus::TGPGraphics g(&image);
    g.SetPageUnit(document::UnitTypeToGPUnit(Editor.Doc.UnitType()));
    Editor.Focused->Draw(&g);
    return image;
}

}  // namespace paneltest
