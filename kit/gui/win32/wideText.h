/*
 * Each conversion calls the Windows API twice: the first call, with no buffer, returns the length
 * the result needs, and the second fills a string made exactly that long.
 */
#pragma once

// The kit's texts (UTF-8) as the wide-character API's (UTF-16), and back.

#include "kit/gui/win32/windowsApi.h"

#include <string>

namespace kit {

inline std::wstring wideText(const std::string& text) {
    // An empty input returns at once, because the API treats a length of zero as a failure rather
    // than as an empty result.
    if (text.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

inline std::string utf8Text(const std::wstring& wide) {
    if (wide.empty()) return {};
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), n, nullptr, nullptr);
    return text;
}

}  // namespace kit
