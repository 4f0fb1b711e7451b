// Painting the game's views and the editor's marks over the drawing area.
#include "editor/Overlays.h"

#include <algorithm>

#include <QPainter>

#include "editor/PictureControl.h"
#include "shared/KindCatalogue.h"
#include "shared/Surface.h"

namespace trivok::editor {
namespace {

const QColor kScoreShade(255, 255, 190, 70);
const QColor kScoreEdge(255, 255, 190, 160);
const QColor kRasterLine(255, 255, 255, 45);
const QColor kStartOutline(80, 220, 255);
const QColor kWalkerPath(255, 160, 40);
const QColor kSelectionFrame(255, 255, 0);
const QColor kBandFrame(255, 255, 255);
const QColor kFindingFrame(255, 0, 255);
const QColor kWayLine(60, 255, 60);
const QColor kWayEdge(0, 60, 0, 200);

QRectF boxOf(const tmyimagesprite& o) { return {o.X, o.Y, static_cast<double>(o.Width), static_cast<double>(o.Height)}; }

// A frame around an object, pulled into the area where the object lies outside it, so that a
// finding about an object off the play area still points at it from the edge.
QRectF visibleFrame(const QRectF& box, double margin) {
    QRectF r = box.adjusted(-margin, -margin, margin, margin);
    const double w = std::min(r.width(), double{Surface::kWidth});
    const double h = std::min(r.height(), double{Surface::kHeight});
    r.setSize({w, h});
    r.moveLeft(std::clamp(r.left(), 0.5, Surface::kWidth - 0.5 - w));
    r.moveTop(std::clamp(r.top(), 0.5, Surface::kHeight - 0.5 - h));
    return r;
}

}  // namespace

Overlays::Overlays(const PictureList& pictures) {
    const Picture& walking = pictures.Find("player_1_r");
    start_ = QRect(Surface::kWidth - walking.PatternWidth(), Surface::kHeight - walking.PatternHeight() - 10,
                   walking.PatternWidth(), walking.PatternHeight());
    standing_ = patternImage(pictures.Find("player_1_r_stand"), 0, true);
}

void Overlays::paint(QPainter& p, const Placement& placement, const OverlayOptions& options,
                     const OverlayMarks& marks) const {
    p.save();
    if (options.tileRaster && marks.gridOn) {
        p.setPen(QPen(kRasterLine, 1));
        for (int x = kTileRaster; x < Surface::kWidth; x += kTileRaster) p.drawLine(x, 0, x, Surface::kHeight - 1);
        for (int y = kTileRaster; y < Surface::kHeight; y += kTileRaster) p.drawLine(0, y, Surface::kWidth - 1, y);
    }
    if (options.scoreLine) {
        p.fillRect(0, 0, Surface::kWidth, kScoreLineHeight, kScoreShade);
        p.setPen(QPen(kScoreEdge, 1, Qt::DashLine));
        p.drawLine(0, kScoreLineHeight - 1, Surface::kWidth - 1, kScoreLineHeight - 1);
    }
    if (options.playersStart) {
        // The standing picture, centred in the box the walking picture fills, as the game draws it.
        p.setOpacity(0.75);
        p.drawImage(start_.left() + (start_.width() - standing_.width()) / 2, start_.top(), standing_);
        p.setOpacity(1.0);
        p.setPen(QPen(kStartOutline, 1, Qt::DashLine));
        p.drawRect(start_.adjusted(0, 0, -1, -1));
    }
    if (options.walkerPaths) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kWalkerPath, 1.5, Qt::DashLine));
        for (std::uint8_t kind : {std::uint8_t{4}, std::uint8_t{5}}) {
            const KindSlots* table = placement.slotsOf(kind);
            for (int start = 1; start + 1 <= table->slotsUsed; start += 2) {
                const tmyimagesprite* walker = table->slot(start);
                const tmyimagesprite* turn = table->slot(start + 1);
                if (!walker || !turn || walker->deleted || turn->deleted) continue;
                p.drawLine(boxOf(*walker).center(), boxOf(*turn).center());
            }
        }
        p.setRenderHint(QPainter::Antialiasing, false);
    }
    if (options.solutionWay && marks.way && marks.way->size() > 1) {
        // Through the middle of the player's box, frame by frame, on a dark edge that keeps it
        // visible over any tile or background; a dot where it ends.
        const QPointF middle(start_.width() / 2.0, start_.height() / 2.0);
        QPolygonF line;
        for (const QPoint& at : *marks.way) line << QPointF(at) + middle;
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kWayEdge, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(line);
        p.setPen(QPen(kWayLine, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(line);
        p.setBrush(kWayLine);
        p.drawEllipse(line.back(), 4, 4);
        p.setBrush(Qt::NoBrush);
        p.setRenderHint(QPainter::Antialiasing, false);
    }
    if (marks.selection) {
        p.setPen(QPen(kSelectionFrame, 1));
        for (const ObjectRef& ref : *marks.selection)
            if (const tmyimagesprite* o = placement.object(ref)) p.drawRect(boxOf(*o).adjusted(-0.5, -0.5, -0.5, -0.5));
    }
    if (marks.band) {
        p.setPen(QPen(kBandFrame, 1, Qt::DashLine));
        p.drawRect(marks.band->normalized());
    }
    if (marks.finding)
        if (const tmyimagesprite* o = placement.object(*marks.finding)) {
            p.setPen(QPen(kFindingFrame, 2));
            p.drawRect(visibleFrame(boxOf(*o), 3));
        }
    p.restore();
}

}  // namespace trivok::editor
