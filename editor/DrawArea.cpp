// Painting the surface into the widget and passing its mouse events on.
#include "editor/DrawArea.h"

#include <QMouseEvent>
#include <QPainter>

namespace trivok::editor {

DrawArea::DrawArea(const Surface& surface, QWidget* parent)
    : QWidget(parent),
      surface_(surface),
      // The surface holds 0x00RRGGBB words, which is what RGB32 reads (the top byte is ignored).
      frame_(reinterpret_cast<const uchar*>(surface.pixels().data()), surface.width(), surface.height(),
             surface.width() * 4, QImage::Format_RGB32) {
    setFixedSize(surface.width(), surface.height());
    setMouseTracking(true);  // the attached object follows the pointer without a button held
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void DrawArea::present() {
    // The surface keeps a fill back until something is drawn over it: a map with nothing in the
    // play area would leave the picture before it on screen. Its pixels read settle the fill.
    surface_.pixels();
    update();
}

void DrawArea::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect(), frame_, event->rect());
    if (onPaintOver) onPaintOver(painter);
}

void DrawArea::mouseMoveEvent(QMouseEvent* event) {
    if (onMouseMove) {
        const QPoint p = event->position().toPoint();
        onMouseMove(p.x(), p.y());
    }
}

void DrawArea::mousePressEvent(QMouseEvent* event) {
    if (onMouseDown) onMouseDown(event->button(), event->modifiers());
}

void DrawArea::mouseReleaseEvent(QMouseEvent* event) {
    if (onMouseUp) onMouseUp(event->button());
}

}  // namespace trivok::editor
