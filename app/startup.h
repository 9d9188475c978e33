#pragma once

// The program from start to end: loads the interface description, builds the controller, runs the event loop
// and shuts down. Returns the exit status: 0 after a normal end, 1 when the description cannot be used.
int runKelvo(int argc, char** argv);

// Binds the six canvas handlers under their own names, in the order the start-up registers them.
void registerHandlers();
