// Scaling the game's picture into the SDL window.
#include "game/platform/SdlPicture.h"

#include <SDL.h>

namespace trivok {

SdlPicture::~SdlPicture() {
    if (texture_) SDL_DestroyTexture(texture_);
}

bool SdlPicture::fit() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return false;
    const FramePlacement placement = placeFrame(w, h, mode_);
    if (w != outWidth_ || h != outHeight_ || !(placement == placement_)) stale_ = true;
    outWidth_ = w;
    outHeight_ = h;
    placement_ = placement;
    if (placement.width <= 0 || placement.height <= 0) return false;
    if (!texture_ || textureWidth_ != placement.width || textureHeight_ != placement.height) {
        if (texture_) SDL_DestroyTexture(texture_);
        // The frame's own layout (0x00RRGGBB), which is also the usual window surface's: the
        // software renderer then copies rows instead of converting every pixel.
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, placement.width,
                                     placement.height);
        textureWidth_ = texture_ ? placement.width : 0;
        textureHeight_ = texture_ ? placement.height : 0;
        if (!texture_) return false;
        scaled_.assign(static_cast<std::size_t>(placement.width) * static_cast<std::size_t>(placement.height), 0);
        scaler_.forget();
    }
    scaler_.configure(Surface::kWidth, Surface::kHeight, placement.width, placement.height);
    return true;
}

bool SdlPicture::draw(const Surface& picture) {
    last_ = &picture;
    if (!fit()) return false;
    // Between two pictures of a level most rows stay as they were: only the others are scaled
    // and uploaded again.
    const std::size_t pitch = static_cast<std::size_t>(textureWidth_) * sizeof(Color);
    scaler_.scale(picture.pixels().data(), scaled_.data(), pitch, &bands_);
    for (const auto& [first, end] : bands_) {
        const SDL_Rect rows{0, first, textureWidth_, end - first};
        SDL_UpdateTexture(texture_, &rows, scaled_.data() + static_cast<std::size_t>(first) * static_cast<std::size_t>(textureWidth_),
                          static_cast<int>(pitch));
    }
    if (keepsOutput() && !stale_) {
        // The window's own picture is still there: only the changed rows are copied into it.
        for (const auto& [first, end] : bands_) {
            const SDL_Rect from{0, first, textureWidth_, end - first};
            const SDL_Rect to{placement_.x, placement_.y + first, textureWidth_, end - first};
            SDL_RenderCopy(renderer_, texture_, &from, &to);
        }
        return true;
    }
    copyToOutput();
    stale_ = false;
    return true;
}

bool SdlPicture::keepsOutput() {
    if (!softwareKnown_) {
        SDL_RendererInfo info{};
        software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
        softwareKnown_ = true;
    }
    return software_;
}

void SdlPicture::drawAgain() {
    if (!fit()) return;
    if (stale_ && last_) {
        draw(*last_);
        return;
    }
    copyToOutput();
}

void SdlPicture::copyToOutput() {
    const FramePlacement& p = placement_;
    // Only the borders are painted black: the picture covers the rest, and clearing a whole
    // full-screen output first would cost the software renderer as much as the picture.
    const SDL_Rect borders[] = {{0, 0, outWidth_, p.y},
                                {0, p.y + p.height, outWidth_, outHeight_ - p.y - p.height},
                                {0, p.y, p.x, p.height},
                                {p.x + p.width, p.y, outWidth_ - p.x - p.width, p.height}};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    for (const SDL_Rect& r : borders)
        if (r.w > 0 && r.h > 0) SDL_RenderFillRect(renderer_, &r);
    const SDL_Rect place{p.x, p.y, p.width, p.height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &place);
}

}  // namespace trivok
