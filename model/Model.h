#pragma once

// What the program draws: a fixed demonstration picture whose box takes the current colour, and the
// rubber-band feedback and console trace of the two-point drags (insertion and selection).

#include "kit/canvas/Canvas.h"

class Dsp;

class Model {
  public:
    Model(kit::Canvas* canvas, Dsp* dsp);
    virtual ~Model() = default;

    // Draws the picture on any canvas, in its world coordinates; leaves its foreground at green.
    void draw(kit::Canvas* target);

    void insertBegin(double x, double y);
    void selectBegin(double x, double y);
    void bandTo(double x, double y);
    void insertEnd(double x, double y);
    void selectEnd(double x, double y);

    // The screen was cleared: a band line that was shown is gone with it.
    void markBandErased() { bandOn = false; }

    kit::Canvas* canvas;
    Dsp* dsp;
    kit::Color color = 0xFFFFFF;
    double x0 = 0.0;
    double y0 = 0.0;
    bool bandOn = false;
    double x1 = 0.0;
    double y1 = 0.0;

  private:
    void begin(const char* label, double x, double y);
    void end(const char* label, double x, double y);
    void drawBand();
};

extern Model* theModel;
