#include "platform/gdiplus/Font.h"

#include "platform/gdiplus/Graphics.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>

#include <cmath>
#include <optional>
#include <utility>

namespace platform::gdiplus {

namespace {

const QString fallbackFamily = QStringLiteral("DejaVu Sans");

QString installedFamily(const QString& name)
{
    const QStringList families = QFontDatabase::families();
    for (const QString& family : families)
        if (family.compare(name, Qt::CaseInsensitive) == 0)
            return family;
    return QString();
}

// The family the font system picks for a name it does not have.
QString substituteFor(const QString& name)
{
    QFont font(name);
    font.setStyleHint(QFont::AnyStyle, QFont::PreferOutline);
    return QFontInfo(font).family();
}

// The family for a name, found once per name for the program.
QString lookUpFamily(const QString& name)
{
    static QHash<QString, QString> resolved;
    const QString key = name.trimmed().toLower();
    if (const auto found = resolved.constFind(key); found != resolved.cend())
        return *found;

    QString family = installedFamily(name.trimmed());
    if (family.isEmpty() && !key.isEmpty()) {
        // fontconfig answers every name; only a substitute that differs from its answer for a
        // name that cannot exist is one meant for this name (a metric-compatible alias).
        const QString substitute = substituteFor(name.trimmed());
        if (substitute != substituteFor(QStringLiteral("torvane-no-such-font-family")))
            family = installedFamily(substitute);
    }
    if (family.isEmpty())
        family = installedFamily(fallbackFamily);
    if (family.isEmpty())
        family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    resolved.insert(key, family);
    return family;
}

}  // namespace

QString ResolveFontFamily(const QString& name)
{
    // Drawing asks for the same name over and over: the last answer, without a key to make.
    thread_local std::optional<std::pair<QString, QString>> last;
    if (last && last->first == name)
        return last->second;
    last.emplace(name, lookUpFamily(name));
    return last->second;
}

TGPFontFamily::TGPFontFamily(const QString& name) : m_family(ResolveFontFamily(name)) {}

Status TGPFontFamily::GetFamilyName(QString* name) const
{
    if (!name)
        return InvalidParameter;
    *name = m_family;
    return Ok;
}

QFont TGPFontFamily::ReferenceFont(int style) const
{
    QFont font;
    font.setFamilies({m_family});
    font.setPixelSize(referenceEm);
    font.setBold((style & FontStyleBold) != 0);
    font.setItalic((style & FontStyleItalic) != 0);
    font.setUnderline((style & FontStyleUnderline) != 0);
    font.setStrikeOut((style & FontStyleStrikeout) != 0);
    // Outlines without hinting scale linearly, so that a text measures the same at every size.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::ForceOutline));
    font.setKerning(true);
    return font;
}

bool TGPFontFamily::IsStyleAvailable(int style) const
{
    return IsAvailable() && QFontInfo(ReferenceFont(style)).family() == m_family;
}

int TGPFontFamily::GetEmHeight(int style) const { return int(QRawFont::fromFont(ReferenceFont(style)).unitsPerEm()); }

int TGPFontFamily::GetCellAscent(int style) const
{
    const QFontMetricsF metrics(ReferenceFont(style));
    return int(std::lround(metrics.ascent() * GetEmHeight(style) / referenceEm));
}

int TGPFontFamily::GetCellDescent(int style) const
{
    const QFontMetricsF metrics(ReferenceFont(style));
    return int(std::lround(metrics.descent() * GetEmHeight(style) / referenceEm));
}

int TGPFontFamily::GetLineSpacing(int style) const
{
    const QFontMetricsF metrics(ReferenceFont(style));
    return int(std::lround(metrics.lineSpacing() * GetEmHeight(style) / referenceEm));
}

TGPFont::TGPFont(const QString& familyName, float emSize, int style, Unit unit)
    : m_family(familyName), m_size(emSize), m_style(style & 0x0f), m_unit(unit)
{
}

TGPFont::TGPFont(const TGPFontFamily* family, float emSize, int style, Unit unit)
    : m_family(family ? *family : TGPFontFamily()), m_size(emSize), m_style(style & 0x0f), m_unit(unit)
{
}

Status TGPFont::GetFamily(TGPFontFamily* family) const
{
    if (!family)
        return InvalidParameter;
    *family = m_family;
    return Ok;
}

double TGPFont::EmInches() const
{
    switch (m_unit) {
    case UnitPoint: return m_size / 72.0;
    case UnitInch: return m_size;
    case UnitDocument: return m_size / 300.0;
    case UnitMillimeter: return m_size / 25.4;
    case UnitDisplay:
    case UnitPixel: return m_size / 96.0;
    default: return -1;
    }
}

float TGPFont::GetHeight(const TGPGraphics* graphics) const
{
    if (!graphics)
        return 0;
    const QFontMetricsF metrics(ReferenceFont());
    return float(metrics.lineSpacing() * graphics->EmInWorld(*this) / TGPFontFamily::referenceEm);
}

float TGPFont::GetHeight(float dpi) const
{
    const QFontMetricsF metrics(ReferenceFont());
    const double emPixels = EmInches() >= 0 ? EmInches() * dpi : m_size;
    return float(metrics.lineSpacing() * emPixels / TGPFontFamily::referenceEm);
}

}  // namespace platform::gdiplus
