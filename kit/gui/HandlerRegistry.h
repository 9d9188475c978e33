#pragma once

// The names under which handlers are registered (see Handlers.h), for the kit's own event dispatch.

#include <string>
#include <variant>

#include "kit/gui/Handlers.h"

namespace kit::registry {

using AnyHandler = std::variant<ResizeHandler, RedrawHandler, ButtonHandler, MotionHandler, WheelHandler, KeyHandler>;

// The handler registered under name, or nullptr.
const AnyHandler* find(const std::string& name);

// The handler registered under name with exactly the signature H, or nullptr.
template <class H>
H findAs(const std::string& name) {
    if (name.empty()) return nullptr;
    const AnyHandler* handler = find(name);
    if (!handler) return nullptr;
    const H* typed = std::get_if<H>(handler);
    return typed ? *typed : nullptr;
}

void clear();

}  // namespace kit::registry
