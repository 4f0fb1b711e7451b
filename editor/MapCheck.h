// The map check inside the editor: the game's checker (the one `trivok --check-map` runs) on a
// thread of its own, its report in the editor's words with the object each finding is about,
// and the window that lists the findings.
#pragma once
#include <atomic>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QString>

#include "editor/Language.h"
#include "editor/Placement.h"
#include "game/sim/MapChecker.h"
#include "shared/MapFormat.h"

class QLabel;
class QListWidget;

namespace trivok::editor {

struct CheckFinding {
    QString text;
    std::optional<ObjectRef> object;  // the object it is about, if it is one
};

struct CheckOutcome {
    QString summary;
    bool passes = false;
    bool undecided = false;  // the check could not tell whether the level can be won
    bool unwinnable = false;  // proven: no hearts, or not all of them in one life
    std::vector<CheckFinding> findings;
    int unreachableHearts = 0;  // proven out of reach (not merely unreached when the search stopped)
    int undecidedHearts = 0;    // neither proven out of reach nor reached
    // The way the check found through every heart: where the player is before each frame and
    // after the last (his top-left corner), and the action of each frame; empty without one.
    std::vector<QPoint> way;
    std::vector<int> wayActions;
};

// The report on a map image in the editor's words and language. `entryObjects` names the object of
// each entry of the image (Placement::entryObjects when it was built).
CheckOutcome describeCheck(const MapReport& report, const MapFile& image, const std::vector<ObjectRef>& entryObjects,
                           Language language);
// The warning after the map was saved as `fileName`: a heart out of reach, or a check that could not
// decide; empty when there is nothing to warn of.
QString saveWarning(const CheckOutcome& outcome, const QString& fileName, Language language);
// What the check says of a map with more objects than a map file holds: it cannot be searched.
CheckOutcome tooManyObjects(int liveObjects, Language language);

// Runs checks one after the other on a thread beside the window; each answer comes back on the
// window's thread. A check runs within the checker's budget, and stops early when the runner goes.
class MapCheckRunner : public QObject {
public:
    // The report, or the reason the check could not run.
    struct Answer {
        std::optional<MapReport> report;
        std::string error;
    };
    using Done = std::function<void(const Answer&)>;

    MapCheckRunner() = default;
    ~MapCheckRunner() override;

    void start(MapFile image, Done done);
    bool busy() const { return running_; }
    // Stops the check that runs and forgets those waiting (their answers never come).
    void cancelAll();

private:
    struct Job {
        MapFile image;
        Done done;
    };
    void launch();
    void finish(Answer answer, Done done);

    std::deque<Job> waiting_;
    std::thread worker_;
    std::atomic<bool> stop_{false};
    bool running_ = false;
    unsigned generation_ = 0;  // answers of a generation that was cancelled are dropped
};

// The window with the findings of the last check; choosing a finding shows its object.
class CheckWindow : public QDialog {
public:
    CheckWindow(QWidget* parent, Language language);
    void showOutcome(const CheckOutcome& outcome);
    void clearOutcome();
    // The way through every heart that the last check found; empty without one.
    const std::vector<QPoint>& way() const { return way_; }

    std::function<void(std::optional<ObjectRef>)> onChoose;
    // Where the drawing area is on the screen now: the window opens beside it, never over it.
    std::function<QRect()> placeOnShow;
    QLabel* summary = nullptr;
    QListWidget* findings = nullptr;

private:
    void choose();
    void placeBeside(const QRect& drawArea);
    const Language language_;
    std::vector<CheckFinding> shown_;
    std::vector<QPoint> way_;
};

}  // namespace trivok::editor
