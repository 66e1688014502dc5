#include "SampleClasses.h"

#include "platform/streaming/ClassRegistry.h"
#include "platform/streaming/ComponentStreams.h"
#include "platform/streaming/Filer.h"

namespace sample {

TSampleBitmap::TSampleBitmap(QObject* parent) : TPersistent(parent) {}

void TSampleBitmap::DefineProperties(platform::TFiler& filer)
{
    const auto* ancestor = qobject_cast<const TSampleBitmap*>(filer.Ancestor());
    filer.DefineBinaryProperty(
        "Data", [this](const QByteArray& data) { bytes = data; }, [this] { return bytes; },
        !ancestor || ancestor->bytes != bytes);
}

TSampleFill::TSampleFill(QObject* parent) : TPersistent(parent), texture(new TSampleBitmap(this)) {}

TSampleItem::TSampleItem(platform::TCollection* collection) : TCollectionItem(collection) {}

TSampleBarcode::TSampleBarcode(platform::TComponent* owner) : TComponent(owner), codeFont(new platform::TFont(this))
{
    codeFont->SetSize(10);
}

void TSampleBarcode::Loaded()
{
    TComponent::Loaded();
    ++loadedCalls;
}

TSampleBox::TSampleBox(platform::TComponent* owner) : TComponent(owner) {}

void TSampleBox::DefineProperties(platform::TFiler& filer)
{
    filer.DefineBinaryProperty(
        "Inner",
        [this](const QByteArray& data) {
            inner = std::make_unique<TSampleBox>();
            platform::ReadComponentBinary(data, inner.get());
        },
        [this] { return platform::WriteComponentBinary(*inner); }, inner != nullptr);
}

TSample::TSample(platform::TComponent* owner)
    : TComponent(owner),
      fill(new TSampleFill(this)),
      font(new platform::TFont(this)),
      lines(new platform::TStringList(this)),
      items(new platform::TCollection([](platform::TCollection* c) { return new TSampleItem(c); }, this)),
      barcode(new TSampleBarcode(this))
{
    TSampleItem* first = static_cast<TSampleItem*>(items->Add());
    first->name = QStringLiteral("made by the constructor");
}

void TSample::SetUnit(TSampleUnit value)
{
    if (!IsLoading() && value != unit)
        width = value == suMillimeter ? width * 25.4 : width / 25.4;
    unit = value;
}

void TSample::DefineProperties(platform::TFiler& filer)
{
    filer.DefineBinaryProperty(
        "Picture", [this](const QByteArray& data) { picture = data; }, [this] { return picture; },
        !picture.isEmpty());
    filer.DefineBinaryProperty(
        "BarcodeX", [this](const QByteArray& data) { platform::ReadComponentBinary(data, barcode); },
        [this] { return platform::WriteComponentBinary(*barcode); }, true);
}

void TSample::Loaded()
{
    TComponent::Loaded();
    ++loadedCalls;
    childrenWhenLoaded = static_cast<int>(children.size());
}

void TSample::GetChildren(const std::function<void(platform::TComponent*)>& proc, const platform::TComponent*) const
{
    for (TSample* child : children)
        proc(child);
}

void TSample::SetParentComponent(platform::TComponent* parent)
{
    if (auto* sampleParent = qobject_cast<TSample*>(parent)) {
        sampleParent->children.append(this);
        parentSample = sampleParent;
    }
}

void RegisterSampleClasses()
{
    platform::RegisterClass<TSample>();
    platform::RegisterClass<TSampleBarcode>();
    platform::RegisterClass<TSampleBox>();
}

TSample* MakeFullSample(platform::TComponent* owner)
{
    auto* root = new TSample(owner);
    root->SetName(QStringLiteral("Root"));
    root->SetTag(-3);
    root->int8 = -128;
    root->int16 = -32768;
    root->int32 = 0;
    root->int64 = 1234567890123456789LL;
    root->byte = 0;
    root->word = 65535;
    root->cardinal = 0xFF000000u;
    root->flag = false;
    root->real = 0.1 + 0.2;
    root->single = 25.4f;
    root->text = QString();
    root->letter = QLatin1Char('Q');
    root->kind = TSample::skSecond;
    root->options = TSample::soItalic | TSample::soWide | TSample::soLast;
    root->color = platform::clBtnFace;
    root->fill->color = static_cast<TColor>(0x123456);
    root->fill->alpha = 0;
    root->fill->patternColor = 0;
    root->fill->texture->bytes = QByteArray(40, '\xAB');
    root->font->SetName(QStringLiteral("DejaVu Sans"));
    root->font->SetSize(12);
    root->font->SetStyle(platform::TFont::fsBold | platform::TFont::fsUnderline);
    root->font->SetCharset(static_cast<platform::TFontCharset>(3));
    root->font->SetPitch(platform::TFont::fpFixed);
    root->font->SetColor(platform::clRed);
    root->lines->SetStrings({QStringLiteral("first line"), QString(), QStringLiteral("it's")});
    root->items->Clear();
    auto* item = static_cast<TSampleItem*>(root->items->Add());
    item->x = -1.25;
    item->name = QStringLiteral("a");
    item = static_cast<TSampleItem*>(root->items->Add());
    item->enabled = false;
    root->width = 3;
    root->unit = TSample::suMillimeter;
    root->picture = QByteArray("\x89PNG\r\n\x1A\n", 8);
    root->barcode->code = QStringLiteral("ABC-");
    root->barcode->barWidth = 0;
    for (int i = 0; i < 2; ++i) {
        auto* child = new TSample(root);
        child->SetName(QStringLiteral("Child%1").arg(i + 1));
        child->text = QString(70, QLatin1Char('a')) + QStringLiteral("'\t") + QString::fromUtf8("\xC3\xA9\xE2\x82\xAC");
        child->SetParentComponent(root);
    }
    root->link = root->children[1];
    root->children[0]->link = root;
    return root;
}

}  // namespace sample
