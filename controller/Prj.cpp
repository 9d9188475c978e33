/*
 * The controller's life cycle and view commands. Both constructors register the new object as
 * thePrj and pass the canvas to build(), which takes ownership of it, clips and maps the whole
 * canvas, creates the display and fits the first window, then creates the model and publishes it
 * as theModel. Every fit, zoom and move asks Dsp for a new window, stores the window Dsp actually
 * installed through keepWindow, and then redraws.
 */
#include "controller/Prj.h"

#include "display/Dsp.h"
#include "kit/gui/Gui.h"
#include "model/Model.h"

kit::Element* hTopMsg = nullptr;
kit::Element* hDataScreen = nullptr;
Prj* thePrj = nullptr;

Prj::Prj() : msgLabel(hTopMsg) {
    thePrj = this;
    // Reads hDataScreen here, so the start-up must set it before this constructor runs.
    build(kit::Canvas::onElement(hDataScreen));
}

Prj::Prj(std::unique_ptr<kit::Canvas> screen, kit::Element* label) : msgLabel(label) {
    thePrj = this;
    build(std::move(screen));
}

void Prj::build(std::unique_ptr<kit::Canvas> screen) {
    // From here on the controller owns the canvas through a raw pointer, and the destructor
    // deletes it.
    canvas = screen.release();
    canvas->activate();
    const int w = canvas->width();
    const int h = canvas->height();
    canvas->clip(0, w - 1, 0, h - 1);
    canvas->viewport(0, w - 1, 0, h - 1);
    dsp = new Dsp(canvas);
    // The window is fitted before the model exists, so the model is built on a canvas that already
    // has a window with the canvas's proportions.
    keepWindow(dsp->fitWindow(worldWindow(), 1));
    model = new Model(canvas, dsp);
    theModel = model;
}

Prj::~Prj() {
    delete dsp;
    delete model;
    delete canvas;
    // The globals are cleared only while they still point at this controller and its model, so a
    // newer controller's registration stays in place.
    if (thePrj == this) thePrj = nullptr;
    if (theModel == model) theModel = nullptr;
}

void Prj::resize(int width, int height) {
    canvas->activate();
    canvas->clip(0, width - 1, 0, height - 1);
    canvas->viewport(0, width - 1, 0, height - 1);
    keepWindow(dsp->fitWindow(worldWindow(), 1));
    model->markBandErased();  // the window's image was made anew at its new size
}

void Prj::clearScreen() {
    canvas->clear();
    model->markBandErased();
}

void Prj::redraw() {
    clearScreen();
    model->draw(canvas);
    // A full redraw covers the help table, so the help screen counts as closed afterwards.
    helpOn = 0;
}

void Prj::keepWindow(const kit::WorldWindow& window) {
    xmin = window.xmin;
    xmax = window.xmax;
    ymin = window.ymin;
    ymax = window.ymax;
}

void Prj::setMessage(const char* text) {
    if (msgLabel) kit::setTitle(msgLabel, text);
}

void Prj::fit() {
    // The fixed window 15..45 × 20..40 grows by 1 + fitMargin. With the default 0.1, the 30 × 20
    // extents become 33 × 22 before one extent is widened to the canvas's proportions.
    keepWindow(dsp->fitWindow({15, 45, 20, 40}, 1 + fitMargin));
    redraw();
}

void Prj::zoomIn() {
    // A factor of 1 - 0.2 = 0.8 shrinks both extents, so a window 50 wide becomes 40 wide and
    // shows less.
    keepWindow(dsp->fitWindow(worldWindow(), 1 - zoomStep));
    redraw();
}

void Prj::zoomOut() {
    keepWindow(dsp->fitWindow(worldWindow(), 1 + zoomStep));
    redraw();
}

void Prj::zoomBy(double v) {
    keepWindow(dsp->fitWindow(worldWindow(), 1 + v));
    redraw();
}

// The moves shift the window without a fit: its extents already have the canvas's proportions.
void Prj::shiftWindow(double dx, double dy) {
    // The window goes through install() rather than fitWindow(), so the extents are kept unchanged
    // and the shift is still checked for a usable result.
    keepWindow(dsp->install(worldWindow(), worldWindow().shifted(dx, dy)));
    redraw();
}

void Prj::moveLeft() {
    // Each step is moveStep times the current extent: a window 50 wide moves by 2.5 world units.
    shiftWindow((xmax - xmin) * moveStep, 0);
}
void Prj::moveRight() {
    shiftWindow(-(xmax - xmin) * moveStep, 0);
}
void Prj::moveDown() {
    shiftWindow(0, (ymax - ymin) * moveStep);
}
void Prj::moveUp() {
    shiftWindow(0, -(ymax - ymin) * moveStep);
}

void Prj::setColor(kit::Color c) {
    model->color = c;
    redraw();
}
