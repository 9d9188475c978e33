#pragma once

// Moves x to the nearest multiple of dx and y to the nearest multiple of dy; a quotient exactly halfway
// between two whole numbers goes toward zero.
void snapToGrid(double dx, double dy, double& x, double& y);
