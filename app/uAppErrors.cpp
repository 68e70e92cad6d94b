/*
 * Reports errors as text, either to a sink set by SetErrorSink or, when none is set, in an error
 * message box. RunStep runs one step and reports whatever std::exception it throws.
 */
#include "app/uAppErrors.h"

#include <exception>

#include "app/uProgramTitle.h"
#include "platform/Dialogs.h"

namespace {
std::function<void(const std::string&)> g_errorSink;
}

void SetErrorSink(std::function<void(const std::string&)> sink) {
    g_errorSink = std::move(sink);
}

void ShowErrorMessage(const std::string& gbkMessage) {
    if (g_errorSink) {
        g_errorSink(gbkMessage);
        return;
    }
    plat::ShowMessageBox(gbkMessage, ProgramTitle, plat::TBoxKind::Error);
}

std::string CurrentExceptionMessage() {
    try {
        // Rethrows the exception being handled; called outside a catch handler, std::terminate
        // runs.
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error";
    }
}

bool RunStep(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const std::exception&) {
        ShowErrorMessage(CurrentExceptionMessage());
        return false;
    }
}
