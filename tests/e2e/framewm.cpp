// A window manager just big enough for the windowed tests: it draws no frame, but tells every
// window it maps that a frame of the given borders surrounds it (_NET_FRAME_EXTENTS), as a real
// one does, and lets windows move and resize as they ask.
//   framewm LEFT RIGHT TOP BOTTOM      prints "ready" once it manages the screen
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: framewm LEFT RIGHT TOP BOTTOM\n");
        return 2;
    }
    long borders[4];
    for (int i = 0; i < 4; ++i) borders[i] = std::atol(argv[i + 1]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "framewm: no display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(display, False);
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        XEvent e;
        XNextEvent(display, &e);
        if (e.type == MapRequest) {
            XChangeProperty(display, e.xmaprequest.window, extents, XA_CARDINAL, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(borders), 4);
            XMapWindow(display, e.xmaprequest.window);
        } else if (e.type == ConfigureRequest) {
            const XConfigureRequestEvent& r = e.xconfigurerequest;
            XWindowChanges changes{};
            changes.x = r.x;
            changes.y = r.y;
            changes.width = r.width;
            changes.height = r.height;
            changes.border_width = r.border_width;
            changes.sibling = r.above;
            changes.stack_mode = r.detail;
            XConfigureWindow(display, r.window, static_cast<unsigned>(r.value_mask), &changes);
        }
    }
}
