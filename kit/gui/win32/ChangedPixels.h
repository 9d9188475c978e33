#pragma once

// The canvases whose changed pixels may need showing after each handler (backend::showChanged), and whether a
// canvas window is still there.

namespace kit {

class CanvasWindow;

namespace win32 {

void addCanvas(CanvasWindow* canvas);
void removeCanvas(CanvasWindow* canvas);
bool isLive(const CanvasWindow* canvas);

}  // namespace win32
}  // namespace kit
