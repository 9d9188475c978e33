#include "kit/canvas/devicePixels.h"

#include "kit/canvas/Mapping.h"

namespace kit {

int devicePixels(int size, double ratio) {
    if (ratio == 1.0) return size;  // exactly as given, even beyond ±FAR_PIXEL
    return roundPixel(size * ratio);
}

}  // namespace kit
