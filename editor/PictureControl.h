// A palette control: shows an object's picture and reports a click on it.
#pragma once
#include <functional>

#include <QImage>
#include <QLabel>

#include "shared/Picture.h"

namespace trivok::editor {

// One pattern of a picture as a Qt image; with `transparent` the picture's transparent colour
// becomes see-through.
QImage patternImage(const Picture& picture, int pattern, bool transparent);

class PictureControl : public QLabel {
public:
    // Shows the first pattern of the picture in the control, shrunk to fit when it is larger;
    // with `transparent` the picture's transparent colour lets the window's grey through.
    PictureControl(const Picture& picture, bool transparent, QSize size, QWidget* parent);

    std::function<void()> onClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The second press of a double-click is underway: its release makes no second object.
    bool inDoubleClick_ = false;
};

}  // namespace trivok::editor
