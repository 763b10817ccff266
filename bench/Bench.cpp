// Keystroke to frame in the real window, the whole chart painted into an
// image, and the classification of every square of the largest chart. The
// ratios between the start chart and the largest one are what count, so all
// cases run in one process, repeated and interleaved.
#include "ChartValues.h"
#include "Offscreen.h"
#include "WindowDriver.h"

#include "Canvas.h"
#include "Edit2.h"
#include "cylinderwirkungTypes.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kKeystrokeGoal = 1.3;
constexpr char kSteppedField[] = "EdSphBisLb1";
constexpr char kSteppedText[] = "+5.00";

// Up and down on range 1's upper sphere, each to its repaint: +5.25 and back,
// far from the field's limits.
void KeystrokeToFrame(benchmark::State& State, bool Largest) {
    try {
        TWindowDriver Driver;
        if (Largest) {
            Driver.DriveToLargestChart();
            Driver.ScrollToMiddle();
        } else {
            Driver.Focus(kSteppedField);
        }
        const auto* Field = Driver.Form().findChild<TNumEdit*>(kSteppedField);
        if (QApplication::focusWidget() != Field || Field->text() != kSteppedText)
            throw std::runtime_error(std::string(kSteppedField) + " is not focused at " +
                                     kSteppedText);
        const int64_t PaintsBefore = Driver.Paints().GetCount();
        for (auto _ : State) {
            Driver.PressOnFocused(Qt::Key_Up);
            Driver.PressOnFocused(Qt::Key_Down);
        }
        // Two keys, two chart paints: more would mean a paint that causes another.
        State.counters["paints"] = benchmark::Counter(
            double(Driver.Paints().GetCount() - PaintsBefore), benchmark::Counter::kAvgIterations);
        if (Field->text() != kSteppedText)
            throw std::runtime_error("the stepped field ended at " + Field->text().toStdString());
        const QRect Exposed = Driver.Paints().GetLastRect();
        const QSize Chart = Driver.ChartSize();
        State.counters["exposed_px"] = double(Exposed.width()) * Exposed.height();
        State.counters["chart_px"] = double(Chart.width()) * Chart.height();
    } catch (const std::exception& E) {
        State.SkipWithError(E.what());
    }
}

void FullChart(benchmark::State& State, bool Largest) {
    TCylinderwirkung Model;
    if (Largest)
        SetMaxValues(Model);
    else
        SetStartValues(Model);
    const int32_t Width = Model.GetChartWidth();
    const int32_t Height = Model.GetChartHeight();
    if (Largest && (Width != kMaxChartWidth || Height != kMaxChartHeight)) {
        State.SkipWithError("the model does not give the largest chart");
        return;
    }
    // Touched once beforehand, as a window's backing store would be, so that
    // no case pays for the first use of its pages.
    QImage Image(Width, Height, QImage::Format_RGB32);
    Image.fill(Qt::white);
    TCanvas Canvas(Image);
    for (auto _ : State) {
        Model.PaintChart(Canvas);
        benchmark::ClobberMemory();
    }
    State.counters["chart_px"] = double(Width) * Height;
}

void BM_KeystrokeToFrame_Start(benchmark::State& State) {
    KeystrokeToFrame(State, false);
}
void BM_KeystrokeToFrame_Max(benchmark::State& State) {
    KeystrokeToFrame(State, true);
}
void BM_FullChart_Start(benchmark::State& State) {
    FullChart(State, false);
}
void BM_FullChart_Max(benchmark::State& State) {
    FullChart(State, true);
}

// The squares in the painter's order: columns outside, rows inside.
void BM_Classify_Max(benchmark::State& State) {
    TCylinderwirkung Model;
    SetMaxValues(Model);
    const int64_t Columns = 4 * std::llround(Model.GetMaxCyl()) + 1;
    const int64_t Rows = 4 * int64_t(Model.GetSphGroupCount());
    const double TopSph = Model.GetMaxSph() + 0.75;
    for (auto _ : State) {
        uint64_t Sum = 0;
        for (int64_t K = 0; K < Columns; ++K) {
            const double Cyl = double(K / 4) + double(K % 4) * 0.25;
            for (int64_t J = 0; J < Rows; ++J) {
                const double Sph = TopSph - (double(J / 4) + double(J % 4) * 0.25);
                Sum += Model.GetFarbe(Sph, Cyl);
            }
        }
        benchmark::DoNotOptimize(Sum);
    }
    State.SetItemsProcessed(State.iterations() * Columns * Rows);
}

BENCHMARK(BM_KeystrokeToFrame_Start)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeToFrame_Max)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullChart_Start)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullChart_Max)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Classify_Max)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The console output as usual, and the median real time of every case kept
// for the ratios.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    TRatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) != 0 ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& Runs) override {
        for (const Run& R : Runs) {
            if (R.error_occurred)
                continue;
            const double Seconds =
                R.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(R.time_unit);
            const std::string& Name = R.run_name.function_name;
            if (R.run_type == Run::RT_Aggregate && R.aggregate_name == "median")
                FMedians[Name] = Seconds;
            else if (R.run_type == Run::RT_Iteration)
                FRuns[Name].push_back(Seconds);
        }
        ConsoleReporter::ReportRuns(Runs);
    }

    // Reported by the library, else the median of the runs seen; NaN for a
    // case that did not run.
    double Median(const std::string& Name) const {
        if (const auto It = FMedians.find(Name); It != FMedians.end())
            return It->second;
        const auto It = FRuns.find(Name);
        if (It == FRuns.end() || It->second.empty())
            return std::nan("");
        std::vector<double> Times = It->second;
        std::sort(Times.begin(), Times.end());
        const size_t Mid = Times.size() / 2;
        return Times.size() % 2 == 1 ? Times[Mid] : (Times[Mid - 1] + Times[Mid]) / 2;
    }

    void PrintRatio(std::ostream& Out, const char* Title, const std::string& Max,
                    const std::string& Start, double Goal) const {
        const double Ratio = Median(Max) / Median(Start);
        Out << Title << " (" << Max << " / " << Start << "): ";
        if (std::isnan(Ratio)) {
            Out << "n/a, a case did not run\n";
            return;
        }
        Out << Ratio;
        if (Goal > 0)
            Out << "  goal <= " << Goal << ": " << (Ratio <= Goal ? "met" : "MISSED");
        Out << '\n';
    }

private:
    std::map<std::string, double> FMedians;
    std::map<std::string, std::vector<double>> FRuns;
};

} // namespace

int main(int argc, char** argv) {
    UseOffscreenPlatformByDefault();
    // Repeated and interleaved unless the command line says otherwise (a
    // later flag wins), so that a busy machine slows every case alike.
    char Repetitions[] = "--benchmark_repetitions=5";
    char Interleaving[] = "--benchmark_enable_random_interleaving=true";
    char AggregatesOnly[] = "--benchmark_display_aggregates_only=true";
    std::vector<char*> Args{argv[0], Repetitions, Interleaving, AggregatesOnly};
    Args.insert(Args.end(), argv + 1, argv + argc);
    int ArgCount = int(Args.size());
    Args.push_back(nullptr);

    benchmark::Initialize(&ArgCount, Args.data());
    QApplication Application(ArgCount, Args.data());
    if (benchmark::ReportUnrecognizedArguments(ArgCount, Args.data()))
        return 1;

    TRatioReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    std::cout << '\n';
    Reporter.PrintRatio(std::cout, "Keystroke to frame, largest / start chart",
                        "BM_KeystrokeToFrame_Max", "BM_KeystrokeToFrame_Start", kKeystrokeGoal);
    Reporter.PrintRatio(std::cout, "Whole chart painted, largest / start chart", "BM_FullChart_Max",
                        "BM_FullChart_Start", 0);
    benchmark::Shutdown();
    return 0;
}
