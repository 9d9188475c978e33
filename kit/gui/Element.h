#pragma once

// One element built from a description: its name, kind and attributes, the widget or layout that shows it,
// and the element that contains it. Event bindings are attributes (RESIZE_CB, ACTION, BUTTON_CB, MOTION_CB,
// WHEEL_CB, K_ANY) whose values are handler names, looked up when each event happens.

#include <QLayout>
#include <QPointer>
#include <QWidget>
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
    void setParent(Element* parent) { parent_ = parent; }

    // The dialog's window, the label, the canvas; nullptr for a box, which is a layout.
    QWidget* widget() const { return widget_; }
    void setWidget(QWidget* widget) { widget_ = widget; }
    QLayout* layout() const { return layout_; }
    void setLayout(QLayout* layout) { layout_ = layout; }

  private:
    std::string name_;
    led::Kind kind_;
    std::vector<led::Attribute> attributes_;
    Element* parent_ = nullptr;
    QPointer<QWidget> widget_;
    QPointer<QLayout> layout_;
};

}  // namespace kit
