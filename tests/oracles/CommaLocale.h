#pragma once

#include <QLocale>

#include <clocale>
#include <gtest/gtest.h>
#include <string>

namespace oracles {

// A test whose checks run with a comma-decimal locale in force in both the C library and Qt, so that
// number text that depends on the user's locale shows up as a failure.
class CommaDecimalLocale : public testing::Test {
protected:
    void SetUp() override
    {
        FSavedLocale = std::setlocale(LC_ALL, nullptr);
        ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "locales-all is missing";
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    void TearDown() override
    {
        std::setlocale(LC_ALL, FSavedLocale.c_str());
        QLocale::setDefault(QLocale::c());
    }

private:
    std::string FSavedLocale;
};

}  // namespace oracles
