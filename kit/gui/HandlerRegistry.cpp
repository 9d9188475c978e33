/*
 * Keeps one map from names to handlers of any of the six signatures. Each registerHandler overload
 * wraps its pointer in the variant and stores it, replacing any handler under that name.
 * registry::find returns a pointer into the map, and clear empties it.
 */
#include "kit/gui/HandlerRegistry.h"

#include <map>

namespace kit {

namespace {

std::map<std::string, registry::AnyHandler>& handlers() {
    // Built on its first call, so registering does not depend on the order in which statics are
    // set up.
    static std::map<std::string, registry::AnyHandler> map;
    return map;
}

void bind(const std::string& name, registry::AnyHandler handler) {
    handlers().insert_or_assign(name, handler);
}

}  // namespace

void registerHandler(const std::string& name, ResizeHandler handler) {
    bind(name, handler);
}
void registerHandler(const std::string& name, RedrawHandler handler) {
    bind(name, handler);
}
void registerHandler(const std::string& name, ButtonHandler handler) {
    bind(name, handler);
}
void registerHandler(const std::string& name, MotionHandler handler) {
    bind(name, handler);
}
void registerHandler(const std::string& name, WheelHandler handler) {
    bind(name, handler);
}
void registerHandler(const std::string& name, KeyHandler handler) {
    bind(name, handler);
}

namespace registry {

const AnyHandler* find(const std::string& name) {
    const auto found = handlers().find(name);
    return found == handlers().end() ? nullptr : &found->second;
}

void clear() {
    handlers().clear();
}

}  // namespace registry

}  // namespace kit
