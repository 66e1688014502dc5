#pragma once

#include "document/GraphDefines.h"

#include <QString>

namespace app {

// Where the panel takes its captions: the current language's texts. An empty answer means the
// language has none, and the English caption stands in.
class PropertyCaptions {
public:
    virtual ~PropertyCaptions() = default;
    // The caption of a row or category.
    virtual QString Caption(document::TGraphProperties key) const = 0;
    // The name of a kind of label object by its class name ("TTextGraph"): the caption of its
    // insert command; "TGraph" names a group, "" the state with nothing focused.
    virtual QString GraphKindName(const QString& className) const = 0;
};

QString EnglishCaption(document::TGraphProperties key);
QString EnglishGraphKindName(const QString& className);

// The captions of the language, each empty one replaced by the English caption; without a
// language, the English captions.
class CaptionsWithFallback {
public:
    CaptionsWithFallback() = default;
    explicit CaptionsWithFallback(const PropertyCaptions* language) : m_language(language) {}
    void SetLanguage(const PropertyCaptions* language) { m_language = language; }
    QString Caption(document::TGraphProperties key) const;
    QString GraphKindName(const QString& className) const;

private:
    const PropertyCaptions* m_language = nullptr;
};

}  // namespace app
