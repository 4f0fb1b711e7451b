// The editor window under test: a desktop whose boxes and dialogs the test answers, and helpers
// that click, move, press and type on the real widgets.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QTemporaryDir>

#include "editor/build.h"

namespace trivok::editor::test {

struct BoxRecord {
    QString text;
    MsgIcon icon;
    unsigned buttons;
};

struct DialogRecord {
    bool save;
    FileDialogSettings settings;
};

class TestDesktop : public EditorDesktop {
public:
    MsgAnswer messageBox(QWidget* parent, const QString& text, MsgIcon icon, unsigned buttons) override;
    std::optional<QString> openFileName(QWidget* parent, const FileDialogSettings& dialog) override;
    std::optional<QString> saveFileName(QWidget* parent, const FileDialogSettings& dialog) override;
    void movePointer(QPoint globalPosition) override { pointerMoves.push_back(globalPosition); }
    std::optional<QString> nextFile();

    // Answers in order; a box without a queued answer is closed (Cancel, or No, or Close), a
    // dialog without one (or answered with an empty name) is cancelled.
    std::deque<MsgAnswer> answers;
    std::deque<QString> files;

    std::vector<BoxRecord> boxes;
    std::vector<DialogRecord> dialogs;
    std::vector<QPoint> pointerMoves;
};

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A click on the palette control of that name.
    void clickPalette(const char* controlName);
    // The mouse moved to (x, y) of the drawing area.
    void moveTo(int x, int y);
    // A button pressed (and released) over the drawing area where the mouse last was.
    void press(Qt::KeyboardModifiers modifiers = Qt::NoModifier, Qt::MouseButton button = Qt::LeftButton);
    void clickAt(int x, int y, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Takes an object from the palette and puts it down at (x, y) (grid multiples keep it there).
    void put(const char* controlName, int x, int y);
    void menu(const char* itemName);
    // A key typed in the window, through the window system, so that menu keys reach their items.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The left button pressed at `from`, the mouse moved to `to` with it held, and let go there.
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Saves the map under a new name of the test's folder and returns the file's bytes.
    std::vector<std::uint8_t> saveAs(const char* name);
    // What the drawing area shows, marks over the map included.
    QImage shown();
    // Lets the event loop run until `done` holds or the seconds are up; false when they are up.
    bool waitFor(const std::function<bool()>& done, int seconds = 60);
    // Runs the map check (F7) and waits for its findings.
    void check();

    tmyimagesprite* object(std::uint8_t kind, int slot) const;
    int slotsUsed(std::uint8_t kind) const;
    std::string pictureOf(std::uint8_t kind, int slot) const;

    QString path(const char* name) const { return dir.filePath(name); }
    // The texts of the boxes shown so far, and forgets them.
    std::vector<QString> takeBoxTexts();

    QTemporaryDir dir;
    TestDesktop desktop;
    std::unique_ptr<TForm1> form;
};

std::vector<std::uint8_t> readBytes(const QString& path);
void writeBytes(const QString& path, const std::vector<std::uint8_t>& bytes);
std::int32_t le32(const std::vector<std::uint8_t>& bytes, std::size_t offset);
unsigned le16(const std::vector<std::uint8_t>& bytes, std::size_t offset);

// A map file's bytes with the given entries and count; every other byte is `fill`.
struct RawEntry {
    std::int32_t x, y;
    std::uint8_t kind;
};
std::vector<std::uint8_t> mapBytes(const std::vector<RawEntry>& entries, int count, std::uint8_t fill = 0);
// The players' start walled in, with a heart they take where they stand: whatever else lies on
// the map is out of their reach, and the check proves it at once.
std::vector<RawEntry> walledIn(std::vector<RawEntry> entries);

}  // namespace trivok::editor::test
