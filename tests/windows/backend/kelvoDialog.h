#pragma once

// kelvo's dialog as the Win32 backend builds it from kelvo.led (read from the working folder), for tests that
// send its windows Windows' messages in the test's own thread, as the event loop would hand them over.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/support/inputRecorder.h"

// The calls of the recording handlers since the record was last cleared (resizes and redraws are not noted).
extern InputCalls recorded;

// Opens the kit and loads kelvo.led; "" or the loader's error.
std::string loadKelvoDialog();
// Registers handlers that record each call (and return kit::HANDLER_DEFAULT) under the names kelvo.led binds,
// and clears the record.
void recordHandlers();
// Shows the loaded dialog as the program does at start and handles what that queued.
void showKelvoDialog();
// Handles every message queued for the test's thread.
void pumpMessages();
HWND dialogWindow();
HWND canvasWindow();

// Each test on the dialog, built anew with the recording handlers and shown; the kit is closed after it.
class RecordedDialogTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
};
