#pragma once

// The Windows API as the kit includes it. winuser.h defines MOD_SHIFT and MOD_ALT (hot-key flags, unused here)
// as macros, which would replace the kit's own modifier names (kit/gui/InputFacts.h).

#include <windows.h>
#include <windowsx.h>

#undef MOD_SHIFT
#undef MOD_ALT
