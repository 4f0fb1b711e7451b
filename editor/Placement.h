// The editor's map while it is being made: one slot table per kind, the object hanging at the
// mouse, and the rules for taking, putting down, picking up and deleting objects. Turns the slot
// tables into a map image and back. No Qt here: the window only forwards its events.
#pragma once
#include <array>
#include <cstdint>
#include <optional>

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

class Placement {
public:
    explicit Placement(const PictureList& pictures);

    // The slot table of a kind code; nullptr for codes that are no kind (0, 2, 52..255).
    KindSlots* slotsOf(std::uint8_t kind);
    const KindSlots* slotsOf(std::uint8_t kind) const;

    // Makes a new object of the kind and attaches it to the mouse at (1, 1); walkers come as a
    // pair whose turn point waits at (5, 5). False, with nothing attached, when the kind's slots
    // are used up.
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
    void keyPress() { currentKind = 0; }

    // Forgets every object and starts an empty map.
    void clear();
    // Replaces the map by the objects of a map image; nothing changes when a kind would need more
    // than its 200 slots.
    LoadOutcome loadMap(const MapFile& map);
    // The map image of the live objects, laid out over `base` (whose leftovers past the count
    // stay); nothing when more than 500 entries would result.
    std::optional<MapFile> buildMapFile(const MapFile& base) const;

    bool hasLiveHeart() const;
    int liveObjectCount() const;
    // The object hanging at the mouse, if any.
    tmyimagesprite* attachedObject() const;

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
};

}  // namespace trivok::editor
