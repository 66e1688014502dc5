#pragma once

// Small classes that hold one property of every kind the streams store, for the tests.

#include "platform/streaming/Collection.h"
#include "platform/streaming/Color.h"
#include "platform/streaming/Component.h"
#include "platform/streaming/Font.h"
#include "platform/streaming/StringList.h"

#include <QByteArray>

#include <memory>

namespace sample {

using platform::TColor;

// A bitmap stand-in: its bytes are the defined binary property "Data".
class TSampleBitmap : public platform::TPersistent {
    Q_OBJECT

public:
    explicit TSampleBitmap(QObject* parent = nullptr);
    void DefineProperties(platform::TFiler& filer) override;

    QByteArray bytes = QByteArray("\x01\x02\x03", 3);
};

class TSampleFill : public platform::TPersistent {
    Q_OBJECT
    Q_PROPERTY(platform::TColor Color MEMBER color)
    Q_PROPERTY(uchar Alpha MEMBER alpha)
    Q_PROPERTY(uint PatternColor MEMBER patternColor)
    Q_PROPERTY(sample::TSampleBitmap* Texture READ Texture)

public:
    explicit TSampleFill(QObject* parent = nullptr);
    TSampleBitmap* Texture() const { return texture; }

    TColor color = platform::clWhite;
    uchar alpha = 255;
    uint patternColor = 0xFF000000u;
    TSampleBitmap* texture;
};

class TSampleItem : public platform::TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(double X MEMBER x)
    Q_PROPERTY(QString Name MEMBER name)
    Q_PROPERTY(bool Enabled MEMBER enabled)

public:
    explicit TSampleItem(platform::TCollection* collection = nullptr);

    double x = 0;
    QString name;
    bool enabled = true;
};

// The nested component that a sample stores whole as the binary property "BarcodeX".
class TSampleBarcode : public platform::TComponent {
    Q_OBJECT
    Q_PROPERTY(QString Code MEMBER code)
    Q_PROPERTY(double BarWidth MEMBER barWidth)
    Q_PROPERTY(platform::TFont* CodeFont READ CodeFont)

public:
    Q_INVOKABLE explicit TSampleBarcode(platform::TComponent* owner = nullptr);
    platform::TFont* CodeFont() const { return codeFont; }
    void Loaded() override;

    QString code = QStringLiteral("1234567890");
    double barWidth = 0.0104166666666667;
    platform::TFont* codeFont;
    int loadedCalls = 0;
};

// A component that may hold another one of its kind as a nested component stream ("Inner").
class TSampleBox : public platform::TComponent {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TSampleBox(platform::TComponent* owner = nullptr);
    void DefineProperties(platform::TFiler& filer) override;

    std::unique_ptr<TSampleBox> inner;
};

class TSample : public platform::TComponent {
    Q_OBJECT
    Q_PROPERTY(qint8 Int8 MEMBER int8)
    Q_PROPERTY(short Int16 MEMBER int16)
    Q_PROPERTY(int Int32 MEMBER int32)
    Q_PROPERTY(qint64 Int64 MEMBER int64)
    Q_PROPERTY(uchar Byte MEMBER byte)
    Q_PROPERTY(ushort Word MEMBER word)
    Q_PROPERTY(uint Cardinal MEMBER cardinal)
    Q_PROPERTY(bool Flag MEMBER flag)
    Q_PROPERTY(double Real MEMBER real)
    Q_PROPERTY(float Single MEMBER single)
    Q_PROPERTY(QString Text MEMBER text)
    Q_PROPERTY(QChar Letter MEMBER letter)
    Q_PROPERTY(TSampleKind Kind MEMBER kind)
    Q_PROPERTY(TSampleOptions Options READ Options WRITE SetOptions)
    Q_PROPERTY(platform::TColor Color MEMBER color)
    Q_PROPERTY(sample::TSampleFill* Fill READ Fill)
    Q_PROPERTY(platform::TFont* Font READ Font)
    Q_PROPERTY(platform::TStringList* Lines READ Lines)
    Q_PROPERTY(platform::TCollection* Items READ Items)
    Q_PROPERTY(sample::TSample* Link MEMBER link)
    Q_PROPERTY(double Width READ Width WRITE SetWidth)
    Q_PROPERTY(TSampleUnit Unit READ Unit WRITE SetUnit)
    Q_PROPERTY(int ReadOnly READ ReadOnly)
    Q_PROPERTY(int Hidden MEMBER hidden STORED false)

public:
    enum TSampleKind { skNone, skFirst, skSecond };
    Q_ENUM(TSampleKind)
    enum TSampleOption { soBold = 1, soItalic = 2, soWide = 4, soLast = 1 << 15 };
    Q_DECLARE_FLAGS(TSampleOptions, TSampleOption)
    Q_FLAG(TSampleOptions)
    enum TSampleUnit { suInch, suMillimeter };
    Q_ENUM(TSampleUnit)

    Q_INVOKABLE explicit TSample(platform::TComponent* owner = nullptr);

    TSampleFill* Fill() const { return fill; }
    platform::TFont* Font() const { return font; }
    platform::TStringList* Lines() const { return lines; }
    platform::TCollection* Items() const { return items; }
    double Width() const { return width; }
    // Outside loading a width is taken in the current unit; while loading it is stored as it is.
    void SetWidth(double value) { width = value; }
    TSampleUnit Unit() const { return unit; }
    // Outside loading a change of unit converts the width; while loading it only stores.
    void SetUnit(TSampleUnit value);
    int ReadOnly() const { return 5; }
    TSampleOptions Options() const { return options; }
    void SetOptions(TSampleOptions value) { options = value; }

    void DefineProperties(platform::TFiler& filer) override;
    void Loaded() override;
    void GetChildren(const std::function<void(platform::TComponent*)>& proc,
                     const platform::TComponent* root) const override;
    bool HasParent() const override { return true; }
    void SetParentComponent(platform::TComponent* parent) override;

    qint8 int8 = -5;
    short int16 = 1000;
    int int32 = 7;
    qint64 int64 = 1;
    uchar byte = 200;
    ushort word = 60000;
    uint cardinal = 1;
    bool flag = true;
    double real = 2.5;
    float single = 1.5f;
    QString text = QStringLiteral("default");
    QChar letter = QLatin1Char('x');
    TSampleKind kind = skFirst;
    TSampleOptions options = soBold;
    TColor color = platform::clBlack;
    TSampleFill* fill;
    platform::TFont* font;
    platform::TStringList* lines;
    platform::TCollection* items;
    TSample* link = nullptr;
    double width = 1;
    TSampleUnit unit = suInch;
    int hidden = 3;
    QByteArray picture;
    TSampleBarcode* barcode;
    QList<TSample*> children;
    TSample* parentSample = nullptr;
    int loadedCalls = 0;
    int childrenWhenLoaded = -1;
};

// Registers the sample classes with the class registry (once).
void RegisterSampleClasses();

// A sample with every property away from its default, two items, two children and a link.
TSample* MakeFullSample(platform::TComponent* owner = nullptr);

}  // namespace sample

Q_DECLARE_OPERATORS_FOR_FLAGS(sample::TSample::TSampleOptions)
