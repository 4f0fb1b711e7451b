// What the editor paints over the map and never saves: where the game's score line and the
// players' start lie, each walker's way to its turn point, the tile raster, the way the map check
// found through every heart, and the editor's own
// marks (the selection, the rectangle being drawn, the object a finding of the map check names).
#pragma once
#include <optional>
#include <vector>

#include <QImage>
#include <QPoint>
#include <QRect>

#include "editor/Placement.h"
#include "shared/Picture.h"

class QPainter;

namespace trivok::editor {

// The game's score line covers the top of the play area, y 0 to 24 (its frame picture "rahmen").
constexpr int kScoreLineHeight = 25;
// Tiles are 32 pixels: the raster the levels are built on.
constexpr int kTileRaster = 32;

// Which of the game's views are shown; each is an item of "Optionen", on at start.
struct OverlayOptions {
    bool scoreLine = true;
    bool playersStart = true;
    bool walkerPaths = true;
    bool tileRaster = true;  // drawn only while "Raster" is on
    bool solutionWay = true;  // the way through every heart that the map check found
};

struct OverlayMarks {
    bool gridOn = true;
    const std::vector<ObjectRef>* selection = nullptr;
    std::optional<QRect> band;            // the selection rectangle while it is drawn
    std::optional<ObjectRef> finding;     // the object of the finding chosen in the map check
    const std::vector<QPoint>* way = nullptr;  // the player's top-left corner, frame by frame
};

class Overlays {
public:
    explicit Overlays(const PictureList& pictures);

    // Where the level builder puts the players: the walking picture's box at the right edge,
    // standing 10 pixels above the bottom.
    QRect playersStart() const { return start_; }

    void paint(QPainter& painter, const Placement& placement, const OverlayOptions& options,
               const OverlayMarks& marks) const;

private:
    QRect start_;
    QImage standing_;  // the player's standing picture
};

}  // namespace trivok::editor
