#include "app/descriptionPath.h"

#include <filesystem>
#include <system_error>

#include "app/config.h"
#include "kit/gui/Gui.h"

namespace fs = std::filesystem;

std::string installedDescription(const std::string& fileName, const std::string& executable) {
    if (executable.empty()) return "";
    // Paths are UTF-8 text here, whatever the system's own narrow encoding (on Windows, a code page).
    return (fs::u8path(executable).parent_path() / KELVO_DATA_FROM_BIN / fileName).u8string();
}

std::string executablePath() {
    return kit::programPath();
}

std::string descriptionPath(const std::string& fileName, const std::string& executable) {
    std::error_code error;
    // Anything but "no such entry" (a folder, a link, even an entry that cannot be examined) is the user's.
    if (fs::symlink_status(fileName, error).type() != fs::file_type::not_found) return fileName;
    const std::string installed = installedDescription(fileName, executable);
    if (!installed.empty() && fs::exists(fs::u8path(installed), error)) return installed;
    return fileName;
}
