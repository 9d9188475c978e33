// The help screen: a table of the key commands drawn in place of the picture.

#include "controller/Prj.h"
#include "controller/helpRows.h"
#include "display/Dsp.h"
#include "model/Model.h"

void Prj::help() {
    if (helpOn)
        hideHelp();
    else
        showHelp();
}

void Prj::hideHelp() {
    helpOn = 0;
    redraw();
    setMessage(" ");
}

void Prj::showHelp() {
    helpOn = 1;
    setMessage(" Os comandos abaixo podem ser acionados de acordo com as teclas indicadas. ");
    clearScreen();
    dsp->fitWindow({0, 16, 0, 16}, 1 + fitMargin);
    canvas->foreground(0x000000);
    for (std::size_t i = 0; i < helpRowCount; ++i) canvas->text(helpRows[i].x, helpRows[i].y, helpRows[i].text);
    keepWindow(dsp->fitWindow(worldWindow(), 1));
}
