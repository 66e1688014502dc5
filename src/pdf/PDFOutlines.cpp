#include "pdf/PDFOutlines.h"

#include "pdf/PDFActions.h"
#include "pdf/PDFAnnotations.h"
#include "pdf/PDFDocument.h"
#include "pdf/ValueEncoding.h"

#include <algorithm>

namespace pdf {

// Entries

void TPDFOutlineNode::SetAction(TPDFAction& value)
{
    FOwner.Owner().AppendAction(value);
    FAction = &value;
}

void TPDFOutlineNode::Delete()
{
    DeleteChildren();
    if (FPrev != nullptr)
        FPrev->FNext = FNext;
    if (FNext != nullptr)
        FNext->FPrev = FPrev;
    if (FParent != nullptr)
        std::erase(FParent->FChild, this);
    FOwner.Remove(*this);
}

void TPDFOutlineNode::DeleteChildren()
{
    while (!FChild.empty())
        FChild.back()->Delete();
}

TPDFOutlineNode* TPDFOutlineNode::GetFirstChild() const
{
    const auto found = std::find_if(FChild.begin(), FChild.end(), [](const auto* c) { return c->FPrev == nullptr; });
    return found == FChild.end() ? nullptr : *found;
}

TPDFOutlineNode* TPDFOutlineNode::GetLastChild() const
{
    const auto found = std::find_if(FChild.begin(), FChild.end(), [](const auto* c) { return c->FNext == nullptr; });
    return found == FChild.end() ? nullptr : *found;
}

TPDFOutlineNode* TPDFOutlineNode::GetNext() const
{
    const int index = FOwner.IndexOf(this);
    return index + 1 < FOwner.Count() ? FOwner.FList[static_cast<std::size_t>(index + 1)].get() : nullptr;
}

TPDFOutlineNode* TPDFOutlineNode::GetPrev() const
{
    const int index = FOwner.IndexOf(this);
    return index > 0 ? FOwner.FList[static_cast<std::size_t>(index - 1)].get() : nullptr;
}

TPDFOutlineNode* TPDFOutlineNode::GetNextChild(const TPDFOutlineNode* node) const
{
    const auto found = std::find(FChild.begin(), FChild.end(), node);
    return found == FChild.end() || found + 1 == FChild.end() ? nullptr : *(found + 1);
}

TPDFOutlineNode* TPDFOutlineNode::GetPrevChild(const TPDFOutlineNode* node) const
{
    const auto found = std::find(FChild.begin(), FChild.end(), node);
    return found == FChild.end() || found == FChild.begin() ? nullptr : *(found - 1);
}

int TPDFOutlineNode::VisibleDescendants() const
{
    return TPDFOutlines::Shown(FChild);
}

void TPDFOutlineNode::Save(int rootID)
{
    TPDFDocument& doc = FOwner.Owner();
    doc.StartObj(OutlineNodeID);
    doc.WriteLine("/Title " + (FCharset == 0 ? doc.TextString(FTitle) : doc.UnicodeString(FTitle)));
    if (doc.Version() >= TPDFVersion::v14) {
        if (FColor != 0)
            doc.WriteLine("/C [" + RGBOperands(FColor) + " ]");
        const int style = (FStyle.testFlag(fsBold) ? 2 : 0) + (FStyle.testFlag(fsItalic) ? 1 : 0);
        if (style != 0)
            doc.WriteLine("/F " + QByteArray::number(style));
    }
    if (HasChildren()) {
        const int visible = VisibleDescendants();
        doc.WriteLine("/Count " + QByteArray::number(FExpanded ? visible : -visible));
        doc.WriteLine("/First " + Ref(GetFirstChild()->OutlineNodeID));
        doc.WriteLine("/Last " + Ref(GetLastChild()->OutlineNodeID));
    }
    doc.WriteLine("/Parent " + Ref(FParent != nullptr ? FParent->OutlineNodeID : rootID));
    if (FNext != nullptr)
        doc.WriteLine("/Next " + Ref(FNext->OutlineNodeID));
    if (FPrev != nullptr)
        doc.WriteLine("/Prev " + Ref(FPrev->OutlineNodeID));
    if (FAction != nullptr)
        doc.WriteLine("/A " + Ref(FAction->ActionID()));
    doc.CloseHObj();
    doc.CloseObj();
}

// The tree

TPDFOutlineNode& TPDFOutlines::Create(TPDFOutlineNode* parent, TPDFOutlineNode* prev, TPDFOutlineNode* next,
                                      const QString& title, TPDFAction* action, std::uint8_t charset)
{
    if (action != nullptr)
        FOwner.AppendAction(*action);
    FList.push_back(std::make_unique<TPDFOutlineNode>(*this));
    TPDFOutlineNode& node = *FList.back();
    node.FParent = parent;
    if (parent != nullptr)
        parent->FChild.push_back(&node);
    node.FPrev = prev;
    node.FNext = next;
    if (prev != nullptr)
        prev->FNext = &node;
    if (next != nullptr)
        next->FPrev = &node;
    node.FTitle = title;
    node.FAction = action;
    node.FCharset = charset;
    return node;
}

std::vector<TPDFOutlineNode*> TPDFOutlines::Siblings(const TPDFOutlineNode* parent) const
{
    if (parent != nullptr)
        return parent->FChild;
    std::vector<TPDFOutlineNode*> topLevel;
    for (const auto& node : FList)
        if (node->FParent == nullptr)
            topLevel.push_back(node.get());
    return topLevel;
}

TPDFOutlineNode* TPDFOutlines::LastSibling(const TPDFOutlineNode* parent) const
{
    for (TPDFOutlineNode* node : Siblings(parent))
        if (node->FNext == nullptr)
            return node;
    return nullptr;
}

TPDFOutlineNode* TPDFOutlines::FirstSibling(const TPDFOutlineNode* parent) const
{
    for (TPDFOutlineNode* node : Siblings(parent))
        if (node->FPrev == nullptr)
            return node;
    return nullptr;
}

TPDFOutlineNode& TPDFOutlines::Add(TPDFOutlineNode* node, const QString& title, TPDFAction* action,
                                   std::uint8_t charset)
{
    return AddChild(node != nullptr ? node->FParent : nullptr, title, action, charset);
}

TPDFOutlineNode& TPDFOutlines::AddFirst(TPDFOutlineNode* node, const QString& title, TPDFAction* action,
                                        std::uint8_t charset)
{
    return Add(node, title, action, charset);
}

TPDFOutlineNode& TPDFOutlines::AddChild(TPDFOutlineNode* node, const QString& title, TPDFAction* action,
                                        std::uint8_t charset)
{
    return Create(node, LastSibling(node), nullptr, title, action, charset);
}

TPDFOutlineNode& TPDFOutlines::AddChildFirst(TPDFOutlineNode* node, const QString& title, TPDFAction* action,
                                             std::uint8_t charset)
{
    return Create(node, nullptr, FirstSibling(node), title, action, charset);
}

TPDFOutlineNode& TPDFOutlines::Insert(TPDFOutlineNode* node, const QString& title, TPDFAction* action,
                                      std::uint8_t charset)
{
    if (node == nullptr)
        return Add(node, title, action, charset);
    return Create(node->FParent, node, node->FNext, title, action, charset);
}

void TPDFOutlines::Clear()
{
    while (!FList.empty())
        FList.back()->Delete();
}

int TPDFOutlines::Shown(const std::vector<TPDFOutlineNode*>& entries)
{
    // ISO 32000-1, 12.3.3, Tables 152 and 153 (/Count): each entry, plus what its open entries show.
    int count = 0;
    for (const TPDFOutlineNode* entry : entries)
        count += 1 + (entry->FExpanded ? entry->VisibleDescendants() : 0);
    return count;
}

int TPDFOutlines::IndexOf(const TPDFOutlineNode* node) const
{
    const auto found = std::find_if(FList.begin(), FList.end(), [node](const auto& n) { return n.get() == node; });
    return found == FList.end() ? -1 : static_cast<int>(found - FList.begin());
}

void TPDFOutlines::Remove(TPDFOutlineNode& node)
{
    FList.erase(FList.begin() + IndexOf(&node));
}

int TPDFOutlines::Save()
{
    OutlinesID = FOwner.GetNextID();
    for (const auto& node : FList)
        node->OutlineNodeID = FOwner.GetNextID();
    for (const auto& node : FList)
        node->Save(OutlinesID);
    FOwner.StartObj(OutlinesID);
    FOwner.WriteLine("/Type /Outlines");
    FOwner.WriteLine("/Count " + QByteArray::number(Shown(Siblings(nullptr))));
    for (const auto& node : FList) {
        if (node->FParent != nullptr)
            continue;
        if (node->FPrev == nullptr)
            FOwner.WriteLine("/First " + Ref(node->OutlineNodeID));
        if (node->FNext == nullptr)
            FOwner.WriteLine("/Last " + Ref(node->OutlineNodeID));
    }
    FOwner.CloseHObj();
    FOwner.CloseObj();
    return OutlinesID;
}

}  // namespace pdf
