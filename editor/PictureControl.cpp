// Rendering a picture's first pattern for the palette.
#include "editor/PictureControl.h"

#include <algorithm>

#include <QImage>
#include <QMouseEvent>
#include <QPixmap>

namespace trivok::editor {

QImage patternImage(const Picture& picture, int pattern, bool transparent) {
    const int w = picture.PatternWidth(), h = picture.PatternHeight();
    const int across = std::max(1, picture.width / w);
    const int left = (pattern % across) * w, top = (pattern / across) * h;
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color c = picture.pixel(left + x, top + y);
            const bool clear = transparent && picture.transparentColor && c == *picture.transparentColor;
            image.setPixel(x, y, clear ? 0u : (0xFF000000u | c));
        }
    return image;
}

PictureControl::PictureControl(const Picture& picture, bool transparent, QSize size, QWidget* parent)
    : QLabel(parent) {
    const int w = picture.PatternWidth(), h = picture.PatternHeight();
    QImage image = patternImage(picture, 0, transparent);
    if (w > size.width() || h > size.height())
        image = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    setPixmap(QPixmap::fromImage(image));
    setAlignment(Qt::AlignCenter);
    setFixedSize(size);
    setFocusPolicy(Qt::NoFocus);
}

void PictureControl::mousePressEvent(QMouseEvent*) {
    // A press starts a click of its own; only a double-click event after it joins it to the last.
    inDoubleClick_ = false;
}

void PictureControl::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) inDoubleClick_ = true;
}

void PictureControl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // A double-click is one click: its first release took the object.
    if (inDoubleClick_) {
        inDoubleClick_ = false;
        return;
    }
    if (rect().contains(event->position().toPoint()) && onClick) onClick();
}

}  // namespace trivok::editor
