// Sprite engine behaviour: moving, colliding, dying and drawing.
#include "shared/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "shared/Surface.h"

namespace trivok {

Sprite::~Sprite() {
    // A sprite destroyed while it is still queued as dead takes itself out of the engine's queue,
    // so DeadStep never pops a freed pointer. This happens when its parent is removed before it.
    children_.clear();
    if (dead_ && engine_ && engine_ != this) engine_->forgetDead(this);
}

void Sprite::setEngine(SpriteEngine* engine) {
    engine_ = engine;
    // The engine is passed down the whole subtree, so children adopted earlier share it.
    for (auto& c : children_) c->setEngine(engine);
}

void Sprite::adopt(std::unique_ptr<Sprite> child) {
    Sprite* raw = child.get();
    raw->parent_ = this;
    raw->setEngine(engine_);
    // The engine's counter gives each adopted sprite a new serial; a sprite adopted with no engine
    // keeps the serial it had.
    if (engine_) raw->serial_ = ++engine_->serials_;
    children_.push_back(std::move(child));
    insertIntoDrawList(raw);
}

void Sprite::insertIntoDrawList(Sprite* child) {
    // A sprite goes before every sprite whose Z is not below its own: equal Z draws it first.
    auto pos = std::find_if(drawList_.begin(), drawList_.end(), [&](Sprite* s) { return s->z_ >= child->z_; });
    drawList_.insert(pos, child);
}

void Sprite::setZ(int z) {
    z_ = z;
    if (!parent_) return;
    auto& list = parent_->drawList_;
    // The sprite is taken out and put back so the parent's draw list stays ordered by Z; a sprite
    // with no parent only stores the value.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    parent_->insertIntoDrawList(this);
}

void Sprite::removeChild(Sprite* child) {
    drawList_.erase(std::remove(drawList_.begin(), drawList_.end(), child), drawList_.end());
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& p) { return p.get() == child; });
    // Erasing the owning pointer destroys the child together with its whole subtree.
    if (it != children_.end()) children_.erase(it);
}

SpriteRect Sprite::BoundsRect() const {
    const int left = static_cast<int>(std::trunc(X)), top = static_cast<int>(std::trunc(Y));
    // A map may put an object at any 32-bit position; its far edge then stops at the largest
    // position instead of wrapping round to the other side.
    auto farEdge = [](int at, int size) {
        const std::int64_t edge = std::int64_t{at} + size;
        // at = 2147483600 with size 100 gives 2147483647, not a negative edge.
        return static_cast<int>(std::min<std::int64_t>(edge, std::numeric_limits<int>::max()));
    };
    return {left, top, farEdge(left, Width), farEdge(top, Height)};
}

void Sprite::Move(int moveCount) {
    if (!Moved) return;
    DoMove(moveCount);
    // The index is checked against the size on each pass, so children added during a move are
    // moved too, and a reallocation of the growing vector does not break the loop.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->Move(moveCount);
}

void Sprite::collisionWalk(Sprite* caller, SpriteRect& callerBounds, bool& done) {
    // The walk goes depth first over the whole tree from the engine. A sprite without Collisioned
    // hides its subtree, and the caller never meets itself although its children are still
    // checked.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        Sprite* s = children_[i].get();
        if (!s->Collisioned) continue;  // skipped together with its children
        if (s != caller && s->BoundsRect().overlaps(callerBounds)) {
            caller->DoCollision(s, done);
            if (done || !caller->Collisioned) return;
            // The caller may have been moved by what it met.
            callerBounds = caller->BoundsRect();
        }
        if (!s->children_.empty()) {
            s->collisionWalk(caller, callerBounds, done);
            if (done || !caller->Collisioned) return;
        }
    }
}

void Sprite::Collision() {
    if (dead_ || !Collisioned || !engine_) return;
    bool done = false;
    SpriteRect bounds = BoundsRect();
    engine_->collisionWalk(this, bounds, done);
}

void Sprite::Dead() {
    if (dead_ || !engine_ || engine_ == this) return;
    // Removal waits for DeadStep, so a sprite may call Dead on itself during a move or a collision
    // without being freed under the caller. A second call does nothing.
    dead_ = true;
    engine_->queueDead(this);
}

void Sprite::Draw(Surface& surface) {
    if (Visible && engine_ && this != engine_) {
        SpriteRect screen{0, 0, engine_->surfaceWidth(), engine_->surfaceHeight()};
        // A hidden or off-screen sprite skips only its own drawing; its draw list is still drawn.
        if (BoundsRect().overlaps(screen)) DoDraw(surface);
    }
    for (std::size_t i = 0; i < drawList_.size(); ++i) drawList_[i]->Draw(surface);
}

std::optional<Sprite::Look> Sprite::look() const {
    const SpriteRect screen{0, 0, engine_ ? engine_->surfaceWidth() : 0, engine_ ? engine_->surfaceHeight() : 0};
    if (!Visible || !engine_ || this == engine_ || !BoundsRect().overlaps(screen)) return Look{this};
    return lookOf();
}

void Sprite::DoMove(int) {}
void Sprite::DoCollision(Sprite*, bool&) {}
void Sprite::DoDraw(Surface&) {}
std::optional<Sprite::Look> Sprite::lookOf() const { return Look{this}; }

const Picture& ImageSprite::picture(std::string_view name) const {
    if (!Engine()) throw PictureNotFound(name);
    return Engine()->pictures().Find(name);
}

void ImageSprite::setPictureAndSize(std::string_view name) {
    setPicture(name);
    Width = Image->PatternWidth();
    Height = Image->PatternHeight();
}

void ImageSprite::DoMove(int moveCount) {
    AnimPos += AnimSpeed * moveCount;
    if (AnimLooped) {
        // With 4 patterns and looping, 3.5 plus a step of 1 gives 4.5, which wraps to 0.5; without
        // looping it stops at 3 with speed 0. A position below 0, even after fmod, stops at 0.
        AnimPos = AnimCount > 0 ? std::fmod(AnimPos, static_cast<double>(AnimCount)) : 0.0;
    } else if (AnimPos >= AnimCount) {
        AnimPos = AnimCount - 1;
        AnimSpeed = 0;
    }
    if (AnimPos < 0) {
        AnimPos = 0;
        AnimSpeed = 0;
    }
}

void ImageSprite::DoDraw(Surface& surface) {
    if (!Image) return;
    SpriteRect r = BoundsRect();
    // The pattern is centred in the sprite's box: width 40 with a 32-wide pattern draws it 4
    // pixels in.
    int dx = (Width - Image->PatternWidth()) / 2;
    int dy = (Height - Image->PatternHeight()) / 2;
    surface.DrawPattern(*Image, AnimStart + static_cast<int>(std::trunc(AnimPos)), r.left + dx, r.top + dy);
}

std::optional<Sprite::Look> ImageSprite::lookOf() const {
    if (!Image) return Look{this};
    const SpriteRect r = BoundsRect();
    return Look{this, Image, AnimStart + static_cast<int>(std::trunc(AnimPos)), r.left + (Width - Image->PatternWidth()) / 2,
                r.top + (Height - Image->PatternHeight()) / 2};
}

void SpriteEngine::leadingLooks(int top, std::vector<Look>& looks) const {
    looks.clear();
    for (const Sprite* s : drawList_) {
        // Looks are gathered from the front of the draw list. Gathering stops at the first sprite
        // that has children, gives no look, or has an image above `top`.
        if (!s->children_.empty()) break;
        const std::optional<Look> l = s->look();
        if (!l || (l->image && l->y < top)) break;
        looks.push_back(*l);
    }
}

void SpriteEngine::DrawFrom(Surface& surface, std::size_t first) {
    for (std::size_t i = first; i < drawList_.size(); ++i) drawList_[i]->Draw(surface);
}

void SpriteEngine::DrawUpTo(Surface& surface, std::size_t last) {
    for (std::size_t i = 0; i < last && i < drawList_.size(); ++i) drawList_[i]->Draw(surface);
}

SpriteEngine::SpriteEngine(const PictureList& pictures, int surfaceWidth, int surfaceHeight)
    : pictures_(pictures), surfaceWidth_(surfaceWidth), surfaceHeight_(surfaceHeight) {
    setEngine(this);
}

SpriteEngine::~SpriteEngine() { Clear(); }

void SpriteEngine::forgetDead(Sprite* sprite) {
    // During Clear the queue is already empty, and the sprites being destroyed must not change it.
    if (clearing_) return;
    deadQueue_.erase(std::remove(deadQueue_.begin(), deadQueue_.end(), sprite), deadQueue_.end());
}

void SpriteEngine::DeadStep() {
    while (!deadQueue_.empty()) {
        // Each sprite leaves the queue before its removal. Removing a parent destroys any queued
        // children, and their destructors then erase them from the queue.
        Sprite* s = deadQueue_.back();
        deadQueue_.pop_back();
        s->dead_ = false;  // already out of the queue: its destructor must not look for it
        s->parent_->removeChild(s);
    }
}

void SpriteEngine::Clear() {
    // The queue is emptied before any sprite is freed, and the draw list before the owning
    // pointers, so no stale pointer stays behind.
    clearing_ = true;
    deadQueue_.clear();
    drawList_.clear();
    children_.clear();
    clearing_ = false;
}

void SpriteEngine::forEachSprite(const std::function<void(const Sprite&)>& visit) const {
    // Sprites are visited parent before children, in ownership order rather than draw order; the
    // engine itself is not visited.
    std::function<void(const Sprite&)> walk = [&](const Sprite& parent) {
        for (const auto& c : parent.children()) {
            visit(*c);
            walk(*c);
        }
    };
    walk(*this);
}

std::size_t SpriteEngine::spriteCount() const {
    std::size_t n = 0;
    forEachSprite([&](const Sprite&) { ++n; });
    return n;
}

}  // namespace trivok
