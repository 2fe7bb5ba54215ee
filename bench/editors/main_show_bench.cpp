// Showing a profile (Back, a loaded file or model), the pending-edit check of Save and Send, and one
// redraw of each graph, on the main window offscreen.
#include "app/profile.h"
#include "app/gui/TForm1.h"

#include "app/defaults.h"
#include "driverselect/modelloader.h"
#include "modelfile/modelfile.h"
#include "platform/messagebox.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// Each benchmark builds its own Window, which prepares one profile from the first model of a file
// in the source tree, stores it in the working state and constructs the main form on that state.
// The benchmarks then call the form's handlers directly, so no event loop runs and only those
// calls are timed.
struct Window {
    Window()
    {
        const auto doc = ModelFileDocument::loadFile(QStringLiteral(NFC_SOURCE_DIR "/driverselect/nfc_model.xml"));
        const TXMLModelSelectionType root(doc->root());
        STRUCT_XML_FILE_VARIABLES p;
        fillDefaultProfile(p);
        clearProfileForModel(p, QString());
        loadModelIntoProfile(root, 0, p, QString());
        // Assigned after the load, so these four values hold whatever the model put there.
        p.currentAdjustEnable = p.cloAdjustEnable = p.dclevelAdjustEnable = 1;
        p.pwLockAdjustEnable = 0;
        state.profiles()[0] = p;
        form = std::make_unique<TForm1>(state);
    }
    RecordingMessageBoxes boxes;  // keeps any box off the terminal
    WorkingState state;
    // Declared last, so it is destroyed first, while the state and the box recorder still exist.
    std::unique_ptr<TForm1> form;
};

void BM_ShowProfileAndOpenGroup(benchmark::State& state)
{
    Window w;
    for (auto _ : state)
        w.form->Setting1ToolButtonClick();
}
BENCHMARK(BM_ShowProfileAndOpenGroup)->Unit(benchmark::kMicrosecond);

void BM_PendingEditCheck(benchmark::State& state)
{
    Window w;
    // One untimed click shows the profile first, so the check has filled fields to compare.
    w.form->Setting1ToolButtonClick();
    for (auto _ : state)
        benchmark::DoNotOptimize(w.form->CompareInterfaceDataWithSettingsData());
}
BENCHMARK(BM_PendingEditCheck)->Unit(benchmark::kMicrosecond);

void BM_RedrawGraphs(benchmark::State& state)
{
    Window w;
    w.form->Setting1ToolButtonClick();
    // One iteration makes all three calls, so the reported time is their sum.
    for (auto _ : state) {
        w.form->CurrentEditEnter();
        w.form->CLOEditEnter();
        w.form->NTCEditEnter();
    }
}
BENCHMARK(BM_RedrawGraphs)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    // Must precede the QApplication, whose constructor picks the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("NFC_CONNECTIVITYPROBE", "0");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
