/*
 * Builds kelvo's dialog for the backend tests. loadKelvoDialog opens the kit and loads kelvo.led,
 * recordHandlers binds recording handlers and clears the shared record, and showKelvoDialog shows
 * the dialog centred and pumps the queue. RecordedDialogTest runs these in that order for each
 * test and closes the kit afterwards.
 */
#include "kelvoDialog.h"

#include "app/startup.h"
#include "kit/gui/Gui.h"
#include "kit/gui/Handlers.h"
#include "kit/gui/win32/Window.h"

InputCalls recorded;

InputCalls& inputRecord() {
    return recorded;
}

namespace {

int ignoreResize(kit::Element*, int, int) {
    return kit::HANDLER_DEFAULT;
}

int ignoreRedraw(kit::Element*, float, float) {
    return kit::HANDLER_DEFAULT;
}

}  // namespace

std::string loadKelvoDialog() {
    // Static, so the pointers handed to kit::open stay valid after this function returns.
    static int argc = 1;
    static char name[] = "Win32BackendTest";
    static char* argv[] = {name, nullptr};
    static char** arguments = argv;
    kit::open(&argc, &arguments);
    return kit::load("kelvo.led");
}

void recordHandlers() {
    recorded = InputCalls();
    registerHandlers({ignoreResize, ignoreRedraw, recordButton, recordMotion, recordWheel, recordKey});
}

void showKelvoDialog() {
    kit::showCentered(kit::lookup("main"));
    pumpMessages();
}

void pumpMessages() {
    MSG message;
    // A null window empties the thread's whole queue. TranslateMessage queues each key's character
    // messages, which the same loop then delivers.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

HWND dialogWindow() {
    return kit::win32::windowOf(kit::lookup("main"));
}

HWND canvasWindow() {
    return kit::win32::windowOf(kit::lookup("datascreen"));
}

void RecordedDialogTest::SetUp() {
    ASSERT_EQ(loadKelvoDialog(), "");
    recordHandlers();
    showKelvoDialog();
    ASSERT_NE(canvasWindow(), nullptr);
    ASSERT_EQ(GetFocus(), canvasWindow());
    // Cleared again so that the calls made while the dialog was shown are not counted.
    recorded = InputCalls();
}

void RecordedDialogTest::TearDown() {
    kit::close();
}
