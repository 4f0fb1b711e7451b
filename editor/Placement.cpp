// Placement of objects on the editor's map and the conversion between slot tables and map images.
#include "editor/Placement.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "shared/KindCatalogue.h"
#include "shared/Surface.h"

namespace trivok::editor {
namespace {

// Slot tables exist for the kind codes 1 and 3..51, in the catalogue's order.
int tableIndex(std::uint8_t kind) {
    if (kind == 1) return 0;
    if (kind >= 3 && kind <= 51) return kind - 2;
    return -1;
}

std::uint8_t kindOfTable(std::size_t index) { return static_cast<std::uint8_t>(index == 0 ? 1 : index + 2); }

// The slots of a walker's pair: its start, then its turn point.
int pairStart(int slot) { return slot % 2 ? slot : slot - 1; }

int whole(double v) { return static_cast<int>(std::nearbyint(v)); }

// Kind 50 has no picture in the editor: it is neither offered nor read from files.
bool editorHasKind(std::uint8_t kind) {
    const KindInfo* info = findKind(kind);
    return info && info->role != ObjectRole::Reserved;
}

// How far a walker standing on nothing patrols by default: about what the built-in levels give
// their worms (most between 80 and 100 pixels) and beetles (most over 200), on the 8-pixel grid.
constexpr int kWormPatrol = 96;
constexpr int kBeetlePatrol = 192;
// Where the palette's walker leaves its turn point until the walker is let go of.
constexpr int kWaitingTurnPoint = 5;
// The turn point's picture is 16 pixels wide: it stays where it can be seen and picked up.
constexpr int kTurnPointWidth = 16;

void markObject(tmyimagesprite* object) {
    if (!object) return;
    object->deleted = 1;
    object->Visible = false;
}

}  // namespace

// Where objects of different kinds overlap, the kind that comes first here is picked up.
const std::array<std::uint8_t, 50> kSearchOrder = {1,  3,  4,  5,  9,  8,  10, 11, 12, 13, 14, 15, 16,
                                                   17, 18, 19, 20, 21, 22, 23, 24, 26, 25, 27, 28, 29,
                                                   30, 31, 32, 33, 34, 35, 7,  36, 37, 38, 39, 40, 41,
                                                   42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 6};

int snapToGrid(int v, int grid) {
    int q = v / grid;
    int r = v % grid;
    if (r < 0) {  // floor division, so that positions left of or above the area round the same way
        r += grid;
        --q;
    }
    if (2 * r > grid || (2 * r == grid && q % 2 != 0)) ++q;
    return q * grid;
}

Placement::Placement(const PictureList& pictures) : engine(pictures, Surface::kWidth, Surface::kHeight) {}

KindSlots* Placement::slotsOf(std::uint8_t kind) {
    int i = tableIndex(kind);
    return i < 0 ? nullptr : &tables[static_cast<std::size_t>(i)];
}

const KindSlots* Placement::slotsOf(std::uint8_t kind) const {
    int i = tableIndex(kind);
    return i < 0 ? nullptr : &tables[static_cast<std::size_t>(i)];
}

tmyimagesprite* Placement::makeObject(KindSlots& table, int slot, std::string_view picture, double x, double y,
                                      std::uint8_t number) {
    engine.pictures().Find(picture);  // a missing picture fails before anything is made
    auto* object = engine.create<tmyimagesprite>();
    object->setPictureAndSize(picture);
    object->setZ(2);
    object->X = x;
    object->Y = y;
    object->number = number;
    object->deleted = 0;
    table.objects[static_cast<std::size_t>(slot - 1)] = object;
    return object;
}

tmyimagesprite* Placement::makeSlotObject(std::uint8_t kind, int slot, double x, double y) {
    KindSlots& table = *slotsOf(kind);
    const KindInfo& info = *findKind(kind);
    // Walker halves alternate within their kind: odd slots are starts, even slots turn points.
    if (isWalkerKind(kind))
        return makeObject(table, slot, slot % 2 ? info.editorPicture : info.turnPointPicture, x, y,
                          static_cast<std::uint8_t>((slot + 1) / 2));
    return makeObject(table, slot, info.editorPicture, x, y, static_cast<std::uint8_t>(slot));
}

bool Placement::placeNewObject(std::uint8_t kind) {
    KindSlots* table = slotsOf(kind);
    const KindInfo* info = findKind(kind);
    if (!table || !info || !editorHasKind(kind)) return false;
    const int needed = isWalkerKind(kind) ? 2 : 1;
    if (table->slotsUsed + needed > kSlotsPerKind) {
        // The object attached before stays where it is, as with any new object.
        currentKind = 0;
        return false;
    }
    // What was taken from the palette belongs to the map: saving writes it wherever it hangs.
    modified = true;
    if (isWalkerKind(kind)) {
        const int p = (table->slotsUsed + 2) / 2;
        makeObject(*table, 2 * p, info->turnPointPicture, 5, 5, static_cast<std::uint8_t>(p));
        makeObject(*table, 2 * p - 1, info->editorPicture, 1, 1, static_cast<std::uint8_t>(p));
        table->slotsUsed = static_cast<std::uint8_t>(2 * p);
        currentSlot = static_cast<std::uint8_t>(2 * p - 1);
    } else {
        const int slot = table->slotsUsed + 1;
        makeObject(*table, slot, info->editorPicture, 1, 1, static_cast<std::uint8_t>(slot));
        table->slotsUsed = static_cast<std::uint8_t>(slot);
        currentSlot = static_cast<std::uint8_t>(slot);
    }
    currentKind = kind;
    return true;
}

int Placement::hitInKind(std::uint8_t kind, int x, int y) const {
    const KindSlots* table = slotsOf(kind);
    if (!table || table->slotsUsed == 0) return 0;
    const int n = table->slotsUsed;
    const tmyimagesprite* newest = table->slot(n);
    if (!newest || !newest->Image) return 0;
    // The newest object's extent serves for the whole kind (for walkers: a turn point's).
    const int w = newest->Image->PatternWidth() - 1;
    const int h = newest->Image->PatternHeight() - 1;
    for (int i = 1; i <= n; ++i) {
        const tmyimagesprite* o = table->slot(i);
        if (!o) continue;
        if (o->X + 1 <= x && x <= o->X + w && o->Y + 1 <= y && y <= o->Y + h) return i;
    }
    return 0;
}

bool Placement::findObjectAt(std::uint8_t kind) {
    const int slot = hitInKind(kind, lastMouseX, lastMouseY);
    if (slot == 0) return false;
    currentKind = kind;
    currentSlot = static_cast<std::uint8_t>(slot);
    return true;
}

std::optional<ObjectRef> Placement::objectAt(int x, int y) const {
    for (std::uint8_t kind : kSearchOrder)
        if (const int slot = hitInKind(kind, x, y)) return ObjectRef{kind, slot};
    return std::nullopt;
}

void Placement::markDeleted() {
    modified = true;
    KindSlots* table = slotsOf(currentKind);
    if (!table) return;
    if (isWalkerKind(currentKind)) {
        const tmyimagesprite* half = table->slot(currentSlot);
        if (!half) return;
        const int p = half->number;
        markObject(table->slot(2 * p));
        markObject(table->slot(2 * p - 1));
    } else {
        markObject(table->slot(currentSlot));
    }
}

tmyimagesprite* Placement::object(const ObjectRef& ref) const {
    const KindSlots* table = slotsOf(ref.kind);
    return table && ref.slot <= table->slotsUsed ? table->slot(ref.slot) : nullptr;
}

tmyimagesprite* Placement::attachedObject() const {
    const KindSlots* table = slotsOf(currentKind);
    if (!table || currentSlot > kSlotsPerKind) return nullptr;
    return table->slot(currentSlot);
}

MoveOutcome Placement::mouseMove(int mx, int my, bool grid) {
    lastMouseX = mx;
    lastMouseY = my;
    MoveOutcome out;
    if (currentKind == 0) return out;
    out.carrying = true;
    out.x = mx;
    out.y = my;
    if (grid) {
        out.x = snapToGrid(mx);
        out.y = snapToGrid(my);
        out.pointerMoved = out.x != mx || out.y != my;
    }
    if (tmyimagesprite* object = attachedObject()) {
        object->X = out.x;
        object->Y = out.y;
        if (isWalkerKind(currentKind)) out.pairNumber = object->number;
    }
    return out;
}

PressOutcome Placement::mousePress(bool shift, bool deletes) {
    modified = true;
    PressOutcome out;
    if (shift) {
        settleTurnPoint();  // the walker hanging at the mouse stays where it is
        currentKind = lastKind;
        if (slotsOf(lastKind)) {
            out.redraw = true;
            out.slotsFull = !placeNewObject(lastKind);
        }
        return out;
    }
    if (currentKind != 0) {  // put the attached object down where it hangs
        settleTurnPoint();
        lastKind = currentKind;
        currentKind = 0;
        return out;
    }
    if (deletes) {
        deleteAtPointer();
        out.redraw = true;
    } else {
        pickUpAtPointer();
    }
    return out;
}

void Placement::keyPress() {
    settleTurnPoint();
    currentKind = 0;
}

std::optional<int> Placement::floorEnd(std::uint8_t walker, int x, int y) const {
    const KindInfo& info = *findKind(walker);
    const int feet = y + info.height;
    // The tiles whose tops lie at the walker's feet, as spans across; on the 8-pixel grid a
    // walker floats up to 7 pixels above its floor (walkers never fall, so that is standing).
    std::vector<std::pair<int, int>> spans;
    for (std::size_t index = 0; index < tables.size(); ++index) {
        if (findKind(kindOfTable(index))->role != ObjectRole::Tile) continue;
        const KindSlots& table = tables[index];
        for (int i = 1; i <= table.slotsUsed; ++i)
            if (const tmyimagesprite* o = table.slot(i); o && !o->deleted && whole(o->Y) >= feet && whole(o->Y) < feet + kGridSize)
                spans.emplace_back(whole(o->X), whole(o->X) + o->Width);
    }
    std::optional<int> end;
    for (const auto& [left, right] : spans)
        if (left < x + info.width && right > x) end = std::max(end.value_or(right), right);
    // Along the run to its last tile.
    for (bool grew = end.has_value(); grew;) {
        grew = false;
        for (const auto& [left, right] : spans)
            if (left <= *end && right > *end) {
                end = right;
                grew = true;
            }
    }
    return end;
}

void Placement::settleTurnPoint() {
    if (!isWalkerKind(currentKind) || currentSlot % 2 == 0) return;
    const tmyimagesprite* start = attachedObject();
    tmyimagesprite* turn = slotsOf(currentKind)->slot(currentSlot + 1);
    if (!start || !turn || turn->X != kWaitingTurnPoint || turn->Y != kWaitingTurnPoint) return;
    const int x = whole(start->X), y = whole(start->Y);
    int turnX;
    if (const std::optional<int> end = floorEnd(currentKind, x, y))
        // A worm turns when its left edge reaches the turn point, a beetle when its right edge
        // comes within 10 pixels of it: both then turn at the floor's end.
        turnX = currentKind == 4 ? *end - findKind(currentKind)->width : *end + 10;
    else
        turnX = x + (currentKind == 4 ? kWormPatrol : kBeetlePatrol);
    // Never left of the start (a walker would then stick at its turn point), never out of sight.
    turnX = std::max(x, std::min(turnX, Surface::kWidth - kTurnPointWidth));
    turn->X = turnX;
    turn->Y = y;
}

bool Placement::paint(const std::vector<Piece>& pieces, std::uint8_t brush) {
    tmyimagesprite* carried = currentKind == brush && !isWalkerKind(brush) ? attachedObject() : nullptr;
    const auto reused = carried ? std::find_if(pieces.begin(), pieces.end(), [&](const Piece& p) { return p.kind == brush; })
                                : pieces.end();
    std::array<int, 52> needed{};
    for (auto p = pieces.begin(); p != pieces.end(); ++p) {
        if (!slotsOf(p->kind) || !editorHasKind(p->kind) || isWalkerKind(p->kind)) return false;
        if (p != reused) ++needed[p->kind];
    }
    for (std::uint8_t kind = 1; kind <= 51; ++kind)
        if (needed[kind] > 0 && slotsOf(kind)->slotsUsed + needed[kind] > kSlotsPerKind) return false;
    modified = true;
    for (auto p = pieces.begin(); p != pieces.end(); ++p) {
        if (p == reused) {
            carried->X = p->x;
            carried->Y = p->y;
            carried->deleted = 0;
            carried->Visible = true;
            continue;
        }
        KindSlots& table = *slotsOf(p->kind);
        const int slot = table.slotsUsed + 1;
        makeSlotObject(p->kind, slot, p->x, p->y);
        table.slotsUsed = static_cast<std::uint8_t>(slot);
    }
    if (carried && reused == pieces.end()) {
        KindSlots& table = *slotsOf(brush);
        if (currentSlot == table.slotsUsed) {
            // Taken from the palette for this stroke: its slot is free again.
            carried->Dead();
            table.objects[static_cast<std::size_t>(currentSlot - 1)] = nullptr;
            table.slotsUsed = static_cast<std::uint8_t>(currentSlot - 1);
            engine.DeadStep();
        } else {
            markObject(carried);
        }
    }
    currentKind = 0;
    lastKind = brush;
    return true;
}

bool Placement::pickUpAtPointer() {
    for (std::uint8_t kind : kSearchOrder)
        if (findObjectAt(kind)) return true;
    return false;
}

bool Placement::deleteAtPointer() {
    if (currentKind != 0 || !pickUpAtPointer()) return false;
    markDeleted();
    currentKind = 0;
    return true;
}

void Placement::clear() {
    // The objects of the old map can never be found or written again: free them now rather than
    // carrying them invisibly until the program ends.
    engine.Clear();
    tables = {};
    currentKind = 0;
    modified = false;
}

LoadOutcome Placement::loadMap(const MapFile& map, std::pair<std::uint8_t, int>* overfull) {
    const int count = map.validCount();
    // Check the slot tables' capacity first, so that a map is either loaded whole or not at all.
    std::array<int, 52> needed{};
    for (int n = 1; n <= count; ++n) {
        const std::uint8_t kind = map.entry(n).kind;
        if (editorHasKind(kind)) ++needed[kind];
    }
    for (std::uint8_t kind = 1; kind <= 51; ++kind) {
        int slots = needed[kind] + (isWalkerKind(kind) ? needed[kind] % 2 : 0);
        if (slots > kSlotsPerKind) {
            if (overfull) *overfull = {kind, slots};
            return LoadOutcome::TooManyOfAKind;
        }
    }

    clear();
    for (int n = 1; n <= count; ++n) {
        const MapEntry e = map.entry(n);
        KindSlots* table = slotsOf(e.kind);
        if (!table || !editorHasKind(e.kind)) continue;
        const int c = table->slotsUsed + 1;
        makeSlotObject(e.kind, c, e.x, e.y);
        table->slotsUsed = static_cast<std::uint8_t>(c);
    }
    // A walker without its turn point turns on the spot where it starts, as the game plays it;
    // giving it that turn point keeps every pair whole for picking up, deleting and writing.
    for (std::uint8_t kind : {std::uint8_t{4}, std::uint8_t{5}}) {
        KindSlots* table = slotsOf(kind);
        if (!table || table->slotsUsed % 2 == 0) continue;
        const tmyimagesprite* start = table->slot(table->slotsUsed);
        if (!start) continue;
        const int c = table->slotsUsed + 1;
        makeSlotObject(kind, c, start->X, start->Y);
        table->slotsUsed = static_cast<std::uint8_t>(c);
    }
    return LoadOutcome::Loaded;
}

std::vector<ObjectRef> Placement::entryObjects() const {
    std::vector<ObjectRef> refs;
    for (std::uint8_t kind : kWriterKindOrder) {
        const KindSlots* table = slotsOf(kind);
        if (!table) continue;
        for (int i = 1; i <= table->slotsUsed; ++i)
            if (const tmyimagesprite* o = table->slot(i); o && !o->deleted) refs.push_back({kind, i});
    }
    return refs;
}

std::optional<MapFile> Placement::buildMapFile(const MapFile& base) const {
    std::vector<MapEntry> entries;
    for (const ObjectRef& ref : entryObjects()) {
        const tmyimagesprite* o = object(ref);
        entries.push_back({static_cast<std::int32_t>(std::nearbyint(o->X)), static_cast<std::int32_t>(std::nearbyint(o->Y)), ref.kind});
    }
    return layOutMap(entries, base);
}

bool Placement::hasLiveHeart() const {
    const KindSlots* hearts = slotsOf(1);
    for (int i = 1; hearts && i <= hearts->slotsUsed; ++i)
        if (const tmyimagesprite* o = hearts->slot(i); o && !o->deleted) return true;
    return false;
}

int Placement::liveObjectCount() const {
    int n = 0;
    for (const KindSlots& table : tables)
        for (int i = 1; i <= table.slotsUsed; ++i)
            if (const tmyimagesprite* o = table.slot(i); o && !o->deleted) ++n;
    return n;
}

// ---- undo

MapChange mapChange(const MapState& before, const MapState& after) {
    MapChange change;
    for (std::size_t i = 0; i < before.tables.size(); ++i)
        if (before.tables[i] != after.tables[i]) change.tables.push_back({i, before.tables[i], after.tables[i]});
    return change;
}

MapState Placement::state() const {
    MapState s;
    for (std::size_t i = 0; i < tables.size(); ++i)
        for (int slot = 1; slot <= tables[i].slotsUsed; ++slot) {
            const tmyimagesprite* o = tables[i].slot(slot);
            s.tables[i].push_back(o ? SlotState{o->X, o->Y, o->deleted} : SlotState{});
        }
    return s;
}

void Placement::restoreTable(std::size_t index, const std::vector<SlotState>& slots) {
    const std::uint8_t kind = kindOfTable(index);
    KindSlots& table = tables[index];
    for (int i = 1; i <= kSlotsPerKind; ++i) {
        tmyimagesprite* o = table.slot(i);
        if (i <= static_cast<int>(slots.size())) {
            const SlotState& s = slots[static_cast<std::size_t>(i - 1)];
            if (!o) o = makeSlotObject(kind, i, s.x, s.y);
            o->X = s.x;
            o->Y = s.y;
            o->deleted = s.deleted;
            o->Visible = s.deleted == 0;
        } else if (o) {
            // A slot handed out after the state to go back to is free again, as it was then.
            o->Dead();
            table.objects[static_cast<std::size_t>(i - 1)] = nullptr;
        }
    }
    table.slotsUsed = static_cast<std::uint8_t>(slots.size());
    engine.DeadStep();
}

void Placement::apply(const MapChange& change, bool forward) {
    for (const MapChange::Table& t : change.tables) restoreTable(t.index, forward ? t.after : t.before);
}

// ---- groups

std::vector<ObjectRef> Placement::objectsInside(int left, int top, int right, int bottom) const {
    std::vector<ObjectRef> refs;
    for (std::size_t index = 0; index < tables.size(); ++index) {
        const std::uint8_t kind = kindOfTable(index);
        const KindSlots& table = tables[index];
        for (int i = 1; i <= table.slotsUsed; ++i) {
            const tmyimagesprite* o = table.slot(i);
            if (!o || o->deleted) continue;
            if (o->X < left || o->Y < top || o->X + o->Width > right || o->Y + o->Height > bottom) continue;
            if (isWalkerKind(kind)) {
                const int start = pairStart(i);
                refs.push_back({kind, start});
                refs.push_back({kind, start + 1});
            } else {
                refs.push_back({kind, i});
            }
        }
    }
    std::sort(refs.begin(), refs.end());
    refs.erase(std::unique(refs.begin(), refs.end()), refs.end());
    // A pair whose turn point is missing (never in a map the editor holds) is not half taken.
    std::erase_if(refs, [&](const ObjectRef& r) { return !object(r); });
    return refs;
}

void Placement::moveObjects(const std::vector<ObjectRef>& objects, double dx, double dy) {
    for (const ObjectRef& ref : objects)
        if (tmyimagesprite* o = object(ref)) {
            o->X += dx;
            o->Y += dy;
        }
}

void Placement::deleteObjects(const std::vector<ObjectRef>& objects) {
    modified = true;
    for (const ObjectRef& ref : objects) {
        if (isWalkerKind(ref.kind)) {
            const int start = pairStart(ref.slot);
            markObject(object({ref.kind, start}));
            markObject(object({ref.kind, start + 1}));
        } else {
            markObject(object(ref));
        }
    }
}

std::vector<CopiedObject> Placement::copyObjects(const std::vector<ObjectRef>& objects) const {
    std::vector<ObjectRef> chosen;
    for (const ObjectRef& ref : objects) {
        if (!isWalkerKind(ref.kind)) {
            if (object(ref)) chosen.push_back(ref);
            continue;
        }
        const ObjectRef start{ref.kind, pairStart(ref.slot)};
        if (object(start) && object({ref.kind, start.slot + 1})) chosen.push_back(start);
    }
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    if (chosen.empty()) return {};
    int left = 0, top = 0;
    bool first = true;
    auto extend = [&](const tmyimagesprite* o) {
        left = first ? whole(o->X) : std::min(left, whole(o->X));
        top = first ? whole(o->Y) : std::min(top, whole(o->Y));
        first = false;
    };
    for (const ObjectRef& ref : chosen) {
        extend(object(ref));
        if (isWalkerKind(ref.kind)) extend(object({ref.kind, ref.slot + 1}));
    }
    std::vector<CopiedObject> copies;
    for (const ObjectRef& ref : chosen) {
        const tmyimagesprite* o = object(ref);
        CopiedObject c{ref.kind, whole(o->X) - left, whole(o->Y) - top};
        if (isWalkerKind(ref.kind)) {
            const tmyimagesprite* turn = object({ref.kind, ref.slot + 1});
            c.turnDx = whole(turn->X) - left;
            c.turnDy = whole(turn->Y) - top;
        }
        copies.push_back(c);
    }
    return copies;
}

std::optional<std::vector<ObjectRef>> Placement::placeCopies(const std::vector<CopiedObject>& copies, int x, int y) {
    std::array<int, 52> needed{};
    for (const CopiedObject& c : copies) {
        if (!slotsOf(c.kind) || !editorHasKind(c.kind)) return std::nullopt;
        needed[c.kind] += isWalkerKind(c.kind) ? 2 : 1;
    }
    for (std::uint8_t kind = 1; kind <= 51; ++kind)
        if (needed[kind] > 0 && slotsOf(kind)->slotsUsed + needed[kind] > kSlotsPerKind) return std::nullopt;
    modified = true;
    std::vector<ObjectRef> made;
    for (const CopiedObject& c : copies) {
        KindSlots& table = *slotsOf(c.kind);
        if (isWalkerKind(c.kind)) {
            // As from the palette: the turn point is made first, then its enemy.
            const int p = (table.slotsUsed + 2) / 2;
            makeSlotObject(c.kind, 2 * p, x + c.turnDx, y + c.turnDy);
            makeSlotObject(c.kind, 2 * p - 1, x + c.dx, y + c.dy);
            table.slotsUsed = static_cast<std::uint8_t>(2 * p);
            made.push_back({c.kind, 2 * p - 1});
            made.push_back({c.kind, 2 * p});
        } else {
            const int slot = table.slotsUsed + 1;
            makeSlotObject(c.kind, slot, x + c.dx, y + c.dy);
            table.slotsUsed = static_cast<std::uint8_t>(slot);
            made.push_back({c.kind, slot});
        }
    }
    return made;
}

}  // namespace trivok::editor
