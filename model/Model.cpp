/*
 * Draws the demonstration picture and keeps the rubber band of a drag. begin sets the anchor,
 * bandTo moves the free end, and end erases the last shown line before it stores and traces the
 * final point. The band line is drawn in xor mode, so drawing the same line a second time erases
 * it.
 */
#include "model/Model.h"

#include "display/Dsp.h"
#include "kit/canvas/WriteModeScope.h"
#include "model/trace.h"

Model* theModel = nullptr;

Model::Model(kit::Canvas* canvas, Dsp* dsp) : canvas(canvas), dsp(dsp) {}

void Model::draw(kit::Canvas* target) {
    target->foreground(color);
    target->box(15, 35, 20, 30);
    target->foreground(0x000080);
    target->rect(15, 35, 20, 30);
    target->foreground(0x800000);
    target->mark(15, 20);
    target->mark(35, 20);
    target->mark(35, 30);
    target->mark(15, 30);
    target->foreground(0x0000FF);
    target->sector(40, 35, 10, 10, 0, 360);
    target->foreground(0xFF0000);
    target->arc(40, 35, 10, 10, 0, 360);
    target->foreground(0x00FF00);
    target->mark(40, 35);
}

void Model::insertBegin(double x, double y) {
    begin("Insertion: first mouse position:", x, y);
}
void Model::selectBegin(double x, double y) {
    begin("Selection: first mouse position:", x, y);
}
void Model::insertEnd(double x, double y) {
    end("Insertion: last mouse position:", x, y);
}
void Model::selectEnd(double x, double y) {
    end("Selection: last mouse position:", x, y);
}

void Model::begin(const char* label, double x, double y) {
    // The anchor and the free end both start at the press point, so the band has zero length until
    // the pointer moves.
    x0 = x1 = x;
    y0 = y1 = y;
    bandOn = false;  // a line left by an earlier drag stays until the next redraw
    traceFirst(label, x, y);
}

void Model::end(const char* label, double x, double y) {
    // Drawing the shown line again erases it, so no band is left on screen after the drag ends.
    if (bandOn) {
        drawBand();
        bandOn = false;
    }
    x1 = x;
    y1 = y;
    traceLast(label, x1, y1);
}

void Model::bandTo(double x, double y) {
    // A move to the current end point is skipped, so no zero-length line is drawn while the
    // pointer is still on the anchor.
    if (x == x1 && y == y1) return;
    // The first real move only switches the band on. Each later move first erases the old line by
    // drawing it again, then draws the new one.
    if (bandOn)
        drawBand();
    else
        bandOn = true;
    x1 = x;
    y1 = y;
    drawBand();
}

// The foreground stays cyan after the band; the write mode goes back to what it was.
void Model::drawBand() {
    dsp->canvas->foreground(0x00FFFF);
    const kit::WriteModeScope inXor(*dsp->canvas, kit::WriteMode::Xor);
    canvas->line(x0, y0, x1, y1);
}
