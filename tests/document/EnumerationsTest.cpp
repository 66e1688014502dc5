// The value names are file keys and language-text keys: each list is checked, name by name and
// in ordinal order, against the lists the program's files and texts were made with.
#include "document/AppDefines.h"
#include "document/GraphDefines.h"

#include <QMetaEnum>

#include <gtest/gtest.h>

namespace document {
namespace {

struct EnumList {
    QMetaEnum enumerator;
    int count;
    const char* names;  // separated by ", "
};

QStringList Names(const QMetaEnum& enumerator)
{
    QStringList names;
    for (int i = 0; i < enumerator.keyCount(); ++i)
        names.append(QString::fromLatin1(enumerator.key(i)));
    return names;
}

bool IsSet(const QMetaEnum& enumerator)
{
    return enumerator.isFlag();
}

TEST(Enumerations, NamesAndCountsInOrdinalOrder)
{
    const EnumList lists[] = {
        {QMetaEnum::fromType<TUnitType>(), 5, "Inch, Millimeter, Centimeter, Pt, Pixel"},
        {QMetaEnum::fromType<TGridKind>(), 2, "gkAuto, gkFixed"},
        {QMetaEnum::fromType<TViewKind>(), 2, "vkPage, vkBlank"},
        {QMetaEnum::fromType<TPreviewHints>(), 14,
         "phNone, phHeader, phFooter, phMarginLeft, phMarginTop, phMarginRight, phMarginBottom, phVertGap, "
         "phHorizGap, phLabelWidth, phLabelHeight, phLabelHole, phOutputOrder, phCutMarks"},
        {QMetaEnum::fromType<TPrintLanguage>(), 5, "plSpool, plXML, plEPL, plZPL, plTSPL"},
        {QMetaEnum::fromType<TDesignStates>(), 10,
         "dsFocused, dsSelected, dsCaptureMouse, dsLeftButtonDown, dsRightButtonDown, dsDesignMode, dsCanResize, "
         "dsCanRotate, dsCanEditSegment, dsUndoStream"},
        {QMetaEnum::fromType<TGraphEditMode>(), 4, "emResize, emRotate, emSegment, emResizeAndRotate"},
        {QMetaEnum::fromType<TRootGraphStates>(), 2, "rsSelecting, rsInserting"},
        {QMetaEnum::fromType<TGraphInsertType>(), 18,
         "gtSelect, gtInsertLine, gtInsertRect, gtInsertRoundRect, gtInsertEllipse, gtInsertPolygon, "
         "gtInsertRegularPolygon, gtInsertPolyline, gtInsertSpline, gtInsertFillSpline, gtInsertBezier, "
         "gtInsertFillBezier, gtInsertGraphClass, gtInsertSnapPoint, gtInsertGrid, gtInsertText, gtInsertImage, "
         "gtInsertBarcode"},
        {QMetaEnum::fromType<TGraphAlign>(), 5, "salScale, salLeft, salRight, salTop, salBottom"},
        {QMetaEnum::fromType<TAlignDirection>(), 6, "adLeft, adRight, adTop, adBottom, adHCenter, adVCenter"},
        {QMetaEnum::fromType<TArrangeOrder>(), 4, "aoFront, aoBack, aoTop, aoBottom"},
        {QMetaEnum::fromType<THandleKind>(), 22,
         "pkLeft, pkRight, pkTop, pkBottom, pkLeftTop, pkRightTop, pkLeftBottom, pkRightBottom, pkRotateLeftTop, "
         "pkRotateRightTop, pkRotateRightBottom, pkRotateLeftBottom, pkRotate, pkLeftRotate, pkTopRotate, "
         "pkRightRotate, pkBottomRotate, pkRotateCenter, pkFreeHandle, pkSnapHandle, pkGraphSnapHandle, "
         "pkCtrlHandle"},
        {QMetaEnum::fromType<THandleStyles>(), 1, "psConnect"},
        {QMetaEnum::fromType<THandleAlgin>(), 10,
         "paScale, paLeft, paTop, paRight, paBottom, paLeftTop, paLeftBottom, paRightTop, paRightBottom, paNone"},
        {QMetaEnum::fromType<THandleMoveStyle>(), 4, "msFree, msVertical, msHorizontal, msEllipse"},
        {QMetaEnum::fromType<TGraphDataType>(), 3, "dtConstant, dtDataTable, dtScript"},
        {QMetaEnum::fromType<TTextType>(), 2, "ttParagraph, ttStretch"},
        {QMetaEnum::fromType<TTextAlignH>(), 3, "TextAlignLeft, TextAlignHCenter, TextAlignRight"},
        {QMetaEnum::fromType<TTextAlignV>(), 3, "TextAlignTop, TextAlignVCenter, TextAlignBottom"},
        {QMetaEnum::fromType<TLineCapType>(), 4, "CapFlat, CapRound, CapSquare, CapTriangle"},
        {QMetaEnum::fromType<TFillStyleType>(), 3, "FillSolid, FillPattern, FillGradient"},
        {QMetaEnum::fromType<TFillPatternType>(), 53,
         "FillPatternHorizontal, FillPatternVertical, FillPatternForwardDiagonal, FillPatternBackwardDiagonal, "
         "FillPatternCross, FillPatternDiagonalCross, FillPattern05Percent, FillPattern10Percent, "
         "FillPattern20Percent, FillPattern25Percent, FillPattern30Percent, FillPattern40Percent, "
         "FillPattern50Percent, FillPattern60Percent, FillPattern70Percent, FillPattern75Percent, "
         "FillPattern80Percent, FillPattern90Percent, FillPatternLightDownwardDiagonal, "
         "FillPatternLightUpwardDiagonal, FillPatternDarkDownwardDiagonal, FillPatternDarkUpwardDiagonal, "
         "FillPatternWideDownwardDiagonal, FillPatternWideUpwardDiagonal, FillPatternLightVertical, "
         "FillPatternLightHorizontal, FillPatternNarrowVertical, FillPatternNarrowHorizontal, "
         "FillPatternDarkVertical, FillPatternDarkHorizontal, FillPatternDashedDownwardDiagonal, "
         "FillPatternDashedUpwardDiagonal, FillPatternDashedHorizontal, FillPatternDashedVertical, "
         "FillPatternSmallConfetti, FillPatternLargeConfetti, FillPatternZigZag, FillPatternWave, "
         "FillPatternDiagonalBrick, FillPatternHorizontalBrick, FillPatternWeave, FillPatternPlaid, "
         "FillPatternDivot, FillPatternDottedGrid, FillPatternDottedDiamond, FillPatternShingle, "
         "FillPatternTrellis, FillPatternSphere, FillPatternSmallGrid, FillPatternSmallCheckerBoard, "
         "FillPatternLargeCheckerBoard, FillPatternOutlinedDiamond, FillPatternSolidDiamond"},
        {QMetaEnum::fromType<TGraphProperties>(), 123,
         "catPage, catNormal, catData, catText, catImage, catBarcode, proLabelWidth, proLabelHeight, "
         "proLabelShape, proLabelHole, proPaperWidth, proPaperHeight, proPaperType, proCurrentPrinter, "
         "proLableLayout, proOutputOrderHTL, proOutputOrderHLB, proOutputOrderHRT, proOutputOrderHRB, "
         "proOutputOrderVLT, proOutputOrderVLB, proOutputOrderVRT, proOutputOrderVRB, proName, proX, proY, "
         "proWidth, proHeight, proAngle, proPenColor, proPenColorAlpha, proPenWidth, proPenStyle, proBrushColor, "
         "proBrushColorAlpha, proBrushStyle, proBrushFillPattern, proBrushPatternBackColor, proBrushPatternColor, "
         "proBrushGradientStartColor, proBrushGradientColor, proBrushGradientAngle, proFont, proPolygonVertices, "
         "proPolygonRadius, proGridRows, proGridCols, proGridLeft, proGridTop, proGridRight, proGridBottom, "
         "proImageAspectRatio, proImageOriginalSize, proImageEmbed, proTextType, proWordWrap, proTextAlignH, "
         "proTextAlignV, proTextData, proBarcodeData, proImageData, proDataType, proDataCol, proDataExpression, "
         "proBarcodeSuppDataType, proBarcodeSuppData, proBarcodeSuppDataExpression, proDataGridSource, "
         "proDataGridRows, proDataGridCols, proDataGridReadOnly, proDataGridQtyCol, proMousePos, proUnitName, "
         "proUnitCm, proUnitMm, proUnitInch, proActivatedGraph, proSymbology, proDisplayCode, proEncodeCtrlText, "
         "proEncodeCtrlCode, proFormatHumanReadableText, proCodeAlignment, proChecksum, proDisplayChecksum, "
         "proAddStartStopChar, proDisplayStartStopChar, proStartChar, proStopChar, proDisplayIndicator, "
         "proBarcodeAlign, proExtended, proSupplement, proChecksumMode, proMode, proCodeFormat, proEncoding, "
         "proPattern, proVersion, proErrorCorrection, proParseTilde, proBarWidth, proBarHeight, proBarRatio, "
         "proModuleWidth, proGuardBar, proGuardBarHeight, proBearerBarStyle, proBearerBarWidth, "
         "proSupplementSeparation, proSupplementTopMargin, proCode128CharSet, proPdf417Rows, proPdf417Columns, "
         "proPdf417Truncated, proPdf417Micro, proIsbt128DataStructure, proMaxiSymbolCount, proMaxiSymbolIdx, "
         "proMaxiServiceClass, proMaxiCountryCode, proMaxiZipCode"},
        {QMetaEnum::fromType<AppDefines::TDlgMessage>(), 26,
         "pmErr_NoFile, pmErr_WrongFileType, pmErr_WrongBarcodeData, pmErr_DupeGridCol, pmErr_WrongColName, "
         "pmErr_NoFilenameForPrint, pmInfo_SaveChanges, pmInfo_Input, pmInfo_InputGridColName, pmInfo_NoPrinter, "
         "pmConf_ReplaceGridData, pmConf_DelGridRow, pmConf_DelGridCol, pmConf_EmptyGridCol, pmConf_EmptyGridRow, "
         "pmInfo_InputTemplateName, pmConf_DelTemplate, pmConf_DelImage, pmInfo_OpenExportFolder, pmErr_SqlNotAQuery, "
         "pmErr_SqlManyStatements, pmErr_ReadOnlyFile, pmConf_ReadOutsideFile, pmInfo_ReadingFile, pmInfo_Stop, "
         "pmErr_SizeNotPositive"},
        {QMetaEnum::fromType<AppDefines::TGridDataFrom>(), 3, "dfInner, dfLink, dfDatabase"},
        {QMetaEnum::fromType<AppDefines::TDateTimeFormat>(), 5,
         "FUN_DATE_MDY, FUN_DATE_DMY, FUN_DATE_YMD, FUN_TIME_HMS, FUN_TIME_HM"},
    };
    for (const EnumList& list : lists) {
        const QStringList expected = QString::fromLatin1(list.names).split(QStringLiteral(", "));
        ASSERT_EQ(expected.size(), list.count) << list.enumerator.name();
        EXPECT_EQ(Names(list.enumerator), expected) << list.enumerator.name();
        // Ordinals count from 0 in list order; a set's member n is bit n.
        for (int i = 0; i < list.enumerator.keyCount(); ++i)
            EXPECT_EQ(list.enumerator.value(i), IsSet(list.enumerator) ? 1 << i : i)
                << list.enumerator.name() << " " << list.enumerator.key(i);
    }
}

}  // namespace
}  // namespace document
