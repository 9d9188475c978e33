#include "app/startup.h"

#include <string>

#include "app/config.h"
#include "app/descriptionPath.h"
#include "app/errorText.h"
#include "app/shellHandlers.h"
#include "controller/Prj.h"
#include "controller/pointerHandlers.h"
#include "kit/gui/Gui.h"

namespace {

kit::Element* hMain = nullptr;
char errorText[512];

// Shows the start-up alarm with text framed by line breaks, cut to what errorText holds, and closes the kit.
int failStartup(const std::string& text) {
    frameErrorText(text, errorText, sizeof errorText);
    kit::alarm("Erro no arquivo " KELVO_DESCRIPTION_FILE "!", errorText, " OK ");
    kit::close();
    return 1;
}

// The elements the program needs must exist and be of the right kind in the description that was loaded; an
// empty text when they are.
std::string missingElements(const std::string& loadedFile) {
    return missingElementsText(loadedFile,
                               {{"main", "DIALOG", hMain != nullptr, kit::isDialog(hMain)},
                                {"topmsg", "LABEL", hTopMsg != nullptr, kit::isLabel(hTopMsg)},
                                {"datascreen", "CANVAS", hDataScreen != nullptr, kit::isCanvas(hDataScreen)}});
}

}  // namespace

void registerHandlers(const CanvasHandlers& handlers) {
    kit::registerHandler("drvResize", handlers.resize);
    kit::registerHandler("drvRedisplay", handlers.redraw);
    kit::registerHandler("drvMouseBt", handlers.button);
    kit::registerHandler("drvMouseMv", handlers.motion);
    kit::registerHandler("drvMouseWheel", handlers.wheel);
    kit::registerHandler("drvKeyCrtl", handlers.key);
}

void registerHandlers() {
    registerHandlers({drvResize, drvRedisplay, drvMouseBt, drvMouseMv, drvMouseWheel, drvKeyCrtl});
}

int runKelvo(int argc, char** argv) {
    kit::open(&argc, &argv);
    const std::string file = descriptionPath(KELVO_DESCRIPTION_FILE, executablePath());
    const std::string error = kit::load(file);
    if (!error.empty()) return failStartup(error);

    hMain = kit::lookup("main");
    hTopMsg = kit::lookup("topmsg");
    hDataScreen = kit::lookup("datascreen");
    const std::string missing = missingElements(file);
    if (!missing.empty()) return failStartup(missing);

    kit::map(hMain);
    registerHandlers();
    {
        Prj prj;
        kit::showCentered(hMain);
        kit::mainLoop();
        kit::close();
    }
    return 0;
}
