#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace app {

// The open and save file dialogs. Filters use the "Caption|*.a;*.b|Caption|*.c" form the program
// keeps its filters in. The program shows Qt's dialogs (WidgetFileChooser); tests answer from a
// script, so nothing waits on a modal dialog.
class FileChooser {
public:
    virtual ~FileChooser() = default;

    // An existing file; nothing when cancelled.
    virtual std::optional<QString> OpenFileName(const QString& filter, const QString& defaultSuffix) = 0;
    // A file to write (the dialog asks before overwriting); nothing when cancelled.
    virtual std::optional<QString> SaveFileName(const QString& filter, const QString& defaultSuffix) = 0;
};

// "Caption|*.a;*.b|Caption2|*.c" as Qt's name filters, one per pair.
QStringList NameFilters(const QString& filter);
// The pictures every picture chooser of the program offers, in the interface language.
QString PictureFileFilter();

class WidgetFileChooser : public FileChooser {
public:
    explicit WidgetFileChooser(QWidget* parent) : m_parent(parent) {}

    std::optional<QString> OpenFileName(const QString& filter, const QString& defaultSuffix) override;
    std::optional<QString> SaveFileName(const QString& filter, const QString& defaultSuffix) override;

private:
    QWidget* m_parent;
};

}  // namespace app
