/*
 * Looks attributes up by a linear search of a name-value list, overwrites an existing name or
 * appends a new one, and links each added child back to its parent.
 */
#include "kit/gui/Element.h"

namespace kit {

const std::string& Element::attribute(const std::string& attributeName) const {
    // Function-local static, so the reference returned for an unset attribute stays valid.
    static const std::string none;
    for (const led::Attribute& a : attributes_)
        if (a.name == attributeName) return a.value;
    return none;
}

void Element::setAttribute(const std::string& attributeName, const std::string& value) {
    for (led::Attribute& a : attributes_) {
        if (a.name == attributeName) {
            a.value = value;
            return;
        }
    }
    attributes_.push_back({attributeName, value});
}

void Element::addChild(Element* child) {
    child->parent_ = this;
    children_.push_back(child);
}

}  // namespace kit
