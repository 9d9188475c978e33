#pragma once

// For tests only; the program never calls it. Puts the program's globals back to the values they have when
// the program starts, so that each test begins where a fresh program does, in any order and when repeated.
// A controller must not exist at the call.
void startFresh();
