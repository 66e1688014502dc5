#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace pdf {

class TPDFDocument;

// Something a reader does: open a URI, go to a page, run JavaScript. Actions belong to the document,
// which numbers them when they are registered and writes them at EndDoc; Next chains another action
// that runs after this one.
class TPDFAction {
public:
    TPDFAction() = default;
    virtual ~TPDFAction() = default;
    TPDFAction(const TPDFAction&) = delete;
    TPDFAction& operator=(const TPDFAction&) = delete;

    TPDFDocument* Owner() const { return FOwner; }
    int ActionID() const { return FActionID; }
    TPDFAction* Next() const { return FNext; }
    // Refuses a next action whose chain leads back to this one: a reader would run them forever.
    void SetNext(TPDFAction* next);

    // Writes the action object.
    virtual void Save() = 0;

protected:
    // Writes the action object: its line of keys, made once the object is open so that its strings
    // are encrypted for it, then the chained action, when there is one.
    void WriteAction(const std::function<QByteArray()>& keys);

private:
    friend class TPDFActions;
    friend class TPDFDocument;

    TPDFDocument* FOwner = nullptr;
    int FActionID = 0;
    TPDFAction* FNext = nullptr;
};

class TPDFURLAction : public TPDFAction {
public:
    const QString& URL() const { return FURL; }
    // Refuses an empty URL.
    void SetURL(const QString& value);
    void Save() override;

private:
    QString FURL;
};

class TPDFGoToPageAction : public TPDFAction {
public:
    int PageIndex() const { return FPageIndex; }
    void SetPageIndex(int value);
    // Page units from the top edge.
    int TopOffset() const { return FTopOffset; }
    void SetTopOffset(int value);
    // True keeps the reader's zoom and fits the page width; False keeps zoom and left edge.
    bool NoChangeZoom() const { return FChange; }
    void SetNoChangeZoom(bool value) { FChange = value; }
    // The target page must exist by now: an index past the last page raises std::out_of_range.
    void Save() override;

private:
    int FTopOffset = 0;
    int FPageIndex = 0;
    bool FChange = false;
};

// Runs a piece of JavaScript, for example from a form field's event.
class TPDFJavaScriptAction : public TPDFAction {
public:
    const QString& JavaScript() const { return FJavaScript; }
    void SetJavaScript(const QString& value) { FJavaScript = value; }
    void Save() override;

private:
    QString FJavaScript;
};

// Every action of a document, owned, in registration order.
class TPDFActions {
public:
    explicit TPDFActions(TPDFDocument& owner) : FOwner(owner) {}

    int Add(std::unique_ptr<TPDFAction> action);
    int IndexOf(const TPDFAction* action) const;
    int Count() const { return static_cast<int>(FActions.size()); }
    TPDFAction& operator[](int index) const { return *FActions.at(static_cast<std::size_t>(index)); }
    void Clear() { FActions.clear(); }

private:
    TPDFDocument& FOwner;
    std::vector<std::unique_ptr<TPDFAction>> FActions;
};

}  // namespace pdf
