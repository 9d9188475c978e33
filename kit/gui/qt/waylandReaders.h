#pragma once

namespace kit::qt {

// Whether every thread in which Qt's Wayland platform reads the compositor's socket is blocked in poll(),
// waiting for it; also true when there is no such thread (another platform) or the system does not show it.
bool waylandReadersPolling();

}  // namespace kit::qt
