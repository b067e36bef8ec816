/*
 * Checks a rendered image against a stored PNG, pixel by pixel with some tolerance, or stores it
 * as the new reference when the environment asks for that. Both ways need the platform's image
 * decoder, so a host must have installed one first.
 */
#include "tests/host/GoldenImage.h"

#include "engine/base/FileUtils.h"
#include "engine/platform/Platform.h"
#include "tests/support/TestPaths.h"

#include <cstdlib>

namespace {
constexpr int kChannelTolerance = 48;
// On a 640 x 960 frame of 614400 pixels this allows 614 different ones; 615 fail.
constexpr double kDifferentShare = 0.001;
} // namespace

::testing::AssertionResult matchesGolden(const engine::Image& image, const std::string& name) {
    engine::ImageDecoder* png = engine::Platform::instance().imageDecoder();
    if (!png) return ::testing::AssertionFailure() << "no image decoder installed";
    const std::string path = testpaths::sourceDir() + "tests/host/golden/" + name + ".png";
    const char* update = std::getenv("CINNABAR_UPDATE_GOLDENS");
    // Only the exact value 1 switches to writing; this comes before the read, so a golden that
    // does not exist yet can be created.
    if (update && std::string(update) == "1") {
        if (!png->savePng(image, path)) return ::testing::AssertionFailure() << "cannot write " << path;
        return ::testing::AssertionSuccess() << "wrote " << path;
    }
    const auto golden = png->decode(engine::FileUtils::instance().getFileData(path));
    if (!golden) return ::testing::AssertionFailure() << "no golden " << path << " (see docs/host.md)";
    // Saves the picture before it returns the failure, to which the callers append their text.
    auto fail = [&]() {
        png->savePng(image, name + ".actual.png");
        return ::testing::AssertionFailure();
    };
    // The loop below uses one offset for both images, so unequal sizes have to end here.
    if (golden->width != image.width || golden->height != image.height)
        return fail() << name << ": " << image.width << "x" << image.height << " against a golden of "
                      << golden->width << "x" << golden->height;
    size_t different = 0;
    // Four bytes make a pixel. The break counts a pixel once, however many of its channels are
    // off.
    for (size_t i = 0; i < image.rgba.size(); i += 4)
        for (size_t c = 0; c < 4; ++c)
            if (std::abs(int(image.rgba[i + c]) - int(golden->rgba[i + c])) > kChannelTolerance) {
                ++different;
                break;
            }
    const size_t pixels = image.rgba.size() / 4;
    if (double(different) > kDifferentShare * double(pixels))
        return fail() << name << ": " << different << " of " << pixels << " pixels differ; got " << name
                      << ".actual.png";
    return ::testing::AssertionSuccess();
}
