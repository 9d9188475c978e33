// What the raster core draws of the picture on a new canvas, the reference for the hardcopy tests:
//   hardcopyReference W H GROUND COLOUR XMIN XMAX YMIN YMAX VXMIN VXMAX VYMIN VYMAX OUT.ppm
// A W × H image filled with GROUND (0xRRGGBB), the world window and the viewport (also the clip area) as given,
// the model drawn with its box in COLOUR; written as a binary PPM.

#include <cstdio>
#include <cstdlib>

#include "kit/canvas/Canvas.h"
#include "kit/canvas/ImageTarget.h"
#include "model/Model.h"
#include "tests/support/ppmFile.h"

int main(int argc, char** argv) {
    if (argc != 14) {
        std::fprintf(stderr,
                     "usage: hardcopyReference W H GROUND COLOUR XMIN XMAX YMIN YMAX VXMIN VXMAX VYMIN VYMAX "
                     "OUT.ppm\n");
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    auto canvas = kit::Canvas::onImage(width, height);
    canvas->background(kit::Color(std::strtoul(argv[3], nullptr, 16)));
    canvas->clear();
    canvas->window({std::strtod(argv[5], nullptr), std::strtod(argv[6], nullptr), std::strtod(argv[7], nullptr),
                    std::strtod(argv[8], nullptr)});
    const int v[4] = {std::atoi(argv[9]), std::atoi(argv[10]), std::atoi(argv[11]), std::atoi(argv[12])};
    canvas->clip(v[0], v[1], v[2], v[3]);
    canvas->viewport(v[0], v[1], v[2], v[3]);
    Model model(nullptr, nullptr);
    model.color = kit::Color(std::strtoul(argv[4], nullptr, 16));
    model.draw(canvas.get());

    const kit::PixelImage& image = *kit::imageOf(*canvas);
    return writePpm(argv[13], width, height, [&](int x, int y) { return image.pixel(x, y); }) ? 0 : 1;
}
