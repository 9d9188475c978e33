#include "controller/Prj.h"

#include "display/Dsp.h"
#include "kit/gui/Gui.h"
#include "model/Model.h"

kit::Element* hTopMsg = nullptr;
kit::Element* hDataScreen = nullptr;
Prj* thePrj = nullptr;

Prj::Prj() : msgLabel(hTopMsg) {
    thePrj = this;
    build(kit::Canvas::onElement(hDataScreen));
}

Prj::Prj(std::unique_ptr<kit::Canvas> screen, kit::Element* label) : msgLabel(label) {
    thePrj = this;
    build(std::move(screen));
}

void Prj::build(std::unique_ptr<kit::Canvas> screen) {
    canvas = screen.release();
    canvas->activate();
    const int w = canvas->width();
    const int h = canvas->height();
    canvas->clip(0, w - 1, 0, h - 1);
    canvas->viewport(0, w - 1, 0, h - 1);
    dsp = new Dsp(canvas);
    dsp->fitWindow(xmin, xmax, ymin, ymax, 1);
    model = new Model(canvas, dsp);
    theModel = model;
}

Prj::~Prj() {
    delete dsp;
    delete model;
    delete canvas;
    if (thePrj == this) thePrj = nullptr;
    if (theModel == model) theModel = nullptr;
}

void Prj::resize(int width, int height) {
    canvas->activate();
    canvas->clip(0, width - 1, 0, height - 1);
    canvas->viewport(0, width - 1, 0, height - 1);
    dsp->fitWindow(xmin, xmax, ymin, ymax, 1);
    model->bandErased();  // the window's image was made anew at its new size
}

void Prj::clearScreen() {
    canvas->clear();
    model->bandErased();
}

void Prj::redraw() {
    clearScreen();
    model->draw(canvas);
    helpOn = 0;
}

void Prj::setMessage(const char* text) {
    if (msgLabel) kit::setTitle(msgLabel, text);
}

void Prj::fit() {
    xmin = 15;
    xmax = 45;
    ymin = 20;
    ymax = 40;
    dsp->fitWindow(xmin, xmax, ymin, ymax, 1 + fitMargin);
    redraw();
}

void Prj::zoomIn() {
    dsp->fitWindow(xmin, xmax, ymin, ymax, 1 - zoomStep);
    redraw();
}

void Prj::zoomOut() {
    dsp->fitWindow(xmin, xmax, ymin, ymax, 1 + zoomStep);
    redraw();
}

void Prj::zoomBy(double v) {
    dsp->fitWindow(xmin, xmax, ymin, ymax, 1 + v);
    redraw();
}

// The moves shift the window directly: its extents already have the canvas's proportions.
void Prj::shiftWindow(double dx, double dy) {
    xmin += dx;
    xmax += dx;
    ymin += dy;
    ymax += dy;
    canvas->window(xmin, xmax, ymin, ymax);
    redraw();
}

void Prj::moveLeft() {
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
