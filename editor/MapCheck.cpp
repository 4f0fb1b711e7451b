// The map check in the editor: the checker's report in the editor's language, the thread it runs
// on, and the findings window.
#include "editor/MapCheck.h"

#include <algorithm>
#include <exception>

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "editor/Desktop.h"
#include "editor/Palette.h"

namespace trivok::editor {
namespace {

// A text of the report in the editor's language.
QString say(Language language, std::string_view german) { return translated(language, german); }

// The checker's name for the kind is translated; a kind without a name is shown by its number, so
// kind 99 without a label reads "Art 99", or that text's English row.
QString label(std::uint8_t kind, Language language) {
    const std::string_view name = kindLabel(kind);
    if (name.empty()) return say(language, "Art %1").arg(kind);
    return say(language, name);
}

// Map coordinates as they appear in findings: an entry at x 64, y 200 gives "(64, 200)".
QString at(const MapEntry& e) { return QString("(%1, %2)").arg(e.x).arg(e.y); }

// Entry numbers start at 1, so entry 3's object is entryObjects[2]; 0, a negative number or one
// past the end gives no object, and that finding frames nothing on the map.
std::optional<ObjectRef> objectOf(int entry, const std::vector<ObjectRef>& entryObjects) {
    if (entry < 1 || entry > static_cast<int>(entryObjects.size())) return std::nullopt;
    return entryObjects[static_cast<std::size_t>(entry - 1)];
}

// Singular and plural are separate texts because the German word changes; frames() is worded to
// follow "in", as in "in einem Bild" and "in 5 Bildern".
QString hearts(int n, Language language) { return n == 1 ? say(language, "ein Herz") : say(language, "%1 Herzen").arg(n); }
QString frames(int n, Language language) { return n == 1 ? say(language, "einem Bild") : say(language, "%1 Bildern").arg(n); }

// The checker's verdict, in the order `trivok --check-map` weighs it.
QString summaryOf(const MapReport& r, Language language) {
    // The order decides which verdict wins: no heart at all, then a proven loss, then an undecided
    // search, then a broken limit, then success.
    if (r.hearts == 0)
        return say(language, "FEHLER: Die Karte hat kein Herz, also beendet nichts das Level: Es läuft, bis die Spieler sterben "
                             "oder es verlassen.");
    // Within a proven loss, a blocked start outranks hearts out of reach; when neither applies,
    // the loss is that each heart can be reached alone but no single life takes them all.
    if (r.unwinnable()) {
        if (r.startBlocked)
            return say(language, "FEHLER: Der Startpunkt der Spieler liegt in einer Kachel, niemand kann sich bewegen.");
        if (r.heartsOutOfReach() == 1) return say(language, "FEHLER: Ein Herz kann nicht erreicht werden.");
        if (r.heartsOutOfReach() > 1)
            return say(language, "FEHLER: %1 Herzen können nicht erreicht werden.").arg(r.heartsOutOfReach());
        return say(language, "FEHLER: Die Herzen können nicht alle in einem Leben genommen werden.");
    }
    // An undecided search with broken limits falls through to the limit error below, so the limit
    // error outranks an undecided search.
    if (r.undecided() && r.problems.empty()) {
        if (r.tooManyOneWayHearts)
            return say(language, "UNENTSCHIEDEN: Zu viele Herzen liegen auf Wegen ohne Rückkehr, um sie zusammen zu verfolgen.");
        if (r.heartsWith(HeartVerdict::Undecided) > 0)
            return say(language, "UNENTSCHIEDEN: Die Suche hat ihre Grenze erreicht, bevor sie sagen konnte, ob jedes Herz "
                                 "genommen werden kann.");
        return say(language, "UNENTSCHIEDEN: Jedes Herz kann erreicht werden, aber die Suche hat ihre Grenze erreicht, bevor "
                             "sie sagen konnte, ob ein Leben sie alle nimmt.");
    }
    if (!r.problems.empty()) return say(language, "FEHLER: Eine Grenze ist überschritten.");
    return say(language, "In Ordnung: Jedes Herz kann in einem Leben genommen werden.");
}

// What the check says of one heart at `place`.
QString heartVerdict(const MapReport& r, std::size_t h, const QString& place, Language language) {
    // The index h is shared by heartVerdicts, heartFrames and heartEntries; the caller keeps h
    // within heartVerdicts and heartEntries.
    switch (r.heartVerdicts[h]) {
        case HeartVerdict::Reachable:
            // With a way found, the number is the frame of that way in which the heart is taken;
            // without one, frames() gives a count of frames.
            return r.wayFound ? say(language, "Herz bei %1 ist erreichbar: Der gefundene Weg nimmt es in Bild %2.")
                                    .arg(place)
                                    .arg(r.heartFrames[h])
                              : say(language, "Herz bei %1 ist erreichbar, in %2.").arg(place, frames(r.heartFrames[h], language));
        case HeartVerdict::OutOfArea:
            return say(language, "Herz bei %1 kann nicht erreicht werden: Es liegt außerhalb der Spielfläche.").arg(place);
        case HeartVerdict::TooHigh:
            return say(language, "Herz bei %1 kann nicht erreicht werden: Es liegt höher, als ein Sprung von irgendeiner "
                                 "Fläche reicht (kein Spieler kommt mit dem Kopf über y = %2).")
                .arg(place)
                .arg(r.highestReach);
        case HeartVerdict::Unreachable: return say(language, "Herz bei %1 kann nicht erreicht werden.").arg(place);
        case HeartVerdict::Undecided: return say(language, "Herz bei %1 wurde nicht erreicht, bevor die Suche endete.").arg(place);
        case HeartVerdict::NotSearched: break;
    }
    // NotSearched, or any value not listed above, gives empty text.
    return {};
}

}  // namespace

// Findings come in this order: item limits, a blocked start, hearts not shown to be reached, stuck
// objects, turn points, objects outside the area, and last the reachable hearts.
CheckOutcome describeCheck(const MapReport& r, const MapFile& image, const std::vector<ObjectRef>& entryObjects, Language language) {
    CheckOutcome out;
    out.summary = summaryOf(r, language);
    out.passes = r.passes();
    // Undecided only when no limit is broken, matching the verdict summaryOf chooses.
    out.undecided = r.undecided() && r.problems.empty();
    out.unwinnable = r.unwinnable();
    // The lambdas take the 1-based entry numbers that the report's lists use.
    auto entryAt = [&](int n) { return image.entry(n); };
    auto labelAt = [&](int n) { return label(entryAt(n).kind, language); };

    // Each kind past the item limit gives one finding with no object, since it concerns every item
    // of that kind.
    for (const MapReport::KindCount& k : r.overItemLimit)
        out.findings.push_back({say(language, "%1: %2 Stück, das Spiel nimmt nur die ersten %3.")
                                    .arg(label(k.kind, language))
                                    .arg(k.count)
                                    .arg(MapReport::itemLimit),
                                std::nullopt});
    // The checker's other limits (a count past 500, unknown codes, a walker without its turn
    // point) cannot be broken by an image built from the slot tables, which is all it is given.

    if (r.startBlocked) {
        // The tile the player starts in is framed; the hearts were never searched, since nobody
        // can move from there.
        for (int n : r.startBlockerEntries)
            out.findings.push_back({say(language, "Der Startpunkt der Spieler liegt in einer Kachel: %1 bei %2.")
                                        .arg(labelAt(n), at(entryAt(n))),
                                    objectOf(n, entryObjects)});
        // A blocked start the checker could not tie to an entry still gets a finding, so the list
        // never misses what the summary says.
        if (r.startBlockerEntries.empty())
            out.findings.push_back({say(language, "Der Startpunkt der Spieler liegt in einer Kachel."), std::nullopt});
        // With a blocked start, every heart counts as out of reach, so saveWarning still warns of
        // all of them.
        if (r.hearts > 0) {
            out.unreachableHearts = r.hearts;
            out.findings.push_back(
                {say(language, "Die Herzen wurden nicht gesucht: Der Spieler kann sich am Startpunkt nicht bewegen."),
                 std::nullopt});
        }
    } else {
        // Only hearts proven out of reach count here; hearts the search never got to are counted
        // separately as undecided.
        out.unreachableHearts = r.heartsOutOfReach();
        out.undecidedHearts = r.heartsWith(HeartVerdict::Undecided);
    }
    // Every heart with its verdict: those the player cannot be shown to reach first, the others
    // after every other finding.
    std::vector<CheckFinding> reachable;
    // Hearts lying off the area are collected here so the loop over outsideEntries does not report
    // them a second time.
    std::vector<int> heartsOff;  // hearts found off the area, named once
    // The loop does not run when the start is blocked, because the hearts then have no verdicts to
    // show.
    for (std::size_t h = 0; h < r.heartVerdicts.size() && h < r.heartEntries.size() && !r.startBlocked; ++h) {
        const int n = r.heartEntries[h];
        CheckFinding finding{heartVerdict(r, h, at(entryAt(n)), language), objectOf(n, entryObjects)};
        // A heart off the area is named in its own verdict, so it is recorded here and skipped by
        // the loop over outsideEntries.
        if (r.heartVerdicts[h] == HeartVerdict::OutOfArea) heartsOff.push_back(n);
        (r.heartVerdicts[h] == HeartVerdict::Reachable ? reachable : out.findings).push_back(std::move(finding));
    }
    for (int n : r.stuckEntries)
        out.findings.push_back({say(language, "%1 bei %2 steht in einer Kachel und kann sich nie bewegen.")
                                    .arg(labelAt(n), at(entryAt(n))),
                                objectOf(n, entryObjects)});
    // A turn point's entry comes right after its walker's entry, so the walker is entry n - 1. One
    // still at kFreshTurnPoint was never moved from where the editor put it.
    for (int n : r.turnPointEntries) {
        const MapEntry turn = entryAt(n), walker = entryAt(n - 1);
        const bool fresh = turn.x == kFreshTurnPoint.x && turn.y == kFreshTurnPoint.y;
        out.findings.push_back(
            {say(language, fresh ? "Der Umkehrpunkt von %1 bei %2 liegt noch bei %3, wo der Editor ihn hingelegt hat."
                                 : "Der Umkehrpunkt von %1 bei %2 liegt bei %3, nicht in seiner Reihe (das Spiel liest nur "
                                   "sein x).")
                 .arg(label(walker.kind, language), at(walker), at(turn)),
             objectOf(n, entryObjects)});
    }
    for (int n : r.outsideEntries)
        if (std::find(heartsOff.begin(), heartsOff.end(), n) == heartsOff.end())
            out.findings.push_back(
                {say(language, "%1 bei %2 liegt außerhalb der Spielfläche.").arg(labelAt(n), at(entryAt(n))),
                 objectOf(n, entryObjects)});
    // Reachable hearts go last so that the problems stay at the top of the list.
    out.findings.insert(out.findings.end(), reachable.begin(), reachable.end());
    // The checker's (x, y) pairs become QPoints for the overlay and for way().
    for (const auto& [x, y] : r.wayPositions) out.way.emplace_back(x, y);
    out.wayActions = r.wayActions;
    return out;
}

// Order of precedence: hearts out of reach, undecided hearts, a proven loss, an undecided search,
// otherwise empty text. Two unreachable hearts, for example, give "…Aber 2 Herzen kann der Spieler
// nie erreichen…".
QString saveWarning(const CheckOutcome& outcome, const QString& fileName, Language language) {
    // This pointer to the check is appended to the first two warnings only; the other two carry
    // their own pointer.
    const QString where = "\n" + say(language, "„Karte“ → „Prüfen“ (F7) zeigt, welche.");
    if (outcome.unreachableHearts > 0)
        return say(language, "Die Karte ist gespeichert (%1).\nAber %2 kann der Spieler nie erreichen: Das Level ist so nicht "
                             "zu schaffen.")
                   .arg(fileName, hearts(outcome.unreachableHearts, language)) +
               where;
    if (outcome.undecidedHearts > 0)
        return say(language, "Die Karte ist gespeichert (%1).\nAber für %2 konnte die Prüfung nicht entscheiden, ob der "
                             "Spieler es erreicht: Die Suche hat ihre Grenze erreicht.")
                   .arg(fileName, hearts(outcome.undecidedHearts, language)) +
               where;
    // Every heart can be reached, each on its own, but no life takes them all (or there is none
    // to take): the level can no more be won than with a heart out of reach.
    if (outcome.unwinnable)
        return say(language, "Die Karte ist gespeichert (%1).\nAber das Level ist so nicht zu schaffen.\n„Karte“ → „Prüfen“ (F7) "
                             "sagt, warum.")
            .arg(fileName);
    if (outcome.undecided)
        return say(language, "Die Karte ist gespeichert (%1).\nAber die Prüfung konnte nicht entscheiden, ob der Spieler alle "
                             "Herzen in einem Leben nehmen kann.\n„Karte“ → „Prüfen“ (F7) sagt, warum.")
            .arg(fileName);
    return {};
}

// Only the summary is filled in: no findings, no way, and passes stays false.
CheckOutcome tooManyObjects(int liveObjects, Language language) {
    CheckOutcome out;
    out.summary = say(language, "FEHLER: Die Karte enthält %1 Objekte, eine Karte fasst höchstens %2 (ein Gegner mit "
                                "Umkehrpunkt zählt doppelt). Geprüft wird erst, wenn es höchstens %2 sind.")
                      .arg(liveObjects)
                      .arg(kMapMaxEntries);
    return out;
}

// ---- the runner

MapCheckRunner::~MapCheckRunner() {
    // Setting stop_ asks a running checkMap to end early through budget.stop, so the join waits
    // only a short time.
    stop_ = true;
    if (worker_.joinable()) worker_.join();
}

// While a check is running the job only waits; finish launches it when the answer comes back.
void MapCheckRunner::start(MapFile image, Done done) {
    waiting_.push_back({std::move(image), std::move(done)});
    if (!running_) launch();
}

// Raising the generation makes the answer of the check now running lose its callback. running_
// stays true until that answer arrives, and finish then launches any job queued after the cancel.
void MapCheckRunner::cancelAll() {
    waiting_.clear();
    ++generation_;
    stop_ = true;
}

void MapCheckRunner::launch() {
    if (waiting_.empty()) return;
    Job job = std::move(waiting_.front());
    waiting_.pop_front();
    // The previous thread must be joined before worker_ is assigned again; assigning to a joinable
    // std::thread terminates the program.
    if (worker_.joinable()) worker_.join();
    // This reset comes after the join, so a stop meant for the earlier check does not stop this
    // one.
    stop_ = false;
    running_ = true;
    // The generation is captured at launch and compared when the answer arrives.
    const unsigned generation = generation_;
    worker_ = std::thread([this, image = job.image, done = std::move(job.done), generation]() mutable {
        Answer answer;
        try {
            CheckBudget budget;
            budget.stop = &stop_;
            answer.report = checkMap(image, budget);
        } catch (const std::exception& e) {
            // On an exception the report stays empty and error carries the exception's message.
            answer.error = e.what();
        }
        // Back on the window's thread; a runner that is gone by then takes no answer.
        QMetaObject::invokeMethod(
            this,
            [this, answer = std::move(answer), done = std::move(done), generation]() mutable {
                // A cancelled answer still goes through finish, so the runner becomes idle and the
                // next waiting job starts.
                if (generation != generation_) done = nullptr;
                finish(std::move(answer), std::move(done));
            },
            Qt::QueuedConnection);
    });
}

// The next waiting check is launched before done runs, so a start() called from done queues behind
// it.
void MapCheckRunner::finish(Answer answer, Done done) {
    if (worker_.joinable()) worker_.join();
    running_ = false;
    launch();
    if (done) done(answer);
}

// ---- the window

CheckWindow::CheckWindow(QWidget* parent, Language language) : QDialog(parent, Qt::Tool), language_(language) {
    setObjectName("checkWindow");
    setWindowTitle(say(language_, "Kartenprüfung"));
    // Not modal: the editor stays usable while the window is open.
    setModal(false);
    // The editor keeps the keyboard when the findings come up: its keys go on working on the map.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QVBoxLayout(this);
    summary = new QLabel(this);
    summary->setObjectName("checkSummary");
    summary->setWordWrap(true);
    findings = new QListWidget(this);
    findings->setObjectName("checkFindings");
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(say(language_, "Schließen"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(summary);
    layout->addWidget(findings);
    layout->addWidget(buttons);
    resize(420, 280);
    // A finding is chosen by selecting it (a click, the arrow keys), not by the list taking the
    // keyboard, which only moves its cursor. Chosen again after the map moved on, it shows its
    // object again.
    connect(findings, &QListWidget::itemSelectionChanged, this, [this] { choose(); });
    connect(findings, &QListWidget::itemClicked, this, [this] { choose(); });
}

void CheckWindow::choose() {
    if (!onChoose) return;
    const QList<QListWidgetItem*> chosen = findings->selectedItems();
    // No selection gives -1, which chooses no object.
    const int row = chosen.isEmpty() ? -1 : findings->row(chosen.front());
    // A row past shown_, such as the "Keine Befunde." line, chooses no object.
    onChoose(row >= 0 && row < static_cast<int>(shown_.size()) ? shown_[static_cast<std::size_t>(row)].object : std::nullopt);
}

void CheckWindow::showOutcome(const CheckOutcome& outcome) {
    // The copy keeps each list row matched to its finding by index for choose().
    shown_ = outcome.findings;
    way_ = outcome.way;
    summary->setText(outcome.summary);
    // With signals blocked, clearing and refilling the list do not trigger choose() with stale
    // rows; the single onChoose(nullopt) below clears the mark instead.
    findings->blockSignals(true);
    findings->clear();
    for (const CheckFinding& f : shown_) findings->addItem(f.text);
    if (shown_.empty()) findings->addItem(say(language_, "Keine Befunde."));
    // No row stays selected, so the user's first click is a change of selection and shows its
    // object.
    findings->setCurrentRow(-1);
    findings->blockSignals(false);
    if (onChoose) onChoose(std::nullopt);
    // The window is placed only when it was hidden, so a window the user moved stays where it is
    // on later checks.
    if (!isVisible() && placeOnShow) placeBeside(placeOnShow());
    show();
    raise();
}

void CheckWindow::placeBeside(const QRect& drawArea) {
    // The findings never cover the map they are about, nor take its clicks.
    const QWidget* editor = parentWidget();
    if (!editor || !editor->screen()) return;
    // Takes the larger of the frame size and the widget size, so the decorations are not left out
    // of the space the window needs.
    const QSize size = frameGeometry().size().expandedTo(this->size());
    move(trivok::editor::placeBeside(editor->screen()->availableGeometry(), editor->frameGeometry(), drawArea, size));
}

// Clearing way_ leaves way() empty, so no way is drawn until the next outcome.
void CheckWindow::clearOutcome() {
    shown_.clear();
    way_.clear();
    summary->clear();
    findings->clear();
    hide();
}

}  // namespace trivok::editor
