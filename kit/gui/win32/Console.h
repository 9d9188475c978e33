#pragma once

// The console kelvo writes its trace to, when it has one. Its Ctrl+C, Ctrl+Break and close are the dialog's
// close, so the program ends as after the close box; a console of its own (started from Explorer or the Start
// menu) has QuickEdit switched off, as a selection there would block the next trace write and the dialog with
// it. A console the user started kelvo from keeps the user's settings.

#include "kit/gui/win32/windowsApi.h"

namespace kit::win32 {

// guiThread: the thread whose windows are closed.
void takeConsoleControl(DWORD guiThread);
void releaseConsoleControl();

}  // namespace kit::win32
