// The editor's drawing area: shows the shared 800 x 600 surface with the editor's marks over it,
// and reports the mouse over it.
#pragma once
#include <functional>

#include <QImage>
#include <QWidget>

#include "shared/Surface.h"

class QPainter;

namespace trivok::editor {

class DrawArea : public QWidget {
public:
    DrawArea(const Surface& surface, QWidget* parent);

    // Shows the surface as it is now (on the next paint).
    void present();

    std::function<void(int x, int y)> onMouseMove;
    std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers modifiers)> onMouseDown;
    std::function<void(Qt::MouseButton button)> onMouseUp;
    // Paints over the surface; what it paints is never part of the surface, so never of a map.
    std::function<void(QPainter& painter)> onPaintOver;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const Surface& surface_;
    QImage frame_;  // the surface's pixels seen as a picture, without copying them
};

}  // namespace trivok::editor
