// SPDX-License-Identifier: MIT
// Keystroke to frame and a wheel notch of the scroll bar in the real window
// and in floor windows, the whole chart painted into an image, and the classification of every
// square of the largest chart. The window's cases count as ratios to their floors, so all cases run
// in one process, repeated and interleaved.
#include "ChartGeometry.h"
#include "Offscreen.h"
#include "StartValues.h"
#include "WindowDriver.h"

#include "Canvas.h"
#include "ChartPainter.h"
#include "ChartSummary.h"
#include "Edit2.h"
#include "RangeExplanation.h"
#include "cylinderwirkungTypes.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr double kGoal = 2.5;
// Each family of cases counts against its own floor.
struct TFamily {
    const char* Title;
    const char* Prefix;
    const char* Floor;
};
constexpr TFamily kFamilies[] = {
    {"Keystroke to frame", "BM_KeystrokeToFrame_", "BM_KeystrokeToFrame_Floor"},
    {"One wheel notch of the scroll bar", "BM_ScrollStep_", "BM_ScrollStep_Floor"},
};
constexpr char kSteppedField[] = "EdSphBisLb1";
// What the summary may cost of a keystroke on the largest chart.
constexpr double kSummaryGoal = 0.10;
constexpr char kSummaryCase[] = "BM_Summary_Max";
constexpr char kSummaryYardstick[] = "BM_KeystrokeToFrame_Max/Middle";

void ExpectText(const QLineEdit& Field, const QString& Text, const char* When) {
    if (Field.text() != Text)
        throw std::runtime_error(std::string("the stepped field holds ") +
                                 Field.text().toStdString() + " " + When + " instead of " +
                                 Text.toStdString());
}

// Up and down on the focused field, each to its repaint: a quarter up and
// back, far from the field's limits. Each key must cause exactly one chart
// paint: more would mean a paint that causes another.
void StepUpAndDown(benchmark::State& State, TShownWindow& Shown, const QLineEdit& Field) {
    if (QApplication::focusWidget() != &Field)
        throw std::runtime_error("the stepped field does not have the focus");
    const QString Start = Field.text();
    const int64_t Before = Shown.Paints().GetCount();
    int64_t Keys = 0;
    int64_t Extra = 0;
    for (auto _ : State) {
        Extra += Shown.PressOnFocused(Qt::Key_Up) - 1;
        Extra += Shown.PressOnFocused(Qt::Key_Down) - 1;
        Keys += 2;
    }
    Shown.Settle();
    const int64_t Paints = Shown.Paints().GetCount() - Before;
    if (Extra != 0 || Paints != Keys)
        throw std::runtime_error(std::to_string(Paints) + " chart paints for " +
                                 std::to_string(Keys) + " keys");
    ExpectText(Field, Start, "after stepping");
    const QRect Exposed = Shown.Paints().GetLastRect();
    State.counters["exposed_px"] = double(Exposed.width()) * Exposed.height();
}

void BM_KeystrokeToFrame_Floor(benchmark::State& State) {
    try {
        TFloorDriver Driver;
        StepUpAndDown(State, Driver.Shown(), Driver.Window().Field());
    } catch (const std::exception& E) {
        State.SkipWithError(E.what());
    }
}

void BM_KeystrokeToFrame_Start(benchmark::State& State) {
    try {
        TWindowDriver Driver;
        Driver.Focus(kSteppedField);
        const auto& Field = *Driver.Form().findChild<TNumEdit*>(kSteppedField);
        ExpectText(Field, "+5.00", "at start");
        StepUpAndDown(State, Driver.Shown(), Field);
    } catch (const std::exception& E) {
        State.SkipWithError(E.what());
    }
}

// The largest chart, scrolled so that the given fractions of each scroll
// bar's range lie left of and above the chart area.
void BM_KeystrokeToFrame_Max(benchmark::State& State, double FractionX, double FractionY) {
    try {
        TWindowDriver Driver;
        Driver.DriveToLargestChart();
        Driver.ScrollTo(FractionX, FractionY);
        const auto& Field = *Driver.Form().findChild<TNumEdit*>(kSteppedField);
        ExpectText(Field, "+5.00", "on the largest chart");
        StepUpAndDown(State, Driver.Shown(), Field);
        const QSize Chart = Driver.ChartSize();
        State.counters["chart_px"] = double(Chart.width()) * Chart.height();
    } catch (const std::exception& E) {
        State.SkipWithError(E.what());
    }
}

// One wheel notch down and one up, each to its repaint: Qt moves what it
// shows and paints what comes into view (and the window its label strips).
void NotchDownAndUp(benchmark::State& State, TShownWindow& Shown, QScrollBar& Bar) {
    const int Notch = QApplication::wheelScrollLines() * Bar.singleStep();
    const int Start = Bar.value();
    int64_t Steps = 0;
    int64_t Missed = 0;
    for (auto _ : State) {
        Missed += Shown.ScrollBy(Bar, Notch) == 0;
        Missed += Shown.ScrollBy(Bar, -Notch) == 0;
        Steps += 2;
    }
    Shown.Settle();
    if (Missed != 0 || Bar.value() != Start)
        throw std::runtime_error(std::to_string(Missed) + " of " + std::to_string(Steps) +
                                 " notches without a paint");
    State.counters["notch_px"] = Notch;
}

void BM_ScrollStep_Floor(benchmark::State& State) {
    try {
        TFloorScrollDriver Driver;
        NotchDownAndUp(State, Driver.Shown(), *Driver.Window().ScrollBox().verticalScrollBar());
    } catch (const std::exception& E) {
        State.SkipWithError(E.what());
    }
}

// The largest chart from its middle.
void BM_ScrollStep_Max(benchmark::State& State) {
    try {
        TWindowDriver Driver;
        Driver.DriveToLargestChart();
        Driver.ScrollTo(0.5, 0.5);
        NotchDownAndUp(State, Driver.Shown(), *Driver.ScrollBox().verticalScrollBar());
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
    if (Largest &&
        (Width != ChartGeometry::kMaxChartWidth || Height != ChartGeometry::kMaxChartHeight)) {
        State.SkipWithError("the model does not give the largest chart");
        return;
    }
    // Touched once beforehand, as a window's backing store would be, so that
    // no case pays for the first use of its pages.
    QImage Image(Width, Height, QImage::Format_RGB32);
    Image.fill(Qt::white);
    TCanvas Canvas(Image);
    // Kept over the iterations, as the window keeps its painter.
    TChartPainter Painter(Model);
    for (auto _ : State) {
        Painter.Paint(Canvas, TRect{0, 0, Width, Height});
        benchmark::ClobberMemory();
    }
    State.counters["chart_px"] = double(Width) * Height;
}

void BM_FullChart_Start(benchmark::State& State) {
    FullChart(State, false);
}
void BM_FullChart_Max(benchmark::State& State) {
    FullChart(State, true);
}

// Every square of the largest chart, walked as the painter walks them.
void BM_Classify_Max(benchmark::State& State) {
    TCylinderwirkung Model;
    SetMaxValues(Model);
    const TChartPainter Painter(Model);
    int64_t Squares = 0;
    for (auto _ : State) {
        uint64_t Sum = 0;
        Squares = 0;
        Painter.ForEachSquare([&](const TChartSquare& Square) {
            Sum += Model.GetFarbe(Square.Sph, Square.Cyl);
            ++Squares;
        });
        benchmark::DoNotOptimize(Sum);
    }
    State.SetItemsProcessed(State.iterations() * Squares);
}

// What every keystroke adds for the summary: the counts and their text.
void BM_Summary_Max(benchmark::State& State) {
    TCylinderwirkung Model;
    SetMaxValues(Model);
    for (auto _ : State) {
        std::string Text = ExplainChart(SummarizeChart(Model), 3);
        benchmark::DoNotOptimize(Text);
    }
}

// Wall time is what the user waits; CPU time of the whole process beside it
// shows how much of that the machine's load added.
BENCHMARK(BM_KeystrokeToFrame_Floor)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeToFrame_Start)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);
// Top left is where the scroll bars stand when the chart has grown, with
// both label margins in view.
BENCHMARK_CAPTURE(BM_KeystrokeToFrame_Max, TopLeft, 0.0, 0.0)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_KeystrokeToFrame_Max, Middle, 0.5, 0.5)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_KeystrokeToFrame_Max, Bottom, 0.0, 1.0)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollStep_Floor)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollStep_Max)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullChart_Start)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullChart_Max)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Classify_Max)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Summary_Max)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Hands everything to the reporter the command line asks for, and keeps the
// median wall and CPU time of every case for the ratios.
class TRatioReporter : public benchmark::BenchmarkReporter {
public:
    struct TTimes {
        double Wall = std::nan("");
        double Cpu = std::nan("");
    };

    TRatioReporter() : FInner(benchmark::CreateDefaultDisplayReporter()) {}

    // Ratios are printed beside the console table only, so that JSON and
    // CSV output stay what their readers expect.
    bool PrintsRatios() const {
        return dynamic_cast<benchmark::ConsoleReporter*>(FInner.get()) != nullptr;
    }

    bool ReportContext(const Context& C) override { return FInner->ReportContext(C); }
    void Finalize() override { FInner->Finalize(); }

    void ReportRuns(const std::vector<Run>& Runs) override {
        for (const Run& R : Runs) {
            if (R.error_occurred)
                continue;
            const double Unit = benchmark::GetTimeUnitMultiplier(R.time_unit);
            const TTimes Times{R.GetAdjustedRealTime() / Unit, R.GetAdjustedCPUTime() / Unit};
            const std::string& Name = R.run_name.function_name;
            FNames.insert(Name);
            if (R.run_type == Run::RT_Aggregate && R.aggregate_name == "median")
                FMedians[Name] = Times;
            else if (R.run_type == Run::RT_Iteration)
                FRuns[Name].push_back(Times);
        }
        FInner->ReportRuns(Runs);
    }

    void PrintRatios(std::ostream& Out, const TFamily& Family) const {
        const TTimes Floor = Median(Family.Floor);
        Out << '\n'
            << Family.Title << " against the floor (" << Family.Floor << "), median wall / CPU:\n";
        std::string Worst;
        double WorstRatio = 0;
        for (const std::string& Name : FNames) {
            if (Name.rfind(Family.Prefix, 0) != 0 || Name == Family.Floor)
                continue;
            const TTimes Case = Median(Name);
            const double Wall = Case.Wall / Floor.Wall;
            Out << "  " << Name << ": " << Wall << "  (CPU " << Case.Cpu / Floor.Cpu << ")\n";
            if (!std::isnan(Wall) && Wall >= WorstRatio) {
                WorstRatio = Wall;
                Worst = Name;
            }
        }
        if (Worst.empty()) {
            Out << "  worst: n/a, the floor or every other case did not run\n";
            return;
        }
        Out << "  worst: " << Worst << " " << WorstRatio << "  goal <= " << kGoal << ": "
            << (WorstRatio <= kGoal ? "met" : "MISSED") << '\n';
    }

    void PrintSummaryRatio(std::ostream& Out) const {
        const double Ratio = Median(kSummaryCase).Wall / Median(kSummaryYardstick).Wall;
        Out << "Summary against a keystroke (" << kSummaryCase << " / " << kSummaryYardstick
            << "): " << Ratio << "  goal <= " << kSummaryGoal << ": "
            << (std::isnan(Ratio)       ? "n/a"
                : Ratio <= kSummaryGoal ? "met"
                                        : "MISSED")
            << '\n';
    }

    void PrintFullChartRatio(std::ostream& Out) const {
        Out << "Whole chart painted, largest / start chart: "
            << Median("BM_FullChart_Max").Wall / Median("BM_FullChart_Start").Wall << '\n';
    }

private:
    // Reported by the library, else the median of the runs seen; NaN for a
    // case that did not run.
    TTimes Median(const std::string& Name) const {
        if (const auto It = FMedians.find(Name); It != FMedians.end())
            return It->second;
        const auto It = FRuns.find(Name);
        if (It == FRuns.end() || It->second.empty())
            return {};
        std::vector<double> Wall;
        std::vector<double> Cpu;
        for (const TTimes& T : It->second) {
            Wall.push_back(T.Wall);
            Cpu.push_back(T.Cpu);
        }
        return {MedianOf(Wall), MedianOf(Cpu)};
    }

    static double MedianOf(std::vector<double> V) {
        std::sort(V.begin(), V.end());
        const size_t Mid = V.size() / 2;
        return V.size() % 2 == 1 ? V[Mid] : (V[Mid - 1] + V[Mid]) / 2;
    }

    std::unique_ptr<benchmark::BenchmarkReporter> FInner;
    // Sorted, so that the lines keep their order however the runs interleave.
    std::set<std::string> FNames;
    std::map<std::string, TTimes> FMedians;
    std::map<std::string, std::vector<TTimes>> FRuns;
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
    try {
        CheckFloorMatchesWindow();
    } catch (const std::exception& E) {
        std::cerr << "cylinderwirkung_bench: " << E.what() << '\n';
        return 1;
    }

    TRatioReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    if (Reporter.PrintsRatios()) {
        for (const TFamily& Family : kFamilies)
            Reporter.PrintRatios(std::cout, Family);
        Reporter.PrintSummaryRatio(std::cout);
        Reporter.PrintFullChartRatio(std::cout);
    }
    benchmark::Shutdown();
    return 0;
}
