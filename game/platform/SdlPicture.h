// The game's picture in the SDL window: scaled by the sharp filter to the place the window's real
// size gives it (whatever size the window manager, or none, left it at), black borders around.
#pragma once
#include "shared/Scaling.h"
#include <vector>

#include "shared/Surface.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace trivok {

class SdlPicture {
public:
    explicit SdlPicture(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlPicture();
    SdlPicture(const SdlPicture&) = delete;
    SdlPicture& operator=(const SdlPicture&) = delete;

    void setMode(ScaleMode mode) { mode_ = mode; }
    // Puts the picture into the renderer's output, to be shown by the next present.
    bool draw(const Surface& picture);
    // Puts the picture drawn last there again (under a dialog, or when nothing new is to be shown);
    // scaled anew when the window's size has changed since.
    void drawAgain();
    // Where the picture lies in the output, as the last draw placed it.
    const FramePlacement& placement() const { return placement_; }

private:
    // Follows the output's size: the placement, and a texture of the scaled picture's size.
    bool fit();
    void copyToOutput();
    // SDL's software renderer draws into the window's own pixels, which stay from one picture to
    // the next; other renderers start each picture afresh.
    bool keepsOutput();

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    int outWidth_ = 0, outHeight_ = 0;
    ScaleMode mode_ = ScaleMode::Fill;
    FramePlacement placement_;
    SharpScaler scaler_;
    std::vector<Color> scaled_;  // the last picture scaled; only its changed rows are uploaded
    SharpScaler::Bands bands_;
    const Surface* last_ = nullptr;
    bool stale_ = true;  // the output is not the last picture whole (changed size, or not drawn yet)
    bool software_ = false, softwareKnown_ = false;
};

}  // namespace trivok
