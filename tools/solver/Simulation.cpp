// The solver's simulation: a real level in a headless window, stepped and saved without drawing.
#include "tools/solver/Simulation.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "game/platform/Keys.h"

namespace solver {
namespace {

// Times matter to the rules only up to their longest wait (20 s of the free robot), so states
// that differ beyond it behave alike.
std::uint64_t since(std::uint32_t now, std::uint32_t then) {
    // Returns 0 only for an unset time (0), otherwise the elapsed milliseconds capped at 20001,
    // plus one so that a set time never collides with unset. For example, now 5000 and then 4000
    // give 1001, while now 40000 and then 1000 give 20002. The subtraction is unsigned, so it
    // stays correct when the tick counter has wrapped.
    if (then == 0) return 0;
    return std::min<std::uint32_t>(now - then, 20001) + 1;
}

// Folds v into h with the golden-ratio constant and shifts, then multiplies to spread the bits;
// the result depends on the order of calls, so stateHash must always mix in the same sequence.
void mix(std::uint64_t& h, std::uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h *= 0xff51afd7ed558ccdull;
}

}  // namespace

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "trivok_solver_XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in the string's own buffer, so path_ is taken only after it
    // succeeds.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    // The error_code overload keeps the destructor from throwing; a folder that cannot be removed
    // is left behind silently.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

Simulation::Simulation(const std::string& mapPath) {
    // folder_ is declared before platform_, so it already exists when its path is passed here.
    platform_ = std::make_unique<SolverPlatform>(folder_.path());
    form_ = std::make_unique<trivok::TForm1>(*platform_, mapPath, 1u);
    form_->FormShow();
    // Pressing F2 after FormShow starts the game the same way "1 tap F2" does in a script.
    trivok::ScriptEvent f2;
    f2.kind = trivok::ScriptEvent::Kind::Press;
    f2.key = trivok::vk::F2;
    platform_->deliver(*form_, f2);
    player_ = form_->game.players[1].sprite;
    if (form_->scene != trivok::Gameplay || !player_) throw std::runtime_error("the level " + mapPath + " did not start");
    // The engine's child order fixes the index of each actor in a Snapshot, and restore relies on
    // that index.
    for (const auto& child : form_->DXSpriteEngine.children()) {
        auto* actor = dynamic_cast<trivok::tlumosprite*>(child.get());
        if (actor && !dynamic_cast<trivok::TStachelSprite*>(actor)) actors_.push_back(actor);
    }
    trivok::LevelState& level = form_->game.levelState;
    // Slots are numbered from 1, and collection stops at the first empty slot. Index i in hearts_
    // is bit i of every heart mask.
    for (int k = 1; k <= trivok::kItemSlots && level.hearts[static_cast<std::size_t>(k)].sprite; ++k)
        hearts_.push_back(level.hearts[static_cast<std::size_t>(k)].sprite);
    // gemSlots_ and gems_ are filled in step, so bit i of gemsTaken refers to the same item in
    // both.
    for (auto* table : {&level.gems1, &level.gems2, &level.gems3})
        for (int k = 1; k <= trivok::kItemSlots && (*table)[static_cast<std::size_t>(k)].sprite; ++k) {
            gemSlots_.push_back(&(*table)[static_cast<std::size_t>(k)]);
            gems_.push_back((*table)[static_cast<std::size_t>(k)].sprite);
        }
    diamond_ = form_->game.redDiamond;
    // Items are tracked in 64-bit masks, so a 65th heart or gem would have no bit.
    if (hearts_.size() > 64 || gems_.size() > 64) throw std::runtime_error("more than 64 hearts or gems");
}

Simulation::~Simulation() = default;

void Simulation::step(const trivok::PlayerAction& action) {
    // The clock moves forward before the move, so timers read by the sprites see the new frame's
    // time.
    platform_->tick += trivok::HeadlessPlatform::kFrameMs;
    const trivok::PlayerControls& c = trivok::controlsOf(1);
    std::uint64_t bits = 0;
    if (action.left) bits |= std::uint64_t{1} << c.left;
    if (action.right) bits |= std::uint64_t{1} << c.right;
    if (action.slow) bits |= std::uint64_t{1} << c.slow;
    if (action.jump) bits |= std::uint64_t{1} << c.jump;
    // No key reads as pressed through the callback; only the bits built above reach the input.
    form_->DXInput.Update([](trivok::KeyCode) { return false; }, bits);
    form_->DXSpriteEngine.Move(1);
}

// A heart counts as taken once it is out of the collisions, so bit i is set while hearts_[i] is
// not Collisioned.
std::uint64_t Simulation::heartsTaken() const {
    std::uint64_t mask = 0;
    for (std::size_t i = 0; i < hearts_.size(); ++i)
        if (!hearts_[i]->Collisioned) mask |= std::uint64_t{1} << i;
    return mask;
}

Snapshot Simulation::save() const {
    Snapshot s;
    s.tick = platform_->tick;
    s.actors.reserve(actors_.size());
    for (trivok::tlumosprite* a : actors_) {
        ActorState st;
        st.x = a->X;
        st.y = a->Y;
        st.xSpeed = a->xSpeed;
        st.yImpulse = a->yImpulse;
        st.blocked = a->blocked;
        st.jumpSpent = a->jumpSpent;
        st.jumpCut = a->jumpCut;
        st.collisioned = a->Collisioned;
        st.image = a->Image;
        st.width = a->Width;
        st.height = a->Height;
        st.animCount = a->AnimCount;
        st.animStart = a->AnimStart;
        st.animPos = a->AnimPos;
        st.animSpeed = a->AnimSpeed;
        st.animLooped = a->AnimLooped;
        if (auto* p = dynamic_cast<trivok::TPlayerSprite*>(a)) {
            st.reversed = p->reversed;
            st.jumpTopY = p->jumpTopY;
        } else if (auto* r = dynamic_cast<trivok::tfreiRobosprite*>(a)) {
            st.topTime = r->topTime;
            st.bottomTime = r->bottomTime;
        }
        s.actors.push_back(st);
    }
    s.heartsTaken = heartsTaken();
    for (std::size_t i = 0; i < gemSlots_.size(); ++i)
        if (!gemSlots_[i]->sprite) s.gemsTaken |= std::uint64_t{1} << i;
    // The diamond counts as taken only if the level had one and the game's pointer to it is now
    // null.
    s.diamondTaken = diamond_ && !form_->game.redDiamond;
    s.diamondTick = form_->game.redDiamondTick;
    return s;
}

// s must come from save on this same Simulation, because actors are matched by position, not by
// identity.
void Simulation::restore(const Snapshot& s) {
    platform_->tick = s.tick;
    for (std::size_t i = 0; i < actors_.size(); ++i) {
        trivok::tlumosprite* a = actors_[i];
        const ActorState& st = s.actors[i];
        a->X = st.x;
        a->Y = st.y;
        a->xSpeed = st.xSpeed;
        a->yImpulse = st.yImpulse;
        a->blocked = st.blocked;
        a->jumpSpent = st.jumpSpent;
        a->jumpCut = st.jumpCut;
        a->Collisioned = st.collisioned;
        a->Image = st.image;
        a->Width = st.width;
        a->Height = st.height;
        a->AnimCount = st.animCount;
        a->AnimStart = st.animStart;
        a->AnimPos = st.animPos;
        a->AnimSpeed = st.animSpeed;
        a->AnimLooped = st.animLooped;
        if (auto* p = dynamic_cast<trivok::TPlayerSprite*>(a)) {
            p->reversed = st.reversed;
            p->jumpTopY = st.jumpTopY;
        } else if (auto* r = dynamic_cast<trivok::tfreiRobosprite*>(a)) {
            r->topTime = st.topTime;
            r->bottomTime = st.bottomTime;
        }
    }
    // A taken item is only out of the collisions and out of its slot (the engine's Dead step, which
    // would free it, never runs here), so it can be put back.
    trivok::LevelState& level = form_->game.levelState;
    // heartsLeft is rebuilt from the mask rather than saved, so it always agrees with the slots.
    int left = 0;
    for (std::size_t i = 0; i < hearts_.size(); ++i) {
        const bool taken = (s.heartsTaken >> i) & 1;
        hearts_[i]->Collisioned = !taken;
        level.hearts[i + 1].sprite = taken ? nullptr : hearts_[i];
        if (!taken) ++left;
    }
    level.heartsLeft = left;
    for (std::size_t i = 0; i < gemSlots_.size(); ++i) gemSlots_[i]->sprite = ((s.gemsTaken >> i) & 1) ? nullptr : gems_[i];
    if (diamond_) {
        diamond_->Collisioned = !s.diamondTaken;
        form_->game.redDiamond = s.diamondTaken ? nullptr : diamond_;
    }
    form_->game.redDiamondTick = s.diamondTick;
    // The death flag is cleared, so a frame stepped before the restore leaves no trace.
    form_->game.players[1].dead = false;
}

std::uint64_t Simulation::stateHash() const {
    const std::uint32_t now = platform_->tick;
    // Starts from the 64-bit FNV offset basis. Gems and animation state are left out of the hash,
    // as are the player's fields beyond playerStateKey.
    std::uint64_t h = 1469598103934665603ull;
    mix(h, trivok::playerStateKey(*player_));
    // The diamond's time is mixed in only while the player is reversed; otherwise it does not
    // change the outcome.
    mix(h, player_->reversed ? since(now, form_->game.redDiamondTick) : 0);
    mix(h, heartsTaken());
    mix(h, diamond_ && !form_->game.redDiamond);
    for (trivok::tlumosprite* a : actors_) {
        if (a == player_) continue;
        // X fills the high half and Y the low half. Both are truncated to integers, so sub-pixel
        // differences hash alike.
        mix(h, static_cast<std::uint64_t>(static_cast<std::int64_t>(a->X)) << 32 ^
                   static_cast<std::uint64_t>(static_cast<std::int64_t>(a->Y) & 0xffffffff));
        mix(h, static_cast<std::uint64_t>(static_cast<std::uint32_t>(a->xSpeed)) << 32 ^ static_cast<std::uint32_t>(a->yImpulse));
        mix(h, (a->blocked ? 1u : 0u) | (a->Collisioned ? 2u : 0u));
        if (auto* r = dynamic_cast<trivok::tfreiRobosprite*>(a)) {
            // Robot times go through since, so they only differ in the hash up to the 20 s cap.
            mix(h, since(now, r->topTime));
            mix(h, since(now, r->bottomTime));
        }
    }
    return h;
}

}  // namespace solver
