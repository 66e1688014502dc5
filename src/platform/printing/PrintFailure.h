#pragma once

#include <QObject>

namespace platform {

namespace PrintFailures {
Q_NAMESPACE

// Why a print job did not reach its printer; the program words each in the user's language, with
// the values the comment names.
enum class PrintFailure {
    NotInstalled,   // the printer
    NoCupsFilter,
};
Q_ENUM_NS(PrintFailure)

}  // namespace PrintFailures

using PrintFailures::PrintFailure;

}  // namespace platform
