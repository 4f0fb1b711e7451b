// The editor's map while it is being made: one slot table per kind, the object hanging at the
// mouse, and the rules for taking, putting down, picking up and deleting objects. Turns the slot
// tables into a map image and back. No Qt here: the window only forwards its events.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "editor/Painting.h"
#include "editor/tmyimagesprite.h"
#include "shared/MapFormat.h"
#include "shared/Picture.h"
#include "shared/Sprite.h"

namespace trivok::editor {

constexpr int kSlotsPerKind = 200;
constexpr int kGridSize = 8;

// The objects of one kind, in the order they were made. Slots are handed out upwards and not
// reused before the map is cleared, so slot order is creation order, which the writer keeps.
struct KindSlots {
    std::array<tmyimagesprite*, kSlotsPerKind> objects{};  // slot i at index i - 1; the engine owns them
    std::uint8_t slotsUsed = 0;

    tmyimagesprite* slot(int i) const { return i >= 1 && i <= kSlotsPerKind ? objects[static_cast<std::size_t>(i - 1)] : nullptr; }
};

// The order in which a click looks for the object under the pointer: the first kind with a hit wins.
extern const std::array<std::uint8_t, 50> kSearchOrder;

// The nearest multiple of the grid; an exact half goes to the even multiple (4 -> 0, 12 -> 16).
int snapToGrid(int v, int grid = kGridSize);

// What the window has to do after a mouse move.
struct MoveOutcome {
    bool carrying = false;             // an object hangs at the mouse: hide the pointer
    int x = 0, y = 0;                  // where the object went (the grid point with the grid on)
    bool pointerMoved = false;         // the pointer must be moved onto (x, y)
    std::optional<std::uint8_t> pairNumber;  // a walker hangs at the mouse: show its number beside it
};

// What the window has to do after a mouse press.
struct PressOutcome {
    bool redraw = false;       // an object was made or deleted
    bool slotsFull = false;    // Shift asked for another object of a kind whose slots are used up
};

enum class LoadOutcome { Loaded, TooManyOfAKind };

// One object of the map, by its kind and slot: the way to name an object that outlives the object
// itself (undo may take an object away and make it again in its slot).
struct ObjectRef {
    std::uint8_t kind = 0;
    int slot = 0;
    auto operator<=>(const ObjectRef&) const = default;
};

// What a slot holds, and the map as a whole slot by slot: everything an undo puts back.
struct SlotState {
    double x = 0, y = 0;
    std::uint8_t deleted = 0;
    bool operator==(const SlotState&) const = default;
};
struct MapState {
    std::array<std::vector<SlotState>, 50> tables;  // slots 1..slotsUsed of each table, in table order
    bool operator==(const MapState&) const = default;
};

// One editing step: the tables it changed, as they were before and after.
struct MapChange {
    struct Table {
        std::size_t index;
        std::vector<SlotState> before, after;
    };
    std::vector<Table> tables;
    bool empty() const { return tables.empty(); }
};
MapChange mapChange(const MapState& before, const MapState& after);

// A copied object, placed relative to the top-left corner of what was copied; a walker carries
// its turn point along.
struct CopiedObject {
    std::uint8_t kind = 0;
    int dx = 0, dy = 0;
    int turnDx = 0, turnDy = 0;  // walkers only
};

class Placement {
public:
    explicit Placement(const PictureList& pictures);

    // The slot table of a kind code; nullptr for codes that are no kind (0, 2, 52..255).
    KindSlots* slotsOf(std::uint8_t kind);
    const KindSlots* slotsOf(std::uint8_t kind) const;

    // Makes a new object of the kind and attaches it to the mouse at (1, 1); walkers come as a
    // pair whose turn point waits at (5, 5) until the walker is let go of (see settleTurnPoint).
    // False, with nothing attached, when the kind's slots are used up.
    bool placeNewObject(std::uint8_t kind);
    // Looks for an object of the kind at the last mouse position and picks the first hit up.
    bool findObjectAt(std::uint8_t kind);
    // Deletes the object of currentKind in currentSlot; a walker's pair goes as a whole.
    void markDeleted();
    // Picks up the first object at the last mouse position, in the kinds' search order.
    bool pickUpAtPointer();
    // With nothing attached, deletes the object at the last mouse position; true when one went.
    bool deleteAtPointer();

    MoveOutcome mouseMove(int mx, int my, bool grid);
    // `deletes`: Alt held or the right button (Shift comes first).
    PressOutcome mousePress(bool shift, bool deletes);
    // A character key lets go of the attached object where it is.
    void keyPress();

    // Lays a paint stroke's pieces as new objects, and the brush with them: the object hanging at
    // the mouse becomes the first piece of its own kind, or goes when the stroke has none. Nothing
    // hangs at the mouse afterwards, and `brush` is the kind last put down. False, with nothing
    // changed, when a kind's slots would not hold the pieces.
    bool paint(const std::vector<Piece>& pieces, std::uint8_t brush);

    // Forgets every object and starts an empty map.
    void clear();
    // Replaces the map by the objects of a map image; nothing changes when a kind would need more
    // than its 200 slots (the first such kind and the slots it would need go to `overfull`).
    LoadOutcome loadMap(const MapFile& map, std::pair<std::uint8_t, int>* overfull = nullptr);
    // The map image of the live objects, laid out over `base` (whose leftovers past the count
    // stay); nothing when more than 500 entries would result.
    std::optional<MapFile> buildMapFile(const MapFile& base) const;

    bool hasLiveHeart() const;
    int liveObjectCount() const;
    // The object hanging at the mouse, if any.
    tmyimagesprite* attachedObject() const;
    tmyimagesprite* object(const ObjectRef& ref) const;

    // The object a click at (x, y) would pick up, without picking it up.
    std::optional<ObjectRef> objectAt(int x, int y) const;
    // The live objects in the order the writer puts them into a map image: entry n of the image
    // is element n - 1.
    std::vector<ObjectRef> entryObjects() const;

    // ---- Undo: the map as it is, and putting a step's tables back the one way or the other.
    MapState state() const;
    void apply(const MapChange& change, bool forward);

    // ---- Groups of objects.
    // The live objects whose pictures lie wholly inside the rectangle (right and bottom
    // exclusive); a walker with either half inside comes with the other half.
    std::vector<ObjectRef> objectsInside(int left, int top, int right, int bottom) const;
    void moveObjects(const std::vector<ObjectRef>& objects, double dx, double dy);
    void deleteObjects(const std::vector<ObjectRef>& objects);
    // The objects as copies relative to their top-left corner; halves of a pair go as one copy.
    std::vector<CopiedObject> copyObjects(const std::vector<ObjectRef>& objects) const;
    // New objects from copies with their top-left corner at (x, y); nothing is made, and nothing
    // is returned, when a kind's slots would not hold them all.
    std::optional<std::vector<ObjectRef>> placeCopies(const std::vector<CopiedObject>& copies, int x, int y);

    SpriteEngine engine;
    std::array<KindSlots, 50> tables;

    std::uint8_t currentKind = 0;  // 0: nothing attached
    std::uint8_t currentSlot = 0;  // slot of the attached object
    std::uint8_t lastKind = 0;     // kind last put down: Shift+click makes another one
    bool modified = false;
    int lastMouseX = 0, lastMouseY = 0;  // last pointer position over the drawing area, before snapping

private:
    tmyimagesprite* makeObject(KindSlots& table, int slot, std::string_view picture, double x, double y,
                               std::uint8_t number);
    // Makes the object a slot of the kind holds: walkers alternate start and turn point.
    tmyimagesprite* makeSlotObject(std::uint8_t kind, int slot, double x, double y);
    // The first slot of the kind hit at (x, y), or 0.
    int hitInKind(std::uint8_t kind, int x, int y) const;
    // A walker's start let go of while its turn point still waits at (5, 5) in the score strip:
    // the turn point goes onto the walker's row, to the end of the floor it stands on, or a few
    // cells on where it stands on nothing.
    void settleTurnPoint();
    // Where the floor under a walker at (x, y) ends on the right: the right edge of the run of
    // tiles whose tops lie at its feet (or less than a grid step below); nothing when it stands on
    // none.
    std::optional<int> floorEnd(std::uint8_t walker, int x, int y) const;
    void restoreTable(std::size_t index, const std::vector<SlotState>& slots);
};

}  // namespace trivok::editor
