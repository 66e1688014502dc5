#pragma once

#include "barcode/BarcodeTypes.h"
#include "barcode/EncodingTrials.h"
#include "barcode/component/BarcodeX.h"
#include "document/DataGraph.h"

#include <optional>

namespace document {

// The barcode object of a label. It owns one barcode component, which holds every setting of the
// symbol and draws it; around it the graph adds the data binding of the code (the data value) and
// of the EAN/UPC add-on, the fitting of the bars into the box at every drawing, the box width that
// follows the code when the data changes, and quarter-turn snapping of the angle. The component's
// whole state is stored in the label as the binary property "BarcodeX", a complete component
// stream of its own.
//
// Lengths: the component works in the unit of the document (inches, millimetres, centimetres).
// A document in points or pixels has no barcode unit of its own; its barcodes work in inches.
class TBarcodeGraph : public TDataGraph {
    Q_OBJECT
    Q_PROPERTY(document::TGraphDataType SuppDataType READ SuppDataType WRITE SetSuppDataType)
    Q_PROPERTY(QString SuppDataValue READ SuppDataValue WRITE SetSuppDataValue)
    Q_PROPERTY(QString SuppDataExpression READ SuppDataExpression WRITE SetSuppDataExpression)
    Q_PROPERTY(barcode::TBarcodeX* BarCode READ BarCode)
    Q_PROPERTY(document::TTextAlignH BarcodeAlign READ BarcodeAlign WRITE SetBarcodeAlign)

public:
    // The constructor of streams: the data value stays "TempValue" until the stream sets it.
    Q_INVOKABLE explicit TBarcodeGraph(platform::TComponent* owner = nullptr);
    // The constructor of the insertion tool: a symbol of that symbology showing its sample code.
    Q_INVOKABLE TBarcodeGraph(platform::TComponent* owner, barcode::TBarcodeSymbology type);

    // The code a new barcode of the symbology shows.
    static QString SampleCode(barcode::TBarcodeSymbology symbology);

    barcode::TBarcodeX* BarCode() const { return FBarcodeX; }
    TGraphDataType SuppDataType() const { return FSuppDataType; }
    void SetSuppDataType(TGraphDataType value) { FSuppDataType = value; }
    QString SuppDataValue() const { return FSuppDataValue; }
    // The add-on code; the box is fitted as it is for the code and its right edge follows the
    // add-on. Raises barcode::EInvalidSetting when the component refuses it (not 2 or 5 digits).
    void SetSuppDataValue(const QString& value);
    // Whether the data binding gives the symbol its add-on: an EAN/UPC symbol with its add-on
    // switched on, the add-on bound to the data table.
    bool BindsAddOn() const;
    // The add-on code a data row gives. A code the symbol cannot carry is kept all the same, so
    // that the label of that row never shows another row's add-on: the symbol shows the error
    // sign instead, and EncodingError says why.
    void SetBoundSuppDataValue(const QString& value);
    // Which add-on the symbol carries; the add-on shows the graph's add-on code in as many digits as
    // the kind has.
    void SetSupplement(barcode::TSupplement value);
    QString SuppDataExpression() const { return FSuppDataExpression; }
    void SetSuppDataExpression(const QString& value) { FSuppDataExpression = value; }
    // Which point of the box stays put when its width follows the code.
    TTextAlignH BarcodeAlign() const { return FBarcodeAlign; }
    void SetBarcodeAlign(TTextAlignH value) { FBarcodeAlign = value; }

    // The module width and bar height in the component's unit; the box takes the bars' size.
    void SetBarWidth(double value);
    void SetBarHeight(double value);
    // Snaps the angle to the nearest quarter turn (45 goes to 0, 46 to 90).
    void AdjustAngle();

    // Why the current code cannot be shown as a symbol (the data gave none, or an add-on the
    // symbol cannot carry; the input check or the encoder refused it), or empty when it can. Such
    // a barcode draws the error sign.
    QString EncodingError();

    // Why the box cannot hold the symbol's texts and bars that can be read on a surface of that
    // many dots per inch (the texts take its height, or leave bars narrower than two dots), or
    // empty when it can; 0 dots per inch for a surface other than a printer's page (a PDF, a
    // picture, the design view), on which bars are judged as a 600 dpi printer makes them. Such a barcode draws the error sign in
    // its box rather than a symbol that cannot be read.
    QString BoxProblem(double dotsPerInch = 0);

    // The code follows the data value; outside loading the box width follows the code.
    void SetDataValue(const QString& value) override;
    // Whether the data gives a code at all, the symbology's input rule on the value, then whether
    // the encoder can encode it (a code too long for the symbol's capacity, a character its mode
    // cannot carry): each distinct value is encoded once while the barcode's settings stay as they
    // are.
    QString ValueProblem(const QString& value) const override;
    // The same for the code of a label whose add-on is the given one (of 2 or 5 digits).
    QString ValueProblemWithAddOn(const QString& value, const QString& addOn) const;
    // Why an add-on code cannot be the symbol's add-on ("... (add-on)"), or empty when it can.
    QString SuppValueProblem(const QString& value) const;
    void DrawGraph(platform::gdiplus::TGPGraphics* g) override;
    // A barcode turned with the mouse comes to rest at the nearest quarter turn.
    void MouseUp(TMouseButton button, TShiftState shift, double x, double y) override;
    platform::gdiplus::TGPSizeF ConstrainSize(double width, double height) const override;
    void CopyFrom(const TGraph& source) override;
    void DefineProperties(platform::TFiler& filer) override;
    void Loaded() override;

private:
    // The component takes the document's unit (inches for points and pixels).
    void SyncBarcodeUnit() const;
    // A length of the document in the component's unit, and back from inches.
    double ToBarcodeUnit(double length) const;
    double InchesToBarcodeUnit(double inches) const;
    // The box width for the current bars and the zones beside them, in the document's unit (0
    // while nothing is encoded).
    double BoxWidthForBars();
    // The width of the light-margin zones that hold digits of an EAN/UPC symbol, in inches, measured
    // on the surface; the component takes the width of one zone. 0 for a symbol without them.
    double FitDigitZones(const platform::gdiplus::TGPGraphics& measure);
    // After a new code or add-on: a graph read from a file fills its box with the first one, then
    // the box width follows the bars, the anchor's side of the box staying put.
    void FollowBars(TTextAlignH anchor);
    // The box the symbol is drawn in, from the graph's handles, in the document's unit.
    platform::gdiplus::TGPRectF Box() const;
    // Sets bar height and width, and the guard bars and digit zones of EAN/UPC symbols, so that
    // the symbol fills the box (document units) with its texts; false when the code cannot be
    // encoded. Whether the box is too small for the texts and bars that can be read is kept.
    bool FitBarsToBox(double boxWidth, double boxHeight);
    // Whether the last fitting left the box too small for the texts and bars that can be read on
    // a surface of that many dots per inch (0 when not known).
    bool BoxTooSmall(double dotsPerInch) const;
    // Sets the bar height (with bars of the given height in inches, guard bars left out) or the bar
    // width (with bars of the given width) so that the bars take the room in inches.
    enum class FitAxis { Width, Height };
    void FitLength(FitAxis axis, double reached, double room, double guard = 0);
    void ReadBarcodeX(const QByteArray& block);
    // ValueProblem for the code with the add-on code given, or with the component's own.
    QString CodeProblem(const QString& value, const std::optional<QString>& addOn) const;
    // Why a code given by a data table or the clock cannot be shown: it is empty.
    QString MissingCode(const QString& value) const;
    // Why the data leaves the symbol nothing of its own to show, though the component may draw
    // one: no code, or an add-on of a row that the symbol cannot carry. Such a symbol is drawn as
    // the error sign alone.
    QString BoundDataProblem() const;

    barcode::TBarcodeX* FBarcodeX;  // owned (child component)
    TGraphDataType FSuppDataType = dtConstant;
    QString FSuppDataExpression;
    QString FSuppDataValue;
    double FInchQuietZoneHeight = 0;
    TTextAlignH FBarcodeAlign = TextAlignHCenter;
    // Whether the last fitting left the bars too low to read, and the narrowest bar it gave
    // (inches; 0 for symbols of square modules).
    bool FBarsTooLow = false;
    double FNarrowestBar = 0;
    // Whether a text of the last fitting would have to be made too small to read to fit the width.
    bool FTextsTooWide = false;
    // False from loading until a first value is fitted to the box or the bars are given a width.
    bool FBarsFitToBox = true;
    // What encoding the values checked before a run gave.
    mutable barcode::TEncodingTrials FEncodingTrials;
};

}  // namespace document
