#pragma once

// The window class of kelvo's dialogs, by which other programs (the Windows tests' helpers) find the dialog.

namespace kit::win32 {

inline constexpr wchar_t DIALOG_CLASS_NAME[] = L"kelvo.dialog";

}  // namespace kit::win32
