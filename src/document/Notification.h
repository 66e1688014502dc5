#pragma once

#include <QString>

#include <variant>
#include <vector>

namespace platform::gdiplus {
class TGPGraphics;
}

namespace document {

class TCtrlHandle;
class TGraph;

// The requests a graph sends to its tree: they travel up to the root, which passes the ones graphs
// answer to every graph depth-first in drawing order and turns the others into events of the
// editor. The numbers are the program's own; 2 and 3 are not used.
enum TGraphNotification {
    gnRepaintAll = 0,
    gnRepaintRect = 1,
    gnDeselectOthers = 4,
    gnFocusedToSelected = 5,
    gnSetCursor = 6,
    gnSnapHighlight = 7,
    gnConnectHandle = 8,
    gnDisconnectHandle = 9,
    gnGetFocused = 10,
    gnGetGraphics = 11,
    gnGetRoot = 12,
    gnSelectInRect = 13,
    gnDrawSelectionFrames = 14,
    gnMoveSelected = 15,
    gnFindByName = 16,
    gnResolveLinks = 17,
    gnCollectSelected = 18,
    gnEditText = 19,
    gnEditImage = 20,
    gnFocusChanged = 21,
    gnGraphAdded = 22,
    gnGraphInserted = 23,
    gnGetHandleRect = 24,
    gnDrawHandle = 25,
    gnRedrawHandle = 26,
    gnSaveUndoState = 27,
};

using TGraphList = std::vector<TGraph*>;

// One parameter or result of a notification: a number, a text, or a typed reference to a
// graph, a handle, a drawing surface or a list of graphs (never owned).
using TNotificationValue =
    std::variant<double, QString, TGraph*, TCtrlHandle*, platform::gdiplus::TGPGraphics*, TGraphList*>;
using TNotificationParams = std::vector<TNotificationValue>;
using TNotificationResult = std::vector<TNotificationValue>;

// The parameter at `index` when it holds a T; T{} (0, "", nullptr) otherwise.
template <class T>
T NotificationParam(const TNotificationParams& params, std::size_t index)
{
    if (index < params.size())
        if (const T* value = std::get_if<T>(&params[index]))
            return *value;
    return T{};
}

}  // namespace document
