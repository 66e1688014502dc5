#pragma once

#include "barcode/AbstractBarcode.h"
#include "barcode/EncoderSettings.h"

#include <QStringList>

#include <cstdint>

namespace barcode {

// GS1 DataBar Omnidirectional, and the base of the whole DataBar family: the value computations and
// the width algorithm of ISO/IEC 24724. The data text is a GTIN without its check digit (13 digits),
// or with it (14 digits, the usual GS1 form).
class TRss14 : public TAbstractBarcode {
public:
    TRss14();

    void Encode() override;

    // Elements in one odd or even width group of a data character.
    virtual int GetElementCount() const;
    // The element widths of the whole symbol, one digit per element, starting with a light element.
    virtual QString GetSymbolWidths(std::int64_t value);
    // The widths of one data character (1 to 4; odd ones are outer characters), odd and even
    // elements interleaved, odd first.
    virtual QString GetCharWidths(int charIndex, int group, int evenValue, int oddValue);
    virtual int GetChecksum(const QStringList& chars);

    static int GetOuterGroup(int value);
    static int GetInnerGroup(int value);
    // n over r, exact for every value the width algorithm asks for.
    static std::int64_t Combinations(int n, int r);
    // The element widths of one odd or even group: the value-to-widths algorithm of ISO/IEC 24724.
    QString GetWidths(int value, int modules, int maxWidth, bool noNarrow) const;
    // Widths to modules, "1" dark and "0" light, colours alternating from startDark.
    static QString WidthsToModules(const QString& widths, bool startDark);
    static int CharToDigit(QChar digit);
    // The check-sum weights of the family are successive powers of 3 modulo the check-sum modulus.
    static int Weight(int index, int modulus);
    // n alternating colours in the pattern language, starting dark or light.
    static QString Colours(qsizetype n, bool startDark);
    static QString Reversed(QString text);

protected:
    // The number the symbol carries, from the data text; "Invalid code" when it cannot be one.
    std::int64_t SymbolValue() const;
    // The largest number the variant can carry.
    virtual std::int64_t MaxValue() const;
    // "(01)", the 13 digits and their check digit, when DisplayCode asks for it.
    void SetHumanReadableText();
    // Draws the width string from CurrentX, starting light, full bar height.
    void DrawWidths(const QString& widths);

    bool FLinkageFlag = false;
    QString FDataChar1;
    QString FDataChar2;
    QString FDataChar3;
    QString FDataChar4;
    QString FFinder1;
    QString FFinder2;

private:
    // The widths of data character 1 to 4 of the value.
    QString CharWidths(int charIndex, int value);
};

// Two rows: the first half of the symbol 5 modules high, a separator and the second half 7 modules high.
class TRss14Stacked : public TRss14 {
public:
    void Encode() override;

protected:
    // The top row's and the bottom row's modules of the 46 widths: top starts light, bottom dark.
    void SplitRows(QString& topModules, QString& bottomModules);
    // Dark modules of a separator row: module by module, or as rectangles reaching BarWidthAdjustment
    // into the row above, each widened by it where a dark run ends.
    void DrawSeparator(const QString& modules, double y);
};

// Two full-height rows with three separator rows between them.
class TRss14StackedOmnidirectional : public TRss14Stacked {
public:
    void Encode() override;

    // The separator of a row with its finder zone (modules from..to): complement outside, an
    // alternating pattern restarted at every dark row module inside; the ends are light.
    static QString GetSeparator(const QString& rowModules, int zoneFrom, int zoneTo);
};

// GS1 DataBar Limited: GTINs that start with 0 or 1, two 14-element characters and a check pattern.
class TRssLimited : public TRss14 {
public:
    int GetElementCount() const override;
    QString GetSymbolWidths(std::int64_t value) override;
    QString GetCharWidths(int charIndex, int group, int evenValue, int oddValue) override;
    int GetChecksum(const QStringList& chars) override;

    static int GetGroup(int value);

protected:
    std::int64_t MaxValue() const override;
};

// The factory's creators: module width, bar height and the code.
TEncoderPtr CreateRss14(const TEncoderSettings& settings);
TEncoderPtr CreateRss14Stacked(const TEncoderSettings& settings);
TEncoderPtr CreateRss14StackedOmnidirectional(const TEncoderSettings& settings);
TEncoderPtr CreateRssLimited(const TEncoderSettings& settings);

}  // namespace barcode
