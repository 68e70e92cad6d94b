/*
 * Errors go to a critical box titled with the program's name. The application object installs that
 * box as the error sink and catches any std::exception thrown while an event is delivered,
 * reporting its message instead of ending the program.
 */
#include "qt/shell/uApplication.h"

#include <QMessageBox>

#include "app/uProgramTitle.h"
#include "platform/Errors.h"
#include "qt/shell/uE2EDump.h"
#include "qt/shell/uQtText.h"

void ShowErrorBox(const std::string& gbkMessage) {
    // Recorded before the box opens, because critical() blocks until the box is dismissed.
    E2EDump::Set("error", ToQ(gbkMessage));
    QMessageBox::critical(nullptr, QString::fromUtf8(ProgramTitle), ToQ(gbkMessage));
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    SetErrorSink(ShowErrorBox);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception&) {
        // Our exceptions (Exception and its kinds) derive from std::exception; their messages are GBK.
        ShowErrorMessage(CurrentExceptionMessage());
        // The event counts as handled, so the event loop goes on after the report.
        return true;
    }
}
