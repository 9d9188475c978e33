#pragma once

// What an interface description says once it is parsed and checked: a flat list of elements in the order
// they are written, each child placed once, no cycles. Children are indices into the list, so an element
// that a name places somewhere appears once, under its parent, whatever the order of the definitions.

#include <cstddef>
#include <string>
#include <vector>

namespace kit::led {

enum class Kind { Dialog, Label, Canvas, VBox, HBox };

struct Attribute {
    std::string name;
    std::string value;
};

constexpr long NO_PARENT = -1;

struct ElementDescription {
    Kind kind = Kind::Label;
    std::string name;  // "" for an element written inline
    std::size_t line = 0;
    std::vector<Attribute> attributes;
    std::vector<std::size_t> children;  // indices into Description::elements, in the written order
    long parent = NO_PARENT;

    // The attribute's value, or nullptr when the element does not set it.
    const std::string* find(const std::string& attributeName) const {
        for (const Attribute& attribute : attributes)
            if (attribute.name == attributeName) return &attribute.value;
        return nullptr;
    }
};

struct Description {
    std::vector<ElementDescription> elements;
};

}  // namespace kit::led
