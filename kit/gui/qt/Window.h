#pragma once

// The Qt widgets that show a description's elements: a DialogWidget for each dialog, a QLabel for a label, a
// CanvasWidget for a canvas, box layouts for the boxes. Window.cpp builds them (backend::buildDialog) and
// keeps which widget shows which element.

class QWidget;

namespace kit {

class Element;

// The widget that shows an element: a dialog's window, a label, a canvas; nullptr for a box (a layout) and
// for an element whose widget is gone.
QWidget* widgetOf(const Element* element);

}  // namespace kit
