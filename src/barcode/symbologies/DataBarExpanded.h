#pragma once

#include "barcode/symbologies/DataBar.h"

#include <QList>

namespace barcode {

// GS1 DataBar Expanded: a GS1 element string, bracketed "(01)…(3103)…" or typed with "[" as FNC1,
// in a variable number of 12-bit symbol characters between finder patterns.
class TRssExpanded : public TRss14 {
public:
    TRssExpanded();

    void Encode() override;

    // The element string of a data text: AI digits and data with "[" where a variable-length field
    // ends. "Invalid code" or "Error" for a bracketed text with an unknown AI or a wrong length.
    static QString ElementString(const QString& code);

protected:
    // The element widths of each codeblock: a finder pattern with its one or two symbol characters,
    // the check character first.
    // With charactersPerRow, the last row of a stacked symbol gets at least two symbol characters.
    QList<QString> Codeblocks(const QString& elementString, int charactersPerRow = 0) const;
    // A light rectangle over the whole symbol, light guard modules included.
    void AddLightExtent(double width, double height);

private:
    QString CharacterWidths(int value) const;
};

// The codeblocks of GS1 DataBar Expanded in rows, separated by three separator rows; rows run in
// the reading order of ISO/IEC 24724.
class TRssExpandedStacked : public TRssExpanded {
public:
    void Encode() override;

protected:
    // Codeblocks per row; a value outside 1 to 10 counts as 2.
    int FSegmentsPerRow = 2;

private:
    struct TRow;
    TRow MakeRow(const QList<QString>& codeblocks, int number, int perRow, bool last) const;
    void DrawRow(const TRow& row, double top);
    void DrawModules(const QString& modules, double y);
};

TEncoderPtr CreateRssExpanded(const TEncoderSettings& settings);
TEncoderPtr CreateRssExpandedStacked(const TEncoderSettings& settings);

}  // namespace barcode
