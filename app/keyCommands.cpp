/*
 * Maps canvas keys to controller commands: zoom, fit, help, moves, insert, copy, print, an
 * information box and quit. Any other key falls through to a colour lookup. thePrj must exist
 * whenever a key arrives.
 */
#include "app/shellHandlers.h"
#include "controller/Prj.h"
#include "kit/gui/Gui.h"
#include "kit/gui/KeyCodes.h"

namespace {

// One row of the colour table: a key code and the colour value it selects.
struct ColorKey {
    int key;
    long color;
};

// Lower case selects the bright colour, upper case the dark one; white and black have no dark form.
constexpr ColorKey COLOR_KEYS[] = {
    {'r', 0xFF0000}, {'R', 0x800000}, {'g', 0x00FF00}, {'G', 0x008000}, {'b', 0x0000FF},
    {'B', 0x000080}, {'c', 0x00FFFF}, {'C', 0x008080}, {'m', 0xFF00FF}, {'M', 0x800080},
    {'y', 0xFFFF00}, {'Y', 0x808000}, {'w', 0xFFFFFF}, {'k', 0x000000},
};

const char* const INFO_TITLE = "  Informacoes do Projeto  ";
const char* const INFO_TEXT =
    "\n\n"
    "          GRF-101  -  2026/2\n"
    "\n"
    "    Computacao Grafica Interativa\n"
    "\n"
    "     Departamento de Computacao\n"
    "    Instituto Kelvo de Tecnologia\n"
    "\n"
    "            Trabalho 1\n"
    "    Aluno:                        \n"
    "    Data:                         \n"
    "\n";

}  // namespace

// A linear search in which the first matching key wins. Keys not in the table give -1, which no
// entry holds because every colour is non-negative.
long colorOfKey(int key) {
    for (const ColorKey& entry : COLOR_KEYS)
        if (entry.key == key) return entry.color;
    return -1;
}

int drvKeyCrtl(kit::Element*, int key) {
    switch (key) {
        case kit::K_plus:
            thePrj->zoomIn();
            break;
        case kit::K_minus:
            thePrj->zoomOut();
            break;
        case kit::K_f:
            thePrj->fit();
            break;
        case kit::K_H:
        // Either case of the letter shows or hides the help screen.
        case kit::K_h:
            thePrj->help();
            break;
        case kit::K_UP:
            thePrj->moveUp();
            break;
        case kit::K_LEFT:
            thePrj->moveLeft();
            break;
        case kit::K_RIGHT:
            thePrj->moveRight();
            break;
        case kit::K_DOWN:
            thePrj->moveDown();
            break;
        case kit::K_INS:
            thePrj->startInsert();
            break;
        case kit::K_cC:
            thePrj->copyToClipboard();
            break;
        case kit::K_cI:
            kit::message(INFO_TITLE, INFO_TEXT);
            break;
        case kit::K_cP:
            thePrj->print();
            break;
        case kit::K_cQ:
            // Ctrl+Q returns HANDLER_CLOSE instead of the default result.
            return kit::HANDLER_CLOSE;
        default: {
            const long color = colorOfKey(key);
            // The cast comes only after the -1 check, so an unknown key sets no colour.
            if (color >= 0) thePrj->setColor(static_cast<kit::Color>(color));
        }
    }
    return kit::HANDLER_DEFAULT;
}
