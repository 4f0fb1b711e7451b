// The test desktop and the helpers that drive the editor window.
#include "EditorFixture.h"

#include <fstream>

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

namespace trivok::editor::test {

MsgAnswer TestDesktop::messageBox(QWidget*, const QString& text, MsgIcon icon, unsigned buttons) {
    // Every box is recorded, even one that gets a queued answer, so takeBoxTexts sees all of them.
    boxes.push_back({text, icon, buttons});
    if (!answers.empty()) {
        MsgAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    // Without a queued answer the least committal button offered is chosen, Cancel before No
    // before Close. A box with Yes and No therefore gets No.
    if (buttons & BoxCancel) return MsgAnswer::Cancel;
    if (buttons & BoxNo) return MsgAnswer::No;
    return MsgAnswer::Close;
}

std::optional<QString> TestDesktop::nextFile() {
    QString name;
    if (!files.empty()) {
        name = files.front();
        files.pop_front();
    }
    // An empty queue and a queued empty name both give nullopt. A queued "" thus cancels one
    // dialog and leaves the later names in place.
    if (name.isEmpty()) return std::nullopt;
    return name;
}

std::optional<QString> TestDesktop::openFileName(QWidget*, const FileDialogSettings& dialog) {
    // Each record tells whether a save or an open dialog asked, and keeps its settings for the
    // test to check.
    dialogs.push_back({false, dialog});
    return nextFile();
}

std::optional<QString> TestDesktop::saveFileName(QWidget*, const FileDialogSettings& dialog) {
    dialogs.push_back({true, dialog});
    return nextFile();
}

void EditorTest::SetUp() {
    ASSERT_TRUE(dir.isValid());
    // The game's per-user folders (own maps, the editor's recovery copies) are the test's, not the
    // user's.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath("data")));
    // The editor speaks German unless the desktop speaks English: whatever the machine running the
    // tests speaks, these windows are German.
    qunsetenv("LC_ALL");
    // LC_ALL and LC_MESSAGES would take precedence over LANG, so they are removed before LANG is
    // set.
    qunsetenv("LC_MESSAGES");
    qputenv("LANG", "de_DE.UTF-8");
    form = std::make_unique<TForm1>(desktop);
    form->show();
    // Mouse and key helpers below act on the shown widgets, so the window must be exposed first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // Test play never starts a game from the build: a test that wants one puts its own there.
    form->gameFolder = dir.path();
}

void EditorTest::TearDown() {
    // Leave without the close query: each test decides itself whether it closes the window.
    if (form) form->placement.modified = false;
    form.reset();
}

void EditorTest::clickPalette(const char* controlName) {
    // Looks up the control by object name. A failed ASSERT only ends this helper, not the calling
    // test.
    auto* control = form->findChild<PictureControl*>(controlName);
    ASSERT_NE(control, nullptr) << controlName;
    QTest::mouseClick(control, Qt::LeftButton);
}

void EditorTest::moveTo(int x, int y) {
    // Delivered straight to the drawing area, as the window system delivers a move over it; a
    // move through the test pointer would be dropped when it does not change the position.
    const QPointF at(x, y);
    // The global position is derived from the same point, so the editor sees a consistent move
    // whichever one it reads.
    QMouseEvent move(QEvent::MouseMove, at, form->Draw->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form->Draw, &move);
}

void EditorTest::press(Qt::KeyboardModifiers modifiers, Qt::MouseButton button) {
    // Uses the position the editor last recorded, not the test's, so a moveTo must come first, as
    // clickAt and put do.
    const QPoint at(form->placement.lastMouseX, form->placement.lastMouseY);
    QTest::mousePress(form->Draw, button, modifiers, at);
    QTest::mouseRelease(form->Draw, button, modifiers, at);
}

void EditorTest::clickAt(int x, int y, Qt::KeyboardModifiers modifiers) {
    moveTo(x, y);
    press(modifiers);
}

void EditorTest::put(const char* controlName, int x, int y) {
    clickPalette(controlName);
    clickAt(x, y);
}

void EditorTest::menu(const char* itemName) {
    auto* item = form->findChild<QAction*>(itemName);
    ASSERT_NE(item, nullptr) << itemName;
    item->trigger();
}

void EditorTest::key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    form->activateWindow();
    // Key clicks go to the window handle, so the window must be active before one is sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form->windowHandle(), key, modifiers);
}

void EditorTest::drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers) {
    moveTo(from.x(), from.y());
    // The move before the press makes the editor's recorded position match the press point.
    QTest::mousePress(form->Draw, Qt::LeftButton, modifiers, from);
    // Halfway first, as a hand moves, then the end.
    moveTo((from.x() + to.x()) / 2, (from.y() + to.y()) / 2);
    moveTo(to.x(), to.y());
    QTest::mouseRelease(form->Draw, Qt::LeftButton, modifiers, to);
}

std::vector<std::uint8_t> EditorTest::saveAs(const char* name) {
    // Queues the name for the dialog that the save-as item opens. If no dialog appears, the name
    // stays queued for the next one.
    desktop.files.push_back(path(name));
    menu("Speichern2");
    return readBytes(path(name));
}

QImage EditorTest::shown() { return form->Draw->grab().toImage(); }

bool EditorTest::waitFor(const std::function<bool()>& done, int seconds) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        // The condition is tested before the clock, so a condition that already holds returns at
        // once. Events are processed between 10 ms polls.
        if (clock.elapsed() > seconds * 1000) return false;
        QTest::qWait(10);
    }
    return true;
}

void EditorTest::check() {
    key(Qt::Key_F7);
    // F7 is sent as a key, so this also checks that the shortcut reaches its item.
    ASSERT_TRUE(waitFor([&] { return !form->checking(); })) << "the check never ended";
    ASSERT_TRUE(form->checkWindow->isVisible());
}

tmyimagesprite* EditorTest::object(std::uint8_t kind, int slot) const { return form->placement.slotsOf(kind)->slot(slot); }

int EditorTest::slotsUsed(std::uint8_t kind) const { return form->placement.slotsOf(kind)->slotsUsed; }

std::string EditorTest::pictureOf(std::uint8_t kind, int slot) const {
    const tmyimagesprite* o = object(kind, slot);
    // An empty slot or an object without a picture gives the empty string.
    return o && o->Image ? o->Image->name : std::string();
}

std::vector<QString> EditorTest::takeBoxTexts() {
    std::vector<QString> texts;
    for (const BoxRecord& b : desktop.boxes) texts.push_back(b.text);
    desktop.boxes.clear();
    return texts;
}

// A file that cannot be opened reads as an empty vector.
std::vector<std::uint8_t> readBytes(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const QString& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path.toStdString(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::int32_t le32(const std::vector<std::uint8_t>& b, std::size_t o) {
    // Little-endian: bytes 10 27 00 00 (hex) give 10000. at() throws when fewer than four bytes
    // remain.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(b.at(o)) | (static_cast<std::uint32_t>(b.at(o + 1)) << 8) |
                                     (static_cast<std::uint32_t>(b.at(o + 2)) << 16) |
                                     (static_cast<std::uint32_t>(b.at(o + 3)) << 24));
}

unsigned le16(const std::vector<std::uint8_t>& b, std::size_t o) { return b.at(o) | (b.at(o + 1) << 8u); }

// The layout is 6004 bytes. Entry i takes 12 bytes from 12*i: x at 0–3, y at 4–7, kind at 8, and
// the rest fill. 500 entries fill the first 6000 bytes.
std::vector<std::uint8_t> mapBytes(const std::vector<RawEntry>& entries, int count, std::uint8_t fill) {
    std::vector<std::uint8_t> bytes(6004, fill);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::size_t at = 12 * i;
        for (int k = 0; k < 4; ++k) {
            // Going through uint32 keeps the two's-complement bytes of negative coordinates: -1
            // becomes FF FF FF FF.
            bytes[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(entries[i].x) >> (8 * k));
            bytes[at + 4 + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(entries[i].y) >> (8 * k));
        }
        bytes[at + 8] = entries[i].kind;
    }
    // The count is written as given, independent of entries.size(), as 16-bit little-endian. Bytes
    // 6002 and 6003 keep the fill.
    bytes[6000] = static_cast<std::uint8_t>(count);
    bytes[6001] = static_cast<std::uint8_t>(count >> 8);
    return bytes;
}

}  // namespace trivok::editor::test
