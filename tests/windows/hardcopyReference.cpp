// What the raster core draws of the picture on a new canvas, the reference for the hardcopy tests:
//   hardcopyReference W H GROUND COLOUR XMIN XMAX YMIN YMAX VXMIN VXMAX VYMIN VYMAX OUT.ppm [RATIO]
// A W × H image filled with GROUND (0xRRGGBB), the world window and the viewport (also the clip area) as given,
// the model drawn with its box in COLOUR, at the device pixel ratio RATIO (1 unless given); written as a binary
// PPM.

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "kit/canvas/Canvas.h"
#include "kit/canvas/ImageTarget.h"
#include "model/Model.h"
#include "tests/support/ppmFile.h"

namespace {

// An image as a window's canvas at a dpi above 96 is: marks and sizes in pixels scaled by the ratio.
class ScaledImage final : public kit::Target {
  public:
    ScaledImage(int width, int height, double ratio) : image_(width, height), ratio_(ratio) {}

    bool activate() override { return image_.activate(); }
    int width() const override { return image_.width(); }
    int height() const override { return image_.height(); }
    double pixelsPerMmX() const override { return image_.pixelsPerMmX() * ratio_; }
    double deviceRatio() const override { return ratio_; }
    kit::Surface* surface() override { return image_.surface(); }
    const kit::PixelImage& image() const { return image_.image(); }

  private:
    kit::ImageTarget image_;
    double ratio_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 14 && argc != 15) {
        std::fprintf(stderr,
                     "usage: hardcopyReference W H GROUND COLOUR XMIN XMAX YMIN YMAX VXMIN VXMAX VYMIN VYMAX "
                     "OUT.ppm [RATIO]\n");
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    auto made = std::make_unique<ScaledImage>(width, height, argc == 15 ? std::strtod(argv[14], nullptr) : 1.0);
    const ScaledImage& target = *made;
    auto canvas = std::make_unique<kit::Canvas>(std::move(made));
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

    const kit::PixelImage& image = target.image();
    return writePpm(argv[13], width, height, [&](int x, int y) { return image.pixel(x, y); }) ? 0 : 1;
}
