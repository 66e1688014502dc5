#pragma once

#include <QFlags>
#include <QObject>

// The vocabulary of the graph model. Every value that reaches a label file is stored by its name,
// so the value names below are file keys and keep their spelling; ordinals follow the lists the
// rest of the program counts on (the fill patterns are the drawing surface's hatch numbers).
namespace document {
Q_NAMESPACE

// The unit of every length of a document, of the sheet layout and of the editor. A Centimeter
// document holds its lengths in millimetres; only what shows numbers to the user divides by 10.
enum TUnitType { Inch, Millimeter, Centimeter, Pt, Pixel };
Q_ENUM_NS(TUnitType)

enum TGridKind { gkAuto, gkFixed };
Q_ENUM_NS(TGridKind)

enum TViewKind { vkPage, vkBlank };
Q_ENUM_NS(TViewKind)

enum TPreviewHint {
    phNone = 1 << 0,
    phHeader = 1 << 1,
    phFooter = 1 << 2,
    phMarginLeft = 1 << 3,
    phMarginTop = 1 << 4,
    phMarginRight = 1 << 5,
    phMarginBottom = 1 << 6,
    phVertGap = 1 << 7,
    phHorizGap = 1 << 8,
    phLabelWidth = 1 << 9,
    phLabelHeight = 1 << 10,
    phLabelHole = 1 << 11,
    phOutputOrder = 1 << 12,
    phCutMarks = 1 << 13,
};
Q_DECLARE_FLAGS(TPreviewHints, TPreviewHint)
Q_FLAG_NS(TPreviewHints)

enum TPrintLanguage { plSpool, plXML, plEPL, plZPL, plTSPL };
Q_ENUM_NS(TPrintLanguage)

// A set member is bit (1 << ordinal), so a stored set lists its members' names in ordinal order.
enum TDesignState {
    dsFocused = 1 << 0,
    dsSelected = 1 << 1,
    dsCaptureMouse = 1 << 2,
    dsLeftButtonDown = 1 << 3,
    dsRightButtonDown = 1 << 4,
    dsDesignMode = 1 << 5,
    dsCanResize = 1 << 6,
    dsCanRotate = 1 << 7,
    dsCanEditSegment = 1 << 8,
    dsUndoStream = 1 << 9,
};
Q_DECLARE_FLAGS(TDesignStates, TDesignState)
Q_FLAG_NS(TDesignStates)

enum TGraphEditMode { emResize, emRotate, emSegment, emResizeAndRotate };
Q_ENUM_NS(TGraphEditMode)

enum TRootGraphState { rsSelecting = 1 << 0, rsInserting = 1 << 1 };
Q_DECLARE_FLAGS(TRootGraphStates, TRootGraphState)
Q_FLAG_NS(TRootGraphStates)

enum TGraphInsertType {
    gtSelect,
    gtInsertLine,
    gtInsertRect,
    gtInsertRoundRect,
    gtInsertEllipse,
    gtInsertPolygon,
    gtInsertRegularPolygon,
    gtInsertPolyline,
    gtInsertSpline,
    gtInsertFillSpline,
    gtInsertBezier,
    gtInsertFillBezier,
    gtInsertGraphClass,
    gtInsertSnapPoint,
    gtInsertGrid,
    gtInsertText,
    gtInsertImage,
    gtInsertBarcode,
};
Q_ENUM_NS(TGraphInsertType)

enum TGraphAlign { salScale, salLeft, salRight, salTop, salBottom };
Q_ENUM_NS(TGraphAlign)

enum TAlignDirection { adLeft, adRight, adTop, adBottom, adHCenter, adVCenter };
Q_ENUM_NS(TAlignDirection)

enum TArrangeOrder { aoFront, aoBack, aoTop, aoBottom };
Q_ENUM_NS(TArrangeOrder)

enum THandleKind {
    pkLeft,
    pkRight,
    pkTop,
    pkBottom,
    pkLeftTop,
    pkRightTop,
    pkLeftBottom,
    pkRightBottom,
    pkRotateLeftTop,
    pkRotateRightTop,
    pkRotateRightBottom,
    pkRotateLeftBottom,
    pkRotate,
    pkLeftRotate,
    pkTopRotate,
    pkRightRotate,
    pkBottomRotate,
    pkRotateCenter,
    pkFreeHandle,
    pkSnapHandle,
    pkGraphSnapHandle,
    pkCtrlHandle,
};
Q_ENUM_NS(THandleKind)

enum THandleStyle { psConnect = 1 << 0 };
Q_DECLARE_FLAGS(THandleStyles, THandleStyle)
Q_FLAG_NS(THandleStyles)

enum THandleAlgin { paScale, paLeft, paTop, paRight, paBottom, paLeftTop, paLeftBottom, paRightTop, paRightBottom, paNone };
Q_ENUM_NS(THandleAlgin)

enum THandleMoveStyle { msFree, msVertical, msHorizontal, msEllipse };
Q_ENUM_NS(THandleMoveStyle)

enum TGraphDataType { dtConstant, dtDataTable, dtScript };
Q_ENUM_NS(TGraphDataType)

enum TTextType { ttParagraph, ttStretch };
Q_ENUM_NS(TTextType)

enum TTextAlignH { TextAlignLeft, TextAlignHCenter, TextAlignRight };
Q_ENUM_NS(TTextAlignH)

enum TTextAlignV { TextAlignTop, TextAlignVCenter, TextAlignBottom };
Q_ENUM_NS(TTextAlignV)

enum TLineCapType { CapFlat, CapRound, CapSquare, CapTriangle };
Q_ENUM_NS(TLineCapType)

enum TFillStyleType { FillSolid, FillPattern, FillGradient };
Q_ENUM_NS(TFillStyleType)

// One value per hatch style of the drawing surface, in its order: the ordinal is the hatch number.
enum TFillPatternType {
    FillPatternHorizontal,
    FillPatternVertical,
    FillPatternForwardDiagonal,
    FillPatternBackwardDiagonal,
    FillPatternCross,
    FillPatternDiagonalCross,
    FillPattern05Percent,
    FillPattern10Percent,
    FillPattern20Percent,
    FillPattern25Percent,
    FillPattern30Percent,
    FillPattern40Percent,
    FillPattern50Percent,
    FillPattern60Percent,
    FillPattern70Percent,
    FillPattern75Percent,
    FillPattern80Percent,
    FillPattern90Percent,
    FillPatternLightDownwardDiagonal,
    FillPatternLightUpwardDiagonal,
    FillPatternDarkDownwardDiagonal,
    FillPatternDarkUpwardDiagonal,
    FillPatternWideDownwardDiagonal,
    FillPatternWideUpwardDiagonal,
    FillPatternLightVertical,
    FillPatternLightHorizontal,
    FillPatternNarrowVertical,
    FillPatternNarrowHorizontal,
    FillPatternDarkVertical,
    FillPatternDarkHorizontal,
    FillPatternDashedDownwardDiagonal,
    FillPatternDashedUpwardDiagonal,
    FillPatternDashedHorizontal,
    FillPatternDashedVertical,
    FillPatternSmallConfetti,
    FillPatternLargeConfetti,
    FillPatternZigZag,
    FillPatternWave,
    FillPatternDiagonalBrick,
    FillPatternHorizontalBrick,
    FillPatternWeave,
    FillPatternPlaid,
    FillPatternDivot,
    FillPatternDottedGrid,
    FillPatternDottedDiamond,
    FillPatternShingle,
    FillPatternTrellis,
    FillPatternSphere,
    FillPatternSmallGrid,
    FillPatternSmallCheckerBoard,
    FillPatternLargeCheckerBoard,
    FillPatternOutlinedDiamond,
    FillPatternSolidDiamond,
};
Q_ENUM_NS(TFillPatternType)

// The rows of the property panel: six category rows, then the property rows. The names are also
// the keys of the row captions in the "[Properties]" section of the language texts.
enum TGraphProperties {
    catPage,
    catNormal,
    catData,
    catText,
    catImage,
    catBarcode,
    proLabelWidth,
    proLabelHeight,
    proLabelShape,
    proLabelHole,
    proPaperWidth,
    proPaperHeight,
    proPaperType,
    proCurrentPrinter,
    proLableLayout,
    proOutputOrderHTL,
    proOutputOrderHLB,
    proOutputOrderHRT,
    proOutputOrderHRB,
    proOutputOrderVLT,
    proOutputOrderVLB,
    proOutputOrderVRT,
    proOutputOrderVRB,
    proName,
    proX,
    proY,
    proWidth,
    proHeight,
    proAngle,
    proPenColor,
    proPenColorAlpha,
    proPenWidth,
    proPenStyle,
    proBrushColor,
    proBrushColorAlpha,
    proBrushStyle,
    proBrushFillPattern,
    proBrushPatternBackColor,
    proBrushPatternColor,
    proBrushGradientStartColor,
    proBrushGradientColor,
    proBrushGradientAngle,
    proFont,
    proPolygonVertices,
    proPolygonRadius,
    proGridRows,
    proGridCols,
    proGridLeft,
    proGridTop,
    proGridRight,
    proGridBottom,
    proImageAspectRatio,
    proImageOriginalSize,
    proImageEmbed,
    proTextType,
    proWordWrap,
    proTextAlignH,
    proTextAlignV,
    proTextData,
    proBarcodeData,
    proImageData,
    proDataType,
    proDataCol,
    proDataExpression,
    proBarcodeSuppDataType,
    proBarcodeSuppData,
    proBarcodeSuppDataExpression,
    proDataGridSource,
    proDataGridRows,
    proDataGridCols,
    proDataGridReadOnly,
    proDataGridQtyCol,
    proMousePos,
    proUnitName,
    proUnitCm,
    proUnitMm,
    proUnitInch,
    proActivatedGraph,
    proSymbology,
    proDisplayCode,
    proEncodeCtrlText,
    proEncodeCtrlCode,
    proFormatHumanReadableText,
    proCodeAlignment,
    proChecksum,
    proDisplayChecksum,
    proAddStartStopChar,
    proDisplayStartStopChar,
    proStartChar,
    proStopChar,
    proDisplayIndicator,
    proBarcodeAlign,
    proExtended,
    proSupplement,
    proChecksumMode,
    proMode,
    proCodeFormat,
    proEncoding,
    proPattern,
    proVersion,
    proErrorCorrection,
    proParseTilde,
    proBarWidth,
    proBarHeight,
    proBarRatio,
    proModuleWidth,
    proGuardBar,
    proGuardBarHeight,
    proBearerBarStyle,
    proBearerBarWidth,
    proSupplementSeparation,
    proSupplementTopMargin,
    proCode128CharSet,
    proPdf417Rows,
    proPdf417Columns,
    proPdf417Truncated,
    proPdf417Micro,
    proIsbt128DataStructure,
    proMaxiSymbolCount,
    proMaxiSymbolIdx,
    proMaxiServiceClass,
    proMaxiCountryCode,
    proMaxiZipCode,
};
Q_ENUM_NS(TGraphProperties)

}  // namespace document

Q_DECLARE_OPERATORS_FOR_FLAGS(document::TPreviewHints)
Q_DECLARE_OPERATORS_FOR_FLAGS(document::TDesignStates)
Q_DECLARE_OPERATORS_FOR_FLAGS(document::TRootGraphStates)
Q_DECLARE_OPERATORS_FOR_FLAGS(document::THandleStyles)
