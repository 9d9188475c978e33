// The program's own file, as Windows tells it.

#include "kit/gui/win32/windowsApi.h"

#include <string>

#include "kit/gui/Backend.h"
#include "kit/gui/win32/wideText.h"

namespace kit::backend {

std::string programPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return "";
        if (n < path.size()) {
            path.resize(n);
            return utf8Text(path);
        }
        path.resize(path.size() * 2);  // cut: a longer path than MAX_PATH
    }
}

}  // namespace kit::backend
