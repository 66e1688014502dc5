#pragma once

#include <QObject>

namespace pdf {

namespace PageProblems {
Q_NAMESPACE

// What a page draws otherwise than it was asked, or leaves out: a metafile's records the page
// cannot follow, text whose characters no installed font has. The run reports name them in the
// user's language, with the values the comment names.
enum class PageProblem {
    RecordNotDrawn,          // a kind of record that is not translated
    ClipTooOften,
    DrawingBeyondPage,
    MoreRecords,             // how many records more were not drawn as they ask
    RecordsEndEarly,         // where they end
    EmfPlusOnly,
    ClipCombination,
    ClipBeyondPage,
    PatternBrush,
    MirroredText,
    ShearedText,
    PngBits,
    Transparency,
    JpegBits,
    ShearedPicture,
    PictureTooLarge,         // its width and height, the width and height shown, the most pixels
    PicturesTooLarge,        // the most pixels of all pictures together
    MetafileBounds,          // the widest side in points, the widest a page can have
    MissingCharacters,       // the characters' codes, the text
    AtRecord,                // where a record's problem is: its index, its type, the problem
};
Q_ENUM_NS(PageProblem)

}  // namespace PageProblems

using PageProblems::PageProblem;

}  // namespace pdf
