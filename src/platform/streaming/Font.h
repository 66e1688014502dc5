#pragma once

#include "platform/streaming/Color.h"
#include "platform/streaming/IdentMapping.h"
#include "platform/streaming/Persistent.h"

#include <QString>

#include <cstdint>

namespace platform {

// The character set of a font (a Windows charset number); the well-known ones are written by
// name (DEFAULT_CHARSET).
enum TFontCharset : std::uint8_t {
    ANSI_CHARSET = 0,
    DEFAULT_CHARSET = 1,
    SYMBOL_CHARSET = 2,
    MAC_CHARSET = 77,
    SHIFTJIS_CHARSET = 128,
    HANGEUL_CHARSET = 129,
    JOHAB_CHARSET = 130,
    GB2312_CHARSET = 134,
    CHINESEBIG5_CHARSET = 136,
    GREEK_CHARSET = 161,
    TURKISH_CHARSET = 162,
    VIETNAMESE_CHARSET = 163,
    HEBREW_CHARSET = 177,
    ARABIC_CHARSET = 178,
    BALTIC_CHARSET = 186,
    RUSSIAN_CHARSET = 204,
    THAI_CHARSET = 222,
    EASTEUROPE_CHARSET = 238,
    OEM_CHARSET = 255,
};

TIdentMapping CharsetIdents();

// The font description that label objects store: a plain persistent, no drawing resource.
// Height is in pixels at 96 per inch, negative for a character height (the usual case);
// Size in points is derived from it and never stored.
class TFont : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(platform::TFontCharset Charset READ Charset WRITE SetCharset)
    Q_PROPERTY(platform::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(int Orientation READ Orientation WRITE SetOrientation)
    Q_PROPERTY(TFontPitch Pitch READ Pitch WRITE SetPitch)
    Q_PROPERTY(int Size READ Size WRITE SetSize STORED false)
    Q_PROPERTY(TFontStyles Style READ Style WRITE SetStyle)

public:
    enum TFontPitch { fpDefault, fpVariable, fpFixed };
    Q_ENUM(TFontPitch)
    enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
    Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
    Q_FLAG(TFontStyles)

    static constexpr int PixelsPerInch = 96;
    static inline const QString DefaultName = QStringLiteral("Tahoma");
    static constexpr int DefaultHeight = -11;  // 8 points

    explicit TFont(QObject* parent = nullptr);

    TFontCharset Charset() const { return FCharset; }
    void SetCharset(TFontCharset value) { FCharset = value; }
    TColor Color() const { return FColor; }
    void SetColor(TColor value) { FColor = value; }
    int Height() const { return FHeight; }
    void SetHeight(int value) { FHeight = value; }
    QString Name() const { return FName; }
    void SetName(const QString& value) { FName = value; }
    int Orientation() const { return FOrientation; }
    void SetOrientation(int value) { FOrientation = value; }
    TFontPitch Pitch() const { return FPitch; }
    void SetPitch(TFontPitch value) { FPitch = value; }
    int Size() const;
    void SetSize(int points);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles value) { FStyle = value; }

    void Assign(const TPersistent& source) override;

private:
    TFontCharset FCharset = DEFAULT_CHARSET;
    TColor FColor = clWindowText;
    int FHeight = DefaultHeight;
    QString FName = DefaultName;
    int FOrientation = 0;
    TFontPitch FPitch = fpDefault;
    TFontStyles FStyle;
};

}  // namespace platform

Q_DECLARE_OPERATORS_FOR_FLAGS(platform::TFont::TFontStyles)
