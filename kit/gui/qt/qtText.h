#pragma once

// The kit's texts (UTF-8) as Qt's.

#include <QString>
#include <string>

namespace kit {

inline QString qtText(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

}  // namespace kit
