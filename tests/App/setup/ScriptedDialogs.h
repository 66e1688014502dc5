#pragma once

#include "App/ui/DialogProvider.h"

#include <QDialog>
#include <QStringList>

#include <deque>
#include <functional>

namespace setuptest {

// Answers the forms' modal questions from a script and records what they asked, so that no test
// waits on a modal loop. A form shown "modally" is shown plainly; the script acts on it and closes
// it with its buttons.
class ScriptedDialogs : public app::DialogProvider {
public:
    std::function<void(QDialog& form)> FormScript;
    std::deque<app::MessageButton> MessageAnswers;
    std::deque<std::optional<QString>> InputAnswers;
    std::optional<QFont> FontAnswer;
    std::function<bool(QPrinter& printer)> PrinterSetupScript;
    std::function<bool(QPrinter& printer)> PrinterChoiceScript;
    // Looks at the program's windows while a message is asked.
    std::function<void(const QString& text)> OnMessage;
    std::deque<QString> OpenFileAnswers;
    QStringList OpenFileFilters;
    // How each step of a wait with Stop answers (going on when unset), and the waits' texts.
    std::function<bool()> WaitScript;
    QStringList WaitTexts;

    QStringList Messages;
    QStringList MessageTitles;
    QList<app::MessageButtons> MessageButtonSets;
    QStringList InputPrompts;

    int ShowModal(QDialog& form) override
    {
        form.setResult(QDialog::Rejected);
        form.show();
        if (FormScript)
            FormScript(form);
        form.hide();
        return form.result();
    }
    app::MessageButton ShowMessage(app::MessageKind kind, const QString& text, app::MessageButtons buttons) override
    {
        return ShowTitledMessage(kind, QString(), text, buttons);
    }
    // A message under the program's name is recorded with an empty title.
    app::MessageButton ShowTitledMessage(app::MessageKind, const QString& title, const QString& text,
                                         app::MessageButtons buttons) override
    {
        Messages << text;
        MessageTitles << title;
        MessageButtonSets << buttons;
        if (OnMessage)
            OnMessage(text);
        if (MessageAnswers.empty())
            return app::MessageButton::Ok;
        const app::MessageButton answer = MessageAnswers.front();
        MessageAnswers.pop_front();
        return answer;
    }
    std::optional<QString> InputBox(const QString& title, const QString& prompt, const QString&) override
    {
        InputPrompts << title + QStringLiteral("|") + prompt;
        if (InputAnswers.empty())
            return std::nullopt;
        const std::optional<QString> answer = InputAnswers.front();
        InputAnswers.pop_front();
        return answer;
    }
    std::optional<QFont> ChooseFont(const QFont&) override { return FontAnswer; }
    bool SetupPrinter(QPrinter& printer) override { return PrinterSetupScript && PrinterSetupScript(printer); }
    bool ChoosePrinter(QPrinter& printer) override { return PrinterChoiceScript && PrinterChoiceScript(printer); }
    std::function<bool()> WaitWithStop(const QString& text, const QString&) override
    {
        WaitTexts << text;
        return [this] { return !WaitScript || WaitScript(); };
    }
    std::optional<QString> OpenFileName(const QString&, const QString& filter, const QString&) override
    {
        OpenFileFilters << filter;
        if (OpenFileAnswers.empty())
            return std::nullopt;
        const QString answer = OpenFileAnswers.front();
        OpenFileAnswers.pop_front();
        return answer;
    }
};

}  // namespace setuptest
