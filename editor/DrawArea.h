// The editor's drawing area: shows the shared 800 x 600 surface and reports the mouse over it.
#pragma once
#include <functional>

#include <QImage>
#include <QWidget>

#include "shared/Surface.h"

namespace trivok::editor {

class DrawArea : public QWidget {
public:
    DrawArea(const Surface& surface, QWidget* parent);

    // Shows the surface as it is now (on the next paint).
    void present();

    std::function<void(int x, int y)> onMouseMove;
    std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers modifiers)> onMouseDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage frame_;  // the surface's pixels seen as a picture, without copying them
};

}  // namespace trivok::editor
