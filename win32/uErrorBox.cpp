/*
 * Installs the error sink: each message it receives is stored in the end-to-end dump under
 * "error", then shown in an error box titled with the program's name.
 */
#include "win32/uErrorBox.h"

#include "app/uAppErrors.h"
#include "app/uProgramTitle.h"
#include "platform/Dialogs.h"
#include "win32/uE2EDump.h"

void InstallErrorBox() {
    SetErrorSink([](const std::string& gbkMessage) {
        E2EDump::Set("error", gbkMessage);
        plat::ShowMessageBox(gbkMessage, ProgramTitle, plat::TBoxKind::Error);
    });
}
