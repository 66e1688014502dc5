#pragma once

namespace gallery {

// Makes the predefined shapes known to the class registry, so label files, the clipboard and undo
// snapshots that name them can be read; the program calls it at start next to
// document::RegisterDocumentClasses. Registered in five groups: arrows, basic shapes, 3-D shapes,
// objects, flow-chart symbols, and with them their common ancestor TProceduredGraph.
void RegisterGalleryClasses();

// Forgets them again, group by group in the same order.
void UnRegisterGalleryClasses();

}  // namespace gallery
