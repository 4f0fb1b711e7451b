// Placement of objects on the editor's map and the conversion between slot tables and map images.
#include "editor/Placement.h"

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

// Kind 50 has no picture in the editor: it is neither offered nor read from files.
bool editorHasKind(std::uint8_t kind) {
    const KindInfo* info = findKind(kind);
    return info && info->role != ObjectRole::Reserved;
}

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

bool Placement::findObjectAt(std::uint8_t kind) {
    const KindSlots* table = slotsOf(kind);
    if (!table || table->slotsUsed == 0) return false;
    const int n = table->slotsUsed;
    const tmyimagesprite* newest = table->slot(n);
    if (!newest || !newest->Image) return false;
    // The newest object's extent serves for the whole kind (for walkers: a turn point's).
    const int w = newest->Image->PatternWidth() - 1;
    const int h = newest->Image->PatternHeight() - 1;
    for (int i = 1; i <= n; ++i) {
        const tmyimagesprite* o = table->slot(i);
        if (!o) continue;
        if (o->X + 1 <= lastMouseX && lastMouseX <= o->X + w && o->Y + 1 <= lastMouseY && lastMouseY <= o->Y + h) {
            currentKind = kind;
            currentSlot = static_cast<std::uint8_t>(i);
            return true;
        }
    }
    return false;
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
        currentKind = lastKind;
        if (slotsOf(lastKind)) {
            out.redraw = true;
            out.slotsFull = !placeNewObject(lastKind);
        }
        return out;
    }
    if (currentKind != 0) {  // put the attached object down where it hangs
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

LoadOutcome Placement::loadMap(const MapFile& map) {
    const int count = map.validCount();
    // Check the slot tables' capacity first, so that a map is either loaded whole or not at all.
    std::array<int, 52> needed{};
    for (int n = 1; n <= count; ++n) {
        const std::uint8_t kind = map.entry(n).kind;
        if (editorHasKind(kind)) ++needed[kind];
    }
    for (std::uint8_t kind = 1; kind <= 51; ++kind) {
        int slots = needed[kind] + (isWalkerKind(kind) ? needed[kind] % 2 : 0);
        if (slots > kSlotsPerKind) return LoadOutcome::TooManyOfAKind;
    }

    clear();
    for (int n = 1; n <= count; ++n) {
        const MapEntry e = map.entry(n);
        KindSlots* table = slotsOf(e.kind);
        const KindInfo* info = findKind(e.kind);
        if (!table || !info || !editorHasKind(e.kind)) continue;
        const int c = table->slotsUsed + 1;
        // Walker halves alternate within their kind: odd slots are starts, even slots turn points.
        if (isWalkerKind(e.kind))
            makeObject(*table, c, c % 2 ? info->editorPicture : info->turnPointPicture, e.x, e.y,
                       static_cast<std::uint8_t>((c + 1) / 2));
        else
            makeObject(*table, c, info->editorPicture, e.x, e.y, static_cast<std::uint8_t>(c));
        table->slotsUsed = static_cast<std::uint8_t>(c);
    }
    // A walker without its turn point turns on the spot where it starts, as the game plays it;
    // giving it that turn point keeps every pair whole for picking up, deleting and writing.
    for (std::uint8_t kind : {std::uint8_t{4}, std::uint8_t{5}}) {
        KindSlots* table = slotsOf(kind);
        const KindInfo* info = findKind(kind);
        if (!table || !info || table->slotsUsed % 2 == 0) continue;
        const tmyimagesprite* start = table->slot(table->slotsUsed);
        if (!start) continue;
        const int c = table->slotsUsed + 1;
        makeObject(*table, c, info->turnPointPicture, start->X, start->Y, static_cast<std::uint8_t>(c / 2));
        table->slotsUsed = static_cast<std::uint8_t>(c);
    }
    return LoadOutcome::Loaded;
}

std::optional<MapFile> Placement::buildMapFile(const MapFile& base) const {
    std::vector<MapEntry> entries;
    for (std::uint8_t kind : kWriterKindOrder) {
        const KindSlots* table = slotsOf(kind);
        if (!table) continue;
        for (int i = 1; i <= table->slotsUsed; ++i) {
            const tmyimagesprite* o = table->slot(i);
            if (!o || o->deleted) continue;
            entries.push_back({static_cast<std::int32_t>(std::nearbyint(o->X)), static_cast<std::int32_t>(std::nearbyint(o->Y)), kind});
        }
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

}  // namespace trivok::editor
