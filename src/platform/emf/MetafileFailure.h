#pragma once

#include "platform/text/Reason.h"

#include <QObject>

namespace platform::emf {

namespace MetafileFailures {
Q_NAMESPACE

// Why a metafile, or a record or a bitmap in it, cannot be read; the program words each in the
// user's language, with the values the comment names. A message names the place first (a
// record, a bitmap's header) and then what is wrong there.
enum class MetafileFailure {
    NeedsBytes,           // the bytes needed, the offset, the bytes left
    OffsetBeyond,         // the offset, the bytes there are
    RecordPlace,          // the record's index, its type, its offset
    PolygonPoints,        // the points of the polygons, the points given
    RegionMode,           // the mode
    CopyModeOnly,
    PatternNoBitmap,
    SecondHeader,
    Signature,
    PixelFormatOutside,
    NotMetafile,
    EndsWithoutEof,       // the records read
    EndsInRecordHead,     // the records read
    TooManyRecords,       // the most records
    SizeDoesNotFit,       // the record, its size, the bytes left
    HeaderShort,          // the record, its size
    DibHeaderOutside,     // its size, its offset, the record's size
    DibBitsOutside,       // the same
    DibIndicesWithTable,
    DibTableDoesNotFit,   // the entries
    DibUsage,             // the colour usage
    DibHeader,
    DibMasks,
    DibHeaderSize,        // the header's size
    DibHeaderLonger,      // the header's size, the bytes given
    DibPlanes,            // the planes
    DibCompression,       // the compression, the bits per pixel
    DibTopDown,
    DibEmpty,             // width, height
    DibTooLarge,          // width, height
    DibBands,
    DibNoScanLines,
    DibEmptyMask,
    DibTableTooLong,      // the entries, the bits per pixel
    DibBitsShort,         // the bytes needed, the bytes given
    DibNoBits,
    RunCut,
    CompressedBits,
    RegionShort,          // the region's size
    RegionNotRectangles,  // the header's size, its type
    RegionTooMany,        // the rectangles, the bytes
    NotWindowsMetafile,
    PlaceableFrame,       // left, top, right, bottom, the units per inch
    NoWindow,
    RecordShort,          // the record, its size
    GrowsTooLarge,        // the most bytes
};
Q_ENUM_NS(MetafileFailure)

// What a record asks that is not drawn as it asks; the rest of the metafile is drawn.
enum class MetafileProblem {
    UnreadRecord,         // why it cannot be read
    PathTooLong,          // the most elements
    NoStockObject,        // the stock object
    EmptyObject,          // the object's index
    NoSavedState,         // the state asked for, the states saved
    RegionMode,           // the mode
    ZeroExtent,
    ZeroDenominator,
    ExtentRange,
    SingularTransform,
    TransformMode,        // the mode
    TooManySavedStates,   // the most states
    PathNotWidened,
    ObjectIndexOutside,   // the index, the entries of the table
    RegionsNotFramed,
    RegionBrush,          // the object's index
    SourceOutside,        // left, top, right, bottom, the bitmap's width and height
};
Q_ENUM_NS(MetafileProblem)

}  // namespace MetafileFailures

using MetafileFailures::MetafileFailure;
using MetafileFailures::MetafileProblem;

}  // namespace platform::emf
