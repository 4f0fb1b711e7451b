// Times the editor's redraw after a mouse move on a full map: the move handler with its drawing
// into the surface, and the same with the drawing area painted by Qt.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "editor/build.h"

using namespace trivok::editor;

namespace {

// Answers nothing and moves no pointer: the bench only draws.
class QuietDesktop : public EditorDesktop {
public:
    MsgAnswer messageBox(QWidget*, const QString&, MsgIcon, unsigned) override { return MsgAnswer::Close; }
    std::optional<QString> openFileName(QWidget*, const FileDialogSettings&) override { return std::nullopt; }
    std::optional<QString> saveFileName(QWidget*, const FileDialogSettings&) override { return std::nullopt; }
    void movePointer(QPoint) override {}
};

// A map with the 500 objects a file can hold, spread over the area, and a walker at the mouse.
void fillMap(TForm1& form) {
    const std::uint8_t kinds[] = {10, 20, 26, 1, 39, 51, 3, 48, 24, 27};
    for (int i = 0; i < 498; ++i) {
        const std::uint8_t kind = kinds[i % 10];
        form.placement.placeNewObject(kind);
        form.placement.mouseMove((i * 37) % 780, (i * 53) % 580, true);
        form.placement.mousePress(false, false);
    }
    form.placement.placeNewObject(4);
}

void moveOverFullMap(benchmark::State& state, bool paint) {
    QuietDesktop desktop;
    TForm1 form(desktop);
    form.show();
    fillMap(form);
    int i = 0;
    for (auto _ : state) {
        form.DrawMouseMove(100 + (i % 600), 100 + (i % 400));
        if (paint) form.Draw->repaint();
        ++i;
    }
    state.counters["objects"] = form.placement.liveObjectCount();
}

void BM_MoveRedraw(benchmark::State& state) { moveOverFullMap(state, false); }
void BM_MoveRedrawAndPaint(benchmark::State& state) { moveOverFullMap(state, true); }
BENCHMARK(BM_MoveRedraw)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_MoveRedrawAndPaint)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
