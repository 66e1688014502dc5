#pragma once

#include "document/GraphDefines.h"
#include "platform/gdiplus/Types.h"
#include "platform/streaming/Font.h"
#include "platform/streaming/Persistent.h"

#include <QString>

class QPainter;
class QRect;

namespace platform::gdiplus {
class TGPGraphicsPath;
}

namespace document {

// How labels sit on a sheet of label stock: printer and paper, label shape and size, margins,
// gaps, rows and columns, fill order, page header and footer, print flags. Stored with its
// document under "PageOptions"; the writers' side effects are part of the model (the dialogs edit
// a layout through them). While its document is read from a stream the writers only store.
//
// All lengths are in the layout's UnitType (a Centimeter layout holds millimetres).
// LabelCornerRadius is not a length: it is the share of the label's shorter side that the corner
// arc's square spans.
class TPageOptions : public platform::TPersistent {
    Q_OBJECT
    Q_PROPERTY(QString TemplateCategory READ TemplateCategory WRITE SetTemplateCategory)
    Q_PROPERTY(QString TemplateName READ TemplateName WRITE SetTemplateName)
    Q_PROPERTY(int OutputCopies READ OutputCopies WRITE SetOutputCopies)
    Q_PROPERTY(int PrintRangeFrom READ PrintRangeFrom WRITE SetPrintRangeFrom)
    Q_PROPERTY(int PrintRangeTo READ PrintRangeTo WRITE SetPrintRangeTo)
    Q_PROPERTY(int TotalPages READ TotalPages STORED false)
    Q_PROPERTY(int LabelCount READ LabelCount WRITE SetLabelCount)
    Q_PROPERTY(QString CurPrinterName READ CurPrinterName WRITE SetCurPrinterName)
    Q_PROPERTY(bool CustomPaper READ CustomPaper WRITE SetCustomPaper)
    Q_PROPERTY(QString PaperName READ PaperName WRITE SetPaperName)
    Q_PROPERTY(int PaperType READ PaperType WRITE SetPaperType)
    Q_PROPERTY(TPrinterOrientation Orientation READ Orientation WRITE SetOrientation)
    Q_PROPERTY(double PaperWidth READ PaperWidth WRITE SetPaperWidth)
    Q_PROPERTY(double PaperHeight READ PaperHeight WRITE SetPaperHeight)
    Q_PROPERTY(double MarginLeft READ MarginLeft WRITE SetMarginLeft)
    Q_PROPERTY(double MarginRight READ MarginRight WRITE SetMarginRight)
    Q_PROPERTY(double MarginTop READ MarginTop WRITE SetMarginTop)
    Q_PROPERTY(double MarginBottom READ MarginBottom WRITE SetMarginBottom)
    Q_PROPERTY(double HorizGap READ HorizGap WRITE SetHorizGap)
    Q_PROPERTY(double VertGap READ VertGap WRITE SetVertGap)
    Q_PROPERTY(bool PrintPageHeader READ PrintPageHeader WRITE SetPrintPageHeader)
    Q_PROPERTY(QString PageHeader READ PageHeader WRITE SetPageHeader)
    Q_PROPERTY(platform::TFont* PageHeaderFont READ PageHeaderFont)
    Q_PROPERTY(bool PrintPageFooter READ PrintPageFooter WRITE SetPrintPageFooter)
    Q_PROPERTY(QString PageFooter READ PageFooter WRITE SetPageFooter)
    Q_PROPERTY(platform::TFont* PageFooterFont READ PageFooterFont)
    Q_PROPERTY(bool AutoCalcLayout READ AutoCalcLayout WRITE SetAutoCalcLayout)
    Q_PROPERTY(TOutputOrder OutputOrder READ OutputOrder WRITE SetOutputOrder)
    Q_PROPERTY(int Rows READ Rows WRITE SetRows)
    Q_PROPERTY(int Cols READ Cols WRITE SetCols)
    Q_PROPERTY(TLabelShape LabelShape READ LabelShape WRITE SetLabelShape)
    Q_PROPERTY(double LabelWidth READ LabelWidth WRITE SetLabelWidth)
    Q_PROPERTY(double LabelHeight READ LabelHeight WRITE SetLabelHeight)
    Q_PROPERTY(double LabelCornerRadius READ LabelCornerRadius WRITE SetLabelCornerRadius)
    Q_PROPERTY(double LabelHoleDiameter READ LabelHoleDiameter WRITE SetLabelHoleDiameter)
    Q_PROPERTY(bool Modified READ Modified WRITE SetModified)
    Q_PROPERTY(document::TUnitType UnitType READ UnitType WRITE SetUnitType)
    Q_PROPERTY(bool PrintCropMark READ PrintCropMark WRITE SetPrintCropMark)
    Q_PROPERTY(bool PrintLabelOutline READ PrintLabelOutline WRITE SetPrintLabelOutline)
    Q_PROPERTY(bool PrintLabelFillColor READ PrintLabelFillColor WRITE SetPrintLabelFillColor)
    Q_PROPERTY(bool IsPaperRoll READ IsPaperRoll WRITE SetIsPaperRoll)

public:
    enum TLabelShape { lsRectangle, lsRoundRect, lsEllipse, lsDisc };
    Q_ENUM(TLabelShape)
    // H fills a row first, V a column; L/R start at the left/right column, T/B at the top/bottom row.
    enum TOutputOrder { ooHLT, ooHLB, ooHRT, ooHRB, ooVLT, ooVLB, ooVRT, ooVRB };
    Q_ENUM(TOutputOrder)
    enum TPrinterOrientation { poPortrait, poLandscape };
    Q_ENUM(TPrinterOrientation)

    // The printer name a layout gets when the system has no printer.
    static inline const QString NoPrinterName = QStringLiteral("None");
    // Windows paper code of a size the user types in.
    static constexpr int UserPaperType = 256;

    Q_INVOKABLE explicit TPageOptions(QObject* parent = nullptr);

    void Assign(const platform::TPersistent& source) override;

    QString TemplateCategory() const { return FTemplateCategory; }
    void SetTemplateCategory(const QString& value);
    QString TemplateName() const { return FTemplateName; }
    void SetTemplateName(const QString& value);
    int OutputCopies() const { return FOutputCopies; }
    void SetOutputCopies(int value) { FOutputCopies = value; }
    int PrintRangeFrom() const { return FPrintRangeFrom; }
    void SetPrintRangeFrom(int value) { FPrintRangeFrom = value; }
    int PrintRangeTo() const { return FPrintRangeTo; }
    void SetPrintRangeTo(int value) { FPrintRangeTo = value; }
    // Nothing keeps a page count in the layout; printing counts its own pages.
    int TotalPages() const { return 0; }
    int LabelCount() const { return FLabelCount; }
    void SetLabelCount(int value) { FLabelCount = value; }
    QString CurPrinterName() const { return FCurPrinterName; }
    void SetCurPrinterName(const QString& value);
    bool CustomPaper() const { return FCustomPaper; }
    void SetCustomPaper(bool value) { FCustomPaper = value; }
    QString PaperName() const { return FPaperName; }
    void SetPaperName(const QString& value);
    // The Windows paper code; UserPaperType for a typed-in size, 0 when no printer paper matched
    // (printed as a typed-in size).
    int PaperType() const { return FPaperType; }
    void SetPaperType(int value);
    TPrinterOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TPrinterOrientation value);
    double PaperWidth() const { return FPaperWidth; }
    void SetPaperWidth(double value);
    double PaperHeight() const { return FPaperHeight; }
    void SetPaperHeight(double value);
    double MarginLeft() const { return FMarginLeft; }
    void SetMarginLeft(double value);
    double MarginRight() const { return FMarginRight; }
    void SetMarginRight(double value);
    double MarginTop() const { return FMarginTop; }
    void SetMarginTop(double value);
    double MarginBottom() const { return FMarginBottom; }
    void SetMarginBottom(double value);
    double HorizGap() const { return FHorizGap; }
    void SetHorizGap(double value);
    double VertGap() const { return FVertGap; }
    void SetVertGap(double value);
    bool PrintPageHeader() const { return FPrintPageHeader; }
    void SetPrintPageHeader(bool value);
    QString PageHeader() const { return FPageHeader; }
    void SetPageHeader(const QString& value);
    platform::TFont* PageHeaderFont() const { return FPageHeaderFont; }
    void SetPageHeaderFont(const platform::TFont& font);
    bool PrintPageFooter() const { return FPrintPageFooter; }
    void SetPrintPageFooter(bool value);
    QString PageFooter() const { return FPageFooter; }
    void SetPageFooter(const QString& value);
    platform::TFont* PageFooterFont() const { return FPageFooterFont; }
    void SetPageFooterFont(const platform::TFont& font);
    bool AutoCalcLayout() const { return FAutoCalcLayout; }
    void SetAutoCalcLayout(bool value);
    TOutputOrder OutputOrder() const { return FOutputOrder; }
    void SetOutputOrder(TOutputOrder value);
    int Rows() const { return FRows; }
    void SetRows(int value);
    int Cols() const { return FCols; }
    void SetCols(int value);
    TLabelShape LabelShape() const { return FLabelShape; }
    void SetLabelShape(TLabelShape value);
    double LabelWidth() const { return FLabelWidth; }
    void SetLabelWidth(double value);
    double LabelHeight() const { return FLabelHeight; }
    void SetLabelHeight(double value);
    double LabelCornerRadius() const { return FLabelCornerRadius; }
    void SetLabelCornerRadius(double value);
    double LabelHoleDiameter() const { return FLabelHoleDiameter; }
    void SetLabelHoleDiameter(double value);
    bool Modified() const { return FModified; }
    void SetModified(bool value) { FModified = value; }
    TUnitType UnitType() const { return FUnitType; }
    // Names the unit of the lengths as they are; converting is ChangeUnit.
    void SetUnitType(TUnitType value) { FUnitType = value; }
    bool PrintCropMark() const { return FPrintCropMark; }
    void SetPrintCropMark(bool value);
    bool PrintLabelOutline() const { return FPrintLabelOutline; }
    void SetPrintLabelOutline(bool value);
    bool PrintLabelFillColor() const { return FPrintLabelFillColor; }
    void SetPrintLabelFillColor(bool value) { FPrintLabelFillColor = value; }
    bool IsPaperRoll() const { return FIsPaperRoll; }
    void SetIsPaperRoll(bool value);

    // Converts every length from the layout's own unit to dstUnit (srcUnit is not used); the
    // corner share stays.
    void ChangeUnit(TUnitType srcUnit, TUnitType dstUnit);

    // Why the layout cannot describe a sheet, or empty when it can: a length that is no finite
    // number or longer than maxLength, a paper or label size that is not above zero, or more rows
    // or columns than any sheet holds. A layout read from a file is refused for any of them.
    QString LayoutProblem(double maxLength) const;
    // How many labels of `size` fit across `paper` (the same unit), gaps and margins aside: at
    // least 1, at most the most any sheet holds.
    static int SheetCapacity(double size, double paper);
    static bool GridFits(int count, double size, double paper);
    // Rows and columns bounded to what the paper holds of the labels, so that no label of a sheet
    // lies beyond it (a layout read from a file whose labels were later made larger).
    void BoundGridToSheet();

    // The least label size the layout makes: a hundredth of the unit shown (a Centimeter layout
    // holds millimetres and shows centimetres).
    double SmallestLabel() const;
    // Whether every label of a sheet lies on the paper, each at least the smallest label, with no
    // margin or gap below zero.
    bool FitsPaper() const;
    // Makes the layout fit its paper, giving up as little as it can, along each side of the paper
    // in this order: margins below zero become zero, and margins that leave no room for a label
    // a tenth of the paper each; gaps below zero become zero, and gaps too wide for the labels at
    // their smallest shrink; columns or rows that do not fit even then are dropped; last a label
    // larger than the room left shrinks to it and one below the smallest grows to it. A disc
    // takes the smaller of its two fitting sizes.
    void FitToPaper();
    // The grid fitted as above, then the largest labels it leaves room for.
    void CalcMaxLabelSize();

    // How many rows and columns of the current label size fit (at least 1), and the largest label
    // for the current rows and columns (rounded to 4 decimals).
    int MaxRows() const;
    int MaxCols() const;
    double MaxLabWidth() const;
    double MaxLabHeight() const;
    double MaxMarginLeft() const;
    double MaxMarginTop() const;
    double MaxMarginRight() const;
    double MaxMarginBottom() const;
    double MaxVertGap() const;
    double MaxHorizGap() const;

    // The grid row and column of a sheet position in the fill order.
    struct GridCell {
        int Row = 0;
        int Col = 0;
    };
    GridCell GetLabelCellByIndex(int index) const;
    // The top-left corner of the label at a sheet position, in layout units; positions beyond a
    // sheet repeat it.
    platform::gdiplus::TGPPointF GetLabelPosByIndex(int index) const;

    // Heights reserved for the header and footer text: the font's point size taken as pixels.
    float GetHeaderHeight() const;
    float GetFooterHeight() const;
    // Paint the text (with the page number already put in) in the header or footer band of the
    // page whose top-left corner is at pos, scaled by scale; nothing when that band is off.
    void PaintPageHeader(QPainter* canvas, const QString& header, platform::gdiplus::TGPPointF pos, float scale,
                         platform::gdiplus::ARGB color) const;
    void PaintPageFooter(QPainter* canvas, const QString& footer, platform::gdiplus::TGPPointF pos, float scale,
                         platform::gdiplus::ARGB color) const;

    // The outline of one label with its top-left corner at (x, y); a disc's hole stays empty when
    // the path fills or clips. The caller owns the path.
    platform::gdiplus::TGPGraphicsPath* GetPaperPath(double x, double y) const;

    // Selects the layout's printer and writes paper and orientation into its settings.
    void SaveOptionsToPrinter() const;

    double GetPaperWidthInMM() const;
    double GetPaperHeightInMM() const;

    // The picture of the sheet that the setup dialogs show, inside rect (which starts at the
    // canvas origin): the paper with an optional shadow, every label in its shape, crop marks,
    // header and footer, and the marks the hints ask for.
    void PaintPreview(QPainter* canvas, const QRect& rect, platform::TColor backColor, bool shadow,
                      TPreviewHints hints) const;

    // Transpose the paper, and the label grid about the sheet's diagonal.
    void TurnPaper();
    void TurnLabels();

private:
    bool loading() const;
    // Stores a changed value and marks the layout modified; returns whether it changed.
    template <typename T>
    bool change(T& field, const T& value);
    // One side of the paper fitted as FitToPaper says; largest makes the label the room's.
    void fitAlong(double paper, double& marginBefore, double& marginAfter, double& gap, int& count, double& size,
                  bool largest);
    void fitLayout(bool largest);
    void paintBand(QPainter* canvas, const QString& text, const platform::TFont& font, double top, double height,
                   platform::gdiplus::TGPPointF pos, float scale, platform::gdiplus::ARGB color) const;

    QString FTemplateCategory = QStringLiteral("Custom");
    QString FTemplateName = QStringLiteral("Custom");
    int FOutputCopies = 1;
    int FPrintRangeFrom = 0;
    int FPrintRangeTo = 0;
    int FLabelCount = 1;
    QString FCurPrinterName;
    bool FCustomPaper = false;
    QString FPaperName = QStringLiteral("A4");
    int FPaperType = 9;
    TPrinterOrientation FOrientation = poPortrait;
    double FPaperWidth = 8.267999649;
    double FPaperHeight = 11.69299983978;
    double FMarginLeft = 0.7874;
    double FMarginRight = 0.7874;
    double FMarginTop = 0.7874;
    double FMarginBottom = 0.7874;
    double FHorizGap = 0;
    double FVertGap = 0;
    bool FPrintPageHeader = false;
    QString FPageHeader = QStringLiteral("Torvane 7");
    platform::TFont* FPageHeaderFont;  // owned (QObject child)
    bool FPrintPageFooter = false;
    QString FPageFooter = QStringLiteral("%P%");
    platform::TFont* FPageFooterFont;  // owned (QObject child)
    bool FAutoCalcLayout = true;
    TOutputOrder FOutputOrder = ooHLT;
    int FRows = 5;
    int FCols = 2;
    TLabelShape FLabelShape = lsRoundRect;
    double FLabelWidth = 0;
    double FLabelHeight = 0;
    double FLabelCornerRadius = 0.2;
    double FLabelHoleDiameter = 0.9;
    bool FModified = false;
    TUnitType FUnitType = Inch;
    bool FPrintCropMark = false;
    bool FPrintLabelOutline = false;
    bool FPrintLabelFillColor = false;
    bool FIsPaperRoll = false;
};

}  // namespace document
