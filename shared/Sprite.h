// The sprite engine: sprites with position, size, draw order and flags; image sprites with a
// picture and an animation; the move step, the collision walk, the queue of dead sprites, and
// drawing in ascending Z. The engine is the root sprite and owns every sprite under it.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "shared/Picture.h"

namespace trivok {

class Surface;
class SpriteEngine;

struct SpriteRect {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom are exclusive
    // Two rectangles overlap only when they share inner area; touching edges do not count.
    bool overlaps(const SpriteRect& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom && left < right && top < bottom &&
               o.left < o.right && o.top < o.bottom;
    }
};

class Sprite {
public:
    Sprite() = default;
    virtual ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // The class name the trace shows.
    virtual std::string_view className() const { return "TSprite"; }

    // Creates a sprite of type T as a child of this one; the parent owns it.
    template <class T, class... Args>
    T* create(Args&&... args) {
        auto sprite = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = sprite.get();
        adopt(std::move(sprite));
        return raw;
    }

    double X = 0, Y = 0;  // relative to the parent; the engine stays at (0, 0)
    int Width = 0, Height = 0;
    bool Collisioned = true;
    bool Moved = true;
    bool Visible = true;

    int Z() const { return z_; }
    void setZ(int z);  // re-sorts the parent's draw list
    bool isDead() const { return dead_; }
    // Numbers the sprites of an engine in the order they were made, never twice: a sprite made
    // where a freed one was is still another sprite.
    std::uint64_t serial() const { return serial_; }
    Sprite* Parent() const { return parent_; }
    SpriteEngine* Engine() const { return engine_; }
    const std::vector<std::unique_ptr<Sprite>>& children() const { return children_; }

    // From (trunc X, trunc Y), Width wide and Height high, in surface pixels.
    SpriteRect BoundsRect() const;

    // Runs DoMove of this sprite and then Move of its children, in creation order, when Moved is set.
    void Move(int moveCount);
    // The collision walk with this sprite as the caller.
    void Collision();
    // Marks the sprite dead (once) and queues it; the engine's Dead step frees it.
    void Dead();
    // Draws this sprite (when visible and on the surface) and its children in ascending Z.
    void Draw(Surface& surface);

    // What drawing the sprite itself (not its children) puts on the surface: a pattern of a picture
    // at a place, or nothing. Two equal looks draw the same pixels.
    struct Look {
        const Sprite* sprite = nullptr;
        const Picture* image = nullptr;  // nullptr: the sprite draws nothing
        int pattern = 0, x = 0, y = 0;
        bool operator==(const Look&) const = default;
    };
    // The sprite's look now; none when it draws in a way a look does not tell.
    std::optional<Look> look() const;

protected:
    virtual void DoMove(int moveCount);
    virtual void DoCollision(Sprite* partner, bool& done);
    // A class that draws otherwise than its look says overrides lookOf too.
    virtual void DoDraw(Surface& surface);
    // The look of DoDraw, for a sprite that is visible and on the surface.
    virtual std::optional<Look> lookOf() const;

private:
    friend class SpriteEngine;
    void adopt(std::unique_ptr<Sprite> child);
    void insertIntoDrawList(Sprite* child);
    void removeChild(Sprite* child);  // destroys it
    // Walks the children for sprites overlapping the caller, whose bounds the walk keeps up to date.
    void collisionWalk(Sprite* caller, SpriteRect& callerBounds, bool& done);
    void setEngine(SpriteEngine* engine);

    int z_ = 0;
    std::uint64_t serial_ = 0;
    bool dead_ = false;
    Sprite* parent_ = nullptr;
    SpriteEngine* engine_ = nullptr;
    std::vector<std::unique_ptr<Sprite>> children_;  // creation order
    std::vector<Sprite*> drawList_;                  // ascending Z
};

class ImageSprite : public Sprite {
public:
    std::string_view className() const override { return "TImageSprite"; }

    const Picture* Image = nullptr;
    int AnimStart = 0;
    int AnimCount = 0;
    double AnimPos = 0;
    double AnimSpeed = 0;
    bool AnimLooped = false;
    bool Transparent = true;

    // A picture of the engine's picture list (letter case ignored); throws PictureNotFound.
    const Picture& picture(std::string_view name) const;
    // Sets Image to that picture.
    void setPicture(std::string_view name) { Image = &picture(name); }
    // Sets the picture and takes Width and Height from its pattern size.
    void setPictureAndSize(std::string_view name);

protected:
    // The animation step: AnimPos advances by AnimSpeed per move and wraps or stops.
    void DoMove(int moveCount) override;
    // Draws pattern AnimStart + trunc(AnimPos) centred in the sprite's box.
    void DoDraw(Surface& surface) override;
    std::optional<Look> lookOf() const override;
};

class SpriteEngine : public Sprite {
public:
    SpriteEngine(const PictureList& pictures, int surfaceWidth, int surfaceHeight);
    ~SpriteEngine() override;
    std::string_view className() const override { return "TSpriteEngine"; }

    const PictureList& pictures() const { return pictures_; }
    int surfaceWidth() const { return surfaceWidth_; }
    int surfaceHeight() const { return surfaceHeight_; }

    // Frees the sprites queued by Dead, the last queued first.
    void DeadStep();
    // Frees every sprite of the engine.
    void Clear();
    // The looks of the sprites drawn first, in drawing order, as long as each is a sprite without
    // children whose look is known and lies (when it draws anything) wholly at or below `top`.
    void leadingLooks(int top, std::vector<Look>& looks) const;
    // Draws the engine's sprites from place `first` of the drawing order on, or up to `last`.
    void DrawFrom(Surface& surface, std::size_t first);
    void DrawUpTo(Surface& surface, std::size_t last);
    // Every sprite under the engine, depth first in creation order.
    void forEachSprite(const std::function<void(const Sprite&)>& visit) const;
    std::size_t spriteCount() const;

private:
    friend class Sprite;
    void queueDead(Sprite* sprite) { deadQueue_.push_back(sprite); }
    void forgetDead(Sprite* sprite);

    const PictureList& pictures_;
    int surfaceWidth_, surfaceHeight_;
    std::vector<Sprite*> deadQueue_;
    std::uint64_t serials_ = 0;
    bool clearing_ = false;
};

}  // namespace trivok
