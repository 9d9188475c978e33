#pragma once

// One element built from a description: its name, kind and attributes, the element that contains it and the
// ones it contains, in the written order. Event bindings are attributes (RESIZE_CB, ACTION, BUTTON_CB,
// MOTION_CB, WHEEL_CB, K_ANY) whose values are handler names, looked up when each event happens. What shows
// an element on the screen belongs to the backend.

#include <string>
#include <vector>

#include "kit/gui/Description.h"

namespace kit {

class Element {
  public:
    Element(std::string name, led::Kind kind, std::vector<led::Attribute> attributes)
        : name_(std::move(name)), kind_(kind), attributes_(std::move(attributes)) {}

    const std::string& name() const { return name_; }  // "" for an element written inline
    led::Kind kind() const { return kind_; }

    // The attribute's value, or "" when it is not set.
    const std::string& attribute(const std::string& attributeName) const;
    void setAttribute(const std::string& attributeName, const std::string& value);

    Element* parent() const { return parent_; }
    const std::vector<Element*>& children() const { return children_; }
    // Places child last inside this element.
    void addChild(Element* child);

  private:
    std::string name_;
    led::Kind kind_;
    std::vector<led::Attribute> attributes_;
    Element* parent_ = nullptr;
    std::vector<Element*> children_;
};

}  // namespace kit
