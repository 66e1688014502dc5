#pragma once

#include "platform/gdiplus/Enums.h"

#include <QFont>
#include <QString>

namespace platform::gdiplus {

class TGPGraphics;

// The installed family that stands for a requested family name: the family itself when it is
// installed, else the family fontconfig substitutes for that name specifically (Arial → Liberation
// Sans), else DejaVu Sans. The same name always gives the same family.
QString ResolveFontFamily(const QString& name);

// A font family by name, resolved to an installed family. Metrics are in design units.
class TGPFontFamily {
public:
    explicit TGPFontFamily(const QString& name = QString());

    TGPFontFamily* Clone() const { return new TGPFontFamily(*this); }

    // The installed family that is used.
    Status GetFamilyName(QString* name) const;
    QString FamilyName() const { return m_family; }
    bool IsAvailable() const { return !m_family.isEmpty(); }
    bool IsStyleAvailable(int style) const;
    int GetEmHeight(int style) const;
    int GetCellAscent(int style) const;
    int GetCellDescent(int style) const;
    int GetLineSpacing(int style) const;
    Status GetLastStatus() const { return IsAvailable() ? Ok : FontFamilyNotFound; }

    // The family at the reference size at which text is laid out, in pixels per em.
    static constexpr int referenceEm = 256;
    QFont ReferenceFont(int style) const;

private:
    QString m_family;
};

// A font: family, size in a unit, style bits. Point, inch, millimetre, document and display
// sizes are physical sizes; a pixel size is 1/96 inch, as font heights are everywhere in this
// program; a world size is in the world units of the surface.
class TGPFont {
public:
    TGPFont(const QString& familyName, float emSize, int style = FontStyleRegular, Unit unit = UnitPoint);
    TGPFont(const TGPFontFamily* family, float emSize, int style = FontStyleRegular, Unit unit = UnitPoint);

    TGPFont* Clone() const { return new TGPFont(*this); }

    Status GetFamily(TGPFontFamily* family) const;
    const TGPFontFamily& Family() const { return m_family; }
    float GetSize() const { return m_size; }
    int GetStyle() const { return m_style; }
    Unit GetUnit() const { return m_unit; }
    bool IsAvailable() const { return m_family.IsAvailable(); }
    Status GetLastStatus() const { return m_family.GetLastStatus(); }

    // Line spacing in the world units of the graphics, or in pixels at the given resolution.
    float GetHeight(const TGPGraphics* graphics) const;
    float GetHeight(float dpi) const;

    // The em size in inches, or a negative value for a size in world units.
    double EmInches() const;
    QFont ReferenceFont() const { return m_family.ReferenceFont(m_style); }

private:
    TGPFontFamily m_family;
    float m_size;
    int m_style;
    Unit m_unit;
};

}  // namespace platform::gdiplus
