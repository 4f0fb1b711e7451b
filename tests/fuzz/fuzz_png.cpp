// Fuzz target: the PNG decoder the pictures are read with.
#include "shared/Picture.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace trivok;

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Picture picture;
    // A refused input is fine here; only a picture that decodePng reports as decoded has to pass
    // the checks below.
    if (!decodePng(data, size, picture)) return 0;
    fuzz::check(picture.width > 0 && picture.height > 0, "a decoded picture has pixels");
    fuzz::check(picture.pixels.size() <= kMaxPicturePixels, "no picture beyond the limit is decoded");
    // Both sides are cast to size_t before multiplying, so the product is not taken in the fields'
    // own type, where a large width times height could overflow.
    fuzz::check(picture.pixels.size() == static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height),
                "a decoded picture has width x height pixels");
    for (Color c : picture.pixels) fuzz::check(c <= 0xFFFFFF, "pixels are 0x00RRGGBB");
    return 0;
}
