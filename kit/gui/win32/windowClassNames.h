#pragma once

// The window classes of kelvo's dialogs and canvases, by which other programs (the Windows tests' helpers) find
// their windows.

namespace kit::win32 {

inline constexpr wchar_t DIALOG_CLASS_NAME[] = L"kelvo.dialog";
inline constexpr wchar_t CANVAS_CLASS_NAME[] = L"kelvo.canvas";

}  // namespace kit::win32
