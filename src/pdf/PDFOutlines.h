#pragma once

#include "pdf/Bitmap.h"
#include "pdf/FontStyle.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace pdf {

class TPDFAction;
class TPDFDocument;
class TPDFOutlines;

// One bookmark. The tree owns every entry; sibling order is held by the Prev and Next links, not by
// the order in which entries were made.
class TPDFOutlineNode {
public:
    explicit TPDFOutlineNode(TPDFOutlines& owner) : FOwner(owner) {}
    TPDFOutlineNode(const TPDFOutlineNode&) = delete;
    TPDFOutlineNode& operator=(const TPDFOutlineNode&) = delete;

    TPDFAction* Action() const { return FAction; }
    // Registers the action with the document, which must be generating.
    void SetAction(TPDFAction& value);
    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& value) { FTitle = value; }
    // Red, green and blue in the low three bytes; 0 (black) writes no colour.
    TColor Color() const { return FColor; }
    void SetColor(TColor value) { FColor = value; }
    // Bold and italic are written; the other styles have no outline form.
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles value) { FStyle = value; }
    bool Expanded() const { return FExpanded; }
    void SetExpanded(bool value) { FExpanded = value; }
    // 0 writes the title as a literal string, any other charset as a UTF-16 string.
    std::uint8_t Charset() const { return FCharset; }
    void SetCharset(std::uint8_t value) { FCharset = value; }
    // The number of direct children.
    int Count() const { return static_cast<int>(FChild.size()); }
    bool HasChildren() const { return !FChild.empty(); }
    TPDFOutlineNode* Parent() const { return FParent; }

    // Deletes the children, then the entry itself: the entry must not be used afterwards.
    void Delete();
    void DeleteChildren();
    TPDFOutlineNode* GetFirstChild() const;
    TPDFOutlineNode* GetLastChild() const;
    TPDFOutlineNode* GetNextSibling() const { return FNext; }
    TPDFOutlineNode* GetPrevSibling() const { return FPrev; }
    // Neighbours in creation order across all levels.
    TPDFOutlineNode* GetNext() const;
    TPDFOutlineNode* GetPrev() const;
    // Neighbours of a child in this entry's child list; nil when node is no child or at that end.
    TPDFOutlineNode* GetNextChild(const TPDFOutlineNode* node) const;
    TPDFOutlineNode* GetPrevChild(const TPDFOutlineNode* node) const;

private:
    friend class TPDFOutlines;

    // Entries shown when this entry is open: each child, and the shown entries of each open child.
    int VisibleDescendants() const;
    void Save(int rootID);

    int OutlineNodeID = 0;
    std::vector<TPDFOutlineNode*> FChild;
    TPDFOutlines& FOwner;
    TPDFOutlineNode* FParent = nullptr;
    TPDFOutlineNode* FPrev = nullptr;
    TPDFOutlineNode* FNext = nullptr;
    QString FTitle;
    bool FExpanded = false;
    std::uint8_t FCharset = 0;
    TPDFAction* FAction = nullptr;
    TColor FColor = 0;
    TFontStyles FStyle;
};

// The document outline, built while the document is generated and written at EndDoc.
class TPDFOutlines {
public:
    explicit TPDFOutlines(TPDFDocument& owner) : FOwner(owner) {}

    // A new last sibling of node (of the top level when node is nil).
    TPDFOutlineNode& Add(TPDFOutlineNode* node, const QString& title, TPDFAction* action = nullptr,
                         std::uint8_t charset = 0);
    // The same as Add: the new entry goes after the last sibling too.
    TPDFOutlineNode& AddFirst(TPDFOutlineNode* node, const QString& title, TPDFAction* action = nullptr,
                              std::uint8_t charset = 0);
    // A new last child of node (a top-level entry when node is nil).
    TPDFOutlineNode& AddChild(TPDFOutlineNode* node, const QString& title, TPDFAction* action = nullptr,
                              std::uint8_t charset = 0);
    // A new first child of node (the first top-level entry when node is nil).
    TPDFOutlineNode& AddChildFirst(TPDFOutlineNode* node, const QString& title, TPDFAction* action = nullptr,
                                   std::uint8_t charset = 0);
    // A new next sibling of node, directly after it; like Add when node is nil.
    TPDFOutlineNode& Insert(TPDFOutlineNode* node, const QString& title, TPDFAction* action = nullptr,
                            std::uint8_t charset = 0);
    void Delete(TPDFOutlineNode& node) { node.Delete(); }
    void Clear();
    TPDFOutlineNode* GetFirstNode() const { return FList.empty() ? nullptr : FList.front().get(); }
    // Entries at all levels.
    int Count() const { return static_cast<int>(FList.size()); }
    TPDFDocument& Owner() const { return FOwner; }

    // Numbers and writes the tree; returns the root's object number.
    int Save();

private:
    friend class TPDFOutlineNode;

    // A new entry under parent, linked between the siblings prev and next (either may be nil).
    TPDFOutlineNode& Create(TPDFOutlineNode* parent, TPDFOutlineNode* prev, TPDFOutlineNode* next,
                            const QString& title, TPDFAction* action, std::uint8_t charset);
    std::vector<TPDFOutlineNode*> Siblings(const TPDFOutlineNode* parent) const;
    TPDFOutlineNode* LastSibling(const TPDFOutlineNode* parent) const;
    TPDFOutlineNode* FirstSibling(const TPDFOutlineNode* parent) const;
    // Entries shown at these entries' level and below: each of them, and what each open one shows.
    static int Shown(const std::vector<TPDFOutlineNode*>& entries);
    int IndexOf(const TPDFOutlineNode* node) const;
    void Remove(TPDFOutlineNode& node);

    int OutlinesID = 0;
    std::vector<std::unique_ptr<TPDFOutlineNode>> FList;
    TPDFDocument& FOwner;
};

}  // namespace pdf
