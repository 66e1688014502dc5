#pragma once

#include "App/ui/WizardControl.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace wizardtest {

// A form holding a wizard of three pages A, B and C, each with a field to focus.
class WizardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_form.resize(500, 320);
        auto* layout = new QVBoxLayout(&m_form);
        layout->setContentsMargins(0, 0, 0, 0);
        m_wizard = new app::TQWizard(&m_form);
        layout->addWidget(m_wizard);
        for (const char* name : {"A", "B", "C"})
            m_pages.append(addPage(QString::fromLatin1(name)));
        a = m_pages[0];
        b = m_pages[1];
        c = m_pages[2];
    }

    // A page with a field at the end of the wizard.
    app::TQWizardCustomPage* addPage(const QString& name)
    {
        auto* page = new app::TQWizardInteriorPage;
        page->setObjectName(name);
        page->Header().Title().SetText(QStringLiteral("Page ") + name);
        auto* field = new QLineEdit(page);
        (new QVBoxLayout(page))->addWidget(field);
        page->SetWizard(m_wizard);
        return page;
    }
    void show()
    {
        m_wizard->Loaded();
        m_form.show();
    }
    void press(app::TQWizardButtonKind kind) { m_wizard->Button(kind).Control()->click(); }
    QPushButton* button(app::TQWizardButtonKind kind) { return m_wizard->Button(kind).Control(); }

    QDialog m_form;
    app::TQWizard* m_wizard = nullptr;
    QList<app::TQWizardCustomPage*> m_pages;
    app::TQWizardCustomPage* a = nullptr;
    app::TQWizardCustomPage* b = nullptr;
    app::TQWizardCustomPage* c = nullptr;
};

}  // namespace wizardtest
