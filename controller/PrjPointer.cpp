// The pointer state machine of the controller: insertion, selection and pan drags.

#include <cmath>

#include "controller/Prj.h"
#include "controller/snapToGrid.h"
#include "display/Dsp.h"
#include "model/Model.h"

void Prj::startInsert() {
    mouseMode = MODE_INSERT;
    setMessage(" Entre com primeiro ponto da primitiva a ser criada.");
}

void Prj::worldPoint(int x, int y, double& wx, double& wy) const {
    // flipY turns the window's downward row into the canvas's upward row before the pixel is
    // mapped to the world.
    canvas->pixelToWorld(x, canvas->flipY(y), wx, wy);
    // A canvas one pixel wide or high has no scale to invert along that axis: its one column or row stands
    // for the window's centre.
    if (!std::isfinite(wx)) wx = (xmin + xmax) * 0.5;
    if (!std::isfinite(wy)) wy = (ymin + ymax) * 0.5;
}

void Prj::mousePress(int button, int x, int y, bool ctrl, bool othersDown) {
    // Only button '1' and a middle press without Ctrl are acted on. Any other press starts an
    // ignored drag only when no other button is down, so a drag that is already running goes on.
    if (button != '1' && (button != '2' || ctrl)) {
        if (!othersDown) ignoredDrag = true;
        return;
    }
    ignoredDrag = false;
    // A middle press always switches to pan, even in the middle of an insertion.
    if (button == '2') {
        mouseMode = MODE_PAN;
        setMessage(" ");
    }
    double px, py;
    worldPoint(x, y, px, py);
    switch (mouseMode) {
        case MODE_INSERT:
            // Insertion and selection points snap to the grid, but a pan point does not, so the
            // grabbed point follows the pointer exactly.
            snapToGrid(gridDx, gridDy, px, py);
            model->insertBegin(px, py);
            setMessage(" Entre com o segundo ponto da primitiva a ser criada.");
            break;
        case MODE_PAN:
            // This world point, taken under the window in force at the press, is the reference
            // that dragPan keeps under the pointer.
            dsp->lastX = px;
            dsp->lastY = py;
            break;
        default:
            snapToGrid(gridDx, gridDy, px, py);
            model->selectBegin(px, py);
            break;
    }
}

void Prj::mouseMove(int x, int y) {
    if (ignoredDrag) return;
    double px, py;
    worldPoint(x, y, px, py);
    if (mouseMode == MODE_PAN) {
        // Every motion during a pan moves the window and redraws the whole picture.
        keepWindow(dsp->dragPan(worldWindow(), px, py));
        redraw();
        return;
    }
    snapToGrid(gridDx, gridDy, px, py);
    model->bandTo(px, py);
}

void Prj::mouseRelease(int button, int x, int y, bool othersDown) {
    if (ignoredDrag) {
        // The drag stays ignored while another button is still held.
        ignoredDrag = othersDown;
        return;
    }
    // Outside pan, only the release of button '1' finishes the gesture. In pan, the release of any
    // button ends it.
    if (mouseMode != MODE_PAN && button != '1') return;
    double px, py;
    worldPoint(x, y, px, py);
    switch (mouseMode) {
        case MODE_INSERT:
            snapToGrid(gridDx, gridDy, px, py);
            model->insertEnd(px, py);
            // One insertion per startInsert: the mode falls back to selection.
            mouseMode = MODE_SELECT;
            setMessage(" ");
            break;
        case MODE_PAN:
            keepWindow(dsp->dragPan(worldWindow(), px, py));
            redraw();
            mouseMode = MODE_SELECT;
            break;
        default:
            snapToGrid(gridDx, gridDy, px, py);
            model->selectEnd(px, py);
            break;
    }
}
