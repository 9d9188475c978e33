// The program's own file, as Linux tells it.

#include <filesystem>
#include <system_error>

#include "kit/gui/Backend.h"

namespace kit::backend {

std::string programPath() {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

}  // namespace kit::backend
