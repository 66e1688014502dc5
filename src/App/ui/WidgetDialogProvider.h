#pragma once

#include "App/ui/DialogProvider.h"

class QWidget;

namespace app {

// The program's modal windows: Qt's message, input, font, file and page-setup dialogs, each in
// front of the window it belongs to (DialogOwner).
class WidgetDialogProvider : public DialogProvider {
public:
    explicit WidgetDialogProvider(QWidget* parent);

    int ShowModal(QDialog& form) override;
    MessageButton ShowMessage(MessageKind kind, const QString& text, MessageButtons buttons) override;
    MessageButton ShowTitledMessage(MessageKind kind, const QString& title, const QString& text,
                                    MessageButtons buttons) override;
    std::optional<QString> InputBox(const QString& title, const QString& prompt, const QString& value) override;
    std::optional<QFont> ChooseFont(const QFont& font) override;
    bool SetupPrinter(QPrinter& printer) override;
    bool ChoosePrinter(QPrinter& printer) override;
    MessageButton AskToGoOn(const QString& text) override;
    std::optional<QString> SaveFileName(const QString& title, const QString& filter, const QString& defaultSuffix,
                                        const QString& current) override;
    std::optional<QString> OpenFileName(const QString& title, const QString& filter, const QString& current) override;
    std::optional<QString> ChooseFolder(const QString& title, const QString& current) override;
    std::function<bool()> WaitWithStop(const QString& text, const QString& stop) override;

private:
    QWidget* m_parent;
};

}  // namespace app
