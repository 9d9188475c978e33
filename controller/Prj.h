#pragma once

// The controller: owns the canvas, the display and the model, holds the world window and the interaction
// constants, and carries out every command that the handlers pass on.

#include <memory>

#include "kit/canvas/Canvas.h"

namespace kit {
class Element;
}
class Dsp;
class Model;

constexpr int MODE_SELECT = 0;
constexpr int MODE_INSERT = 1;
constexpr int MODE_PAN = 2;

// The elements the start-up found; set before the controller is built.
extern kit::Element* hTopMsg;
extern kit::Element* hDataScreen;

class Prj {
  public:
    // Binds a new canvas to hDataScreen; draws nothing.
    Prj();
    // For tests and the benchmark: a controller on a canvas of their own, with its message label (may be null).
    Prj(std::unique_ptr<kit::Canvas> canvas, kit::Element* label);
    virtual ~Prj();
    Prj(const Prj&) = delete;
    Prj& operator=(const Prj&) = delete;

    void resize(int width, int height);
    void redraw();

    void fit();
    void zoomIn();
    void zoomOut();
    void zoomBy(double v);
    void moveLeft();
    void moveRight();
    void moveDown();
    void moveUp();
    void setColor(kit::Color c);

    void startInsert();
    // othersDown: a button other than this one is held (at a release: is still held).
    void mousePress(int button, int x, int y, bool ctrl, bool othersDown);
    void mouseMove(int x, int y);
    void mouseRelease(int button, int x, int y, bool othersDown);

    void help();

    void print();
    void copyToClipboard();

    int mouseMode = MODE_SELECT;
    kit::Canvas* canvas = nullptr;
    kit::Element* msgLabel = nullptr;
    Dsp* dsp = nullptr;
    Model* model = nullptr;
    int helpOn = 0;
    double xmin = 0.0;
    double xmax = 50.0;
    double ymin = 0.0;
    double ymax = 50.0;
    double fitMargin = 0.1;
    double zoomStep = 0.2;
    double moveStep = 0.05;
    double gridDx = 0.01;
    double gridDy = 0.01;

  private:
    void build(std::unique_ptr<kit::Canvas> screen);
    void clearScreen();
    // The four window fields as one value, and the one place that writes them.
    kit::WorldWindow worldWindow() const { return {xmin, xmax, ymin, ymax}; }
    void keepWindow(const kit::WorldWindow& window);
    void shiftWindow(double dx, double dy);
    void setMessage(const char* text);
    void worldPoint(int x, int y, double& wx, double& wy) const;
    void showHelp();
    void hideHelp();

    // A drag begun with a press that the pointer table ignores (right, extra, Ctrl+middle) while no other
    // button was down: its motions and releases do nothing until all buttons are up or a press that the
    // table acts on starts a drag of its own.
    bool ignoredDrag = false;
};

extern Prj* thePrj;
