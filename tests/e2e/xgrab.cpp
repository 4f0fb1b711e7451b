// Saves what a window of the X display shows as a PNG: "xgrab WINDOW-ID FILE". The windowed tests
// look with it at what the game shows while it waits in a dialog, when no frame (and so no
// --screenshot) is taken.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "shared/Picture.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: xgrab WINDOW-ID FILE\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 1;
    const Window window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes)) return 1;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image) return 1;
    std::vector<trivok::Color> pixels;
    pixels.reserve(static_cast<std::size_t>(attributes.width) * static_cast<std::size_t>(attributes.height));
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x) pixels.push_back(static_cast<trivok::Color>(XGetPixel(image, x, y) & 0xFFFFFF));
    XDestroyImage(image);
    XCloseDisplay(display);
    return trivok::writePngFile(argv[2], attributes.width, attributes.height, pixels) ? 0 : 1;
}
