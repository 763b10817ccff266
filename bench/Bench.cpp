// SPDX-License-Identifier: MIT
// Keystroke to frame and a wheel notch of the scroll bar in the real window
// and in their floors, the whole chart painted into an image, the
// classification of every square of the largest chart, and, from outside,
// start-up and peak memory of the program and the same-form floor. Cases
// count as ratios to their floors, so all run in one process, repeated and
// interleaved, and one reporter prints them.
#include "StartValues.h"
#include "WindowDriver.h"

#include "Canvas.h"
#include "ChartPainter.h"
#include "ChartSummary.h"
#include "ChartView.h"
#include "ChartZoom.h"
#include "Edit2.h"
#include "RangeExplanation.h"
#include "cylinderwirkungTypes.h"

#include <QApplication>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using benchmark::State;

constexpr int kRepetitions = 5;
// Each family of cases counts against its own floor. Goal holds on an idle
// machine, Bound on any.
struct TFamily {
    const char* Title;
    const char* Prefix;
    const char* Floor;
    double Goal;
    double Bound;
};
constexpr TFamily kKeystrokes{"Keystroke to frame", "BM_KeystrokeToFrame_",
                              "BM_KeystrokeToFrame_Floor", 1.0, 2.5};
constexpr TFamily kScrollSteps{"One wheel notch of the scroll bar", "BM_ScrollStep_",
                               "BM_ScrollStep_Floor", 2.5, 2.5};
constexpr double kStartupGoal = 1.10;
constexpr double kResidentGoal = 1.10;
constexpr char kStartupFloor[] = "BM_Startup/Floor";
constexpr char kStartupProgram[] = "BM_Startup/Program";
constexpr char kScrolled[] = "BM_Scrolled/Program";
// What the summary may cost of a keystroke on the largest chart.
constexpr double kSummaryGoal = 0.10;
constexpr char kSummaryCase[] = "BM_Summary_Max";
constexpr char kSummaryYardstick[] = "BM_KeystrokeToFrame_Max/Middle";
constexpr char kSteppedField[] = "EdSphBisLb1";

void ExpectText(const QLineEdit& Field, const QString& Text, const char* When) {
    if (Field.text() != Text)
        throw std::runtime_error("the stepped field holds " + Field.text().toStdString() + " " +
                                 When + " instead of " + Text.toStdString());
}

// Up and down on the focused field, each to its frame: a quarter up and
// back, far from the field's limits. A key may repaint the chart once, or not
// at all where nothing visible changes; more would mean a paint that causes
// another.
void StepUpAndDown(State& State, TShownWindow& Shown, const QLineEdit& Field) {
    if (QApplication::focusWidget() != &Field)
        throw std::runtime_error("the stepped field does not have the focus");
    const QString Start = Field.text();
    const int64_t Before = Shown.ChartPaints();
    const int64_t PixelsBefore = Shown.ChartPixels();
    int64_t Keys = 0;
    int64_t Extra = 0;
    for (auto _ : State) {
        Extra += std::max<int64_t>(0, Shown.PressOnFocused(Qt::Key_Up) - 1);
        Extra += std::max<int64_t>(0, Shown.PressOnFocused(Qt::Key_Down) - 1);
        Keys += 2;
    }
    Shown.Settle();
    const int64_t Paints = Shown.ChartPaints() - Before;
    if (Extra != 0 || Paints > Keys)
        throw std::runtime_error(std::to_string(Paints) + " chart paints for " +
                                 std::to_string(Keys) + " keys");
    ExpectText(Field, Start, "after stepping");
    State.counters["chart_px_per_key"] = double(Shown.ChartPixels() - PixelsBefore) / double(Keys);
}

// Brings the real window to where its keystroke case starts.
using TPrepare = std::function<void(TWindowDriver&)>;

void StepInWindow(State& State, const TPrepare& Prepare) {
    TWindowDriver Driver;
    Prepare(Driver);
    TNumEdit& Field = Driver.Field(kSteppedField);
    ExpectText(Field, QStringLiteral("+5.00"), "before stepping");
    Driver.Focus(Field);
    StepUpAndDown(State, Driver, Field);
}

// The largest chart, scrolled so that the given fractions of each scroll
// bar's range lie left of and above the chart area.
TPrepare LargestChartAt(double X, double Y) {
    return [X, Y](TWindowDriver& Driver) {
        Driver.DriveToLargestChart();
        Driver.ScrollTo(X, Y);
    };
}

// The largest chart zoomed out by its key (Ctrl+- Presses times, or Ctrl+9
// once for the fitted zoom) to Parts, its vertical scroll bar in the middle.
TPrepare LargestChartZoomed(Qt::Key Key, int Presses, int32_t Parts) {
    return [=](TWindowDriver& Driver) {
        Driver.DriveToLargestChart();
        for (int I = 0; I < Presses; ++I)
            Driver.PressWithControl(Key);
        const int32_t Zoomed = Driver.Form.findChild<TChartView*>()->GetZoom().Parts();
        if (Zoomed != Parts)
            throw std::runtime_error("the chart is zoomed to " + std::to_string(Zoomed) +
                                     " parts instead of " + std::to_string(Parts));
        Driver.ScrollTo(0, 0.5);
    };
}

// One wheel notch down and one up, each to its repaint: Qt moves what it
// shows and paints what comes into view (and the window its label strips).
void NotchDownAndUp(State& State, TShownWindow& Shown, QScrollBar& Bar) {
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

void FullChart(State& State, void (*Fill)(TCylinderwirkung&)) {
    TCylinderwirkung Model;
    Fill(Model);
    const int32_t Width = Model.GetChartWidth();
    const int32_t Height = Model.GetChartHeight();
    if (Fill == SetMaxValues && QSize(Width, Height) != kLargestChart)
        throw std::runtime_error("the model does not give the largest chart");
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

// Every square of the largest chart, walked as the painter walks them.
void ClassifyMax(State& State) {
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

// What the summary adds to a keystroke, as the window keeps it: the counts
// found again only for the limit the key moved, and their text; a quarter
// down and back per iteration, two keys as in the keystroke cases.
void SummaryMax(State& State) {
    TCylinderwirkung Model;
    SetMaxValues(Model);
    TChartSummarizer Summarizer;
    const double Start = Model.GetRange(1).SphBis;
    for (auto _ : State)
        for (const double SphBis : {Start - 0.25, Start}) {
            Model.SetSphBis(1, SphBis);
            Model.CalcExtents();
            std::string Text = ExplainChart(Summarizer.Summarize(Model), kWindowRangeCount);
            benchmark::DoNotOptimize(Text);
        }
}

// The program started anew through the small measuring program, which
// reports its wall and CPU seconds and peak resident kilobytes as the kernel
// counted them at its end. The benchmark cannot start it itself: a process's
// peak resident memory counts that of the process it was started from, up to
// its exec.
std::array<double, 3> RunChild(const char* Program) {
    const std::string Command = std::string("'") + MEASURE_PROGRAM + "' '" + Program + "'";
    FILE* Pipe = popen(Command.c_str(), "r");
    if (Pipe == nullptr)
        throw std::runtime_error("cannot start " + Command);
    std::array<double, 3> Report{};
    const int Read = std::fscanf(Pipe, "%lf %lf %lf", &Report[0], &Report[1], &Report[2]);
    if (pclose(Pipe) != 0 || Read != 3)
        throw std::runtime_error(std::string(Program) +
                                 " failed; run it alone with QT_QPA_PLATFORM=offscreen");
    return Report;
}

// Started anew each time; once unmeasured before, so that the program finds
// its libraries cached. Wall time from start to end, the child's CPU time
// and peak resident memory beside it.
void ChildRuns(State& State, const char* Program) {
    RunChild(Program);
    double CpuSeconds = 0;
    double PeakResidentKb = 0;
    for (auto _ : State) {
        const auto [Wall, Cpu, ResidentKb] = RunChild(Program);
        State.SetIterationTime(Wall);
        CpuSeconds += Cpu;
        PeakResidentKb = std::max(PeakResidentKb, ResidentKb);
    }
    State.counters["cpu_ms"] =
        benchmark::Counter(CpuSeconds * 1e3, benchmark::Counter::kAvgIterations);
    State.counters["rss_mb"] = PeakResidentKb / 1024;
}

// Wall time is what the user waits; CPU time of the whole process beside it
// shows how much of that the machine's load added.
void WindowCase(benchmark::internal::Benchmark* B) {
    B->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
}
void PaintCase(benchmark::internal::Benchmark* B) {
    B->UseRealTime()->Unit(benchmark::kMicrosecond);
}
void ChildCase(benchmark::internal::Benchmark* B) {
    B->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
}

// A case whose step fails reports the failure as its error, and the others
// still run.
benchmark::internal::Benchmark* Case(const std::string& Name,
                                     void (*Settings)(benchmark::internal::Benchmark*),
                                     std::function<void(State&)> Body) {
    auto* B = benchmark::RegisterBenchmark(Name.c_str(), [Body](State& State) {
        try {
            Body(State);
        } catch (const std::exception& E) {
            State.SkipWithError(E.what());
        }
    });
    Settings(B);
    return B->Repetitions(kRepetitions)->DisplayAggregatesOnly();
}

void RegisterCases() {
    Case("BM_KeystrokeToFrame_Floor", WindowCase, [](State& State) {
        TFloorWindow Floor;
        TShownWindow Shown(Floor, Floor.Chart());
        Shown.Focus(Floor.Field());
        StepUpAndDown(State, Shown, Floor.Field());
    });
    // Top left is where the scroll bars stand when the chart has grown, with
    // both label margins in view. The fitted zoom of the largest chart is the
    // smallest step.
    const std::pair<const char*, TPrepare> WindowStarts[] = {
        {"Start", [](TWindowDriver&) {}},
        {"Max/TopLeft", LargestChartAt(0, 0)},
        {"Max/Middle", LargestChartAt(0.5, 0.5)},
        {"Max/Bottom", LargestChartAt(0, 1)},
        {"MaxZoomed/Quarter", LargestChartZoomed(Qt::Key_Minus, 3, TChartZoom::kWhole / 4)},
        {"MaxZoomed/Fitted", LargestChartZoomed(Qt::Key_9, 1, TChartZoom::kWhole / 8)},
    };
    for (const auto& [Name, Prepare] : WindowStarts)
        Case(std::string(kKeystrokes.Prefix) + Name, WindowCase,
             [Prepare = Prepare](State& State) { StepInWindow(State, Prepare); });
    Case("BM_ScrollStep_Floor", WindowCase, [](State& State) {
        TFloorScrollWindow Floor(kLargestChart);
        TShownWindow Shown(Floor, Floor.Chart());
        Shown.ScrollTo(Floor.ScrollBox(), 0.5, 0.5);
        NotchDownAndUp(State, Shown, *Floor.ScrollBox().verticalScrollBar());
    });
    Case("BM_ScrollStep_Max", WindowCase, [](State& State) {
        TWindowDriver Driver;
        LargestChartAt(0.5, 0.5)(Driver);
        NotchDownAndUp(State, Driver, *Driver.ScrollBox().verticalScrollBar());
    });
    Case("BM_FullChart_Start", PaintCase, [](State& State) { FullChart(State, SetStartValues); });
    Case("BM_FullChart_Max", PaintCase, [](State& State) { FullChart(State, SetMaxValues); });
    Case("BM_Classify_Max", PaintCase, ClassifyMax);
    Case(kSummaryCase, PaintCase, SummaryMax);
    // Each ends after its chart's first paint.
    Case(kStartupFloor, ChildCase, [](State& State) { ChildRuns(State, FLOOR_STARTUP_PROGRAM); });
    Case(kStartupProgram, ChildCase, [](State& State) { ChildRuns(State, STARTUP_PROGRAM); });
    // The largest chart typed in and scrolled through, page by page.
    Case(kScrolled, ChildCase, [](State& State) {
        ChildRuns(State, SCROLLED_PROGRAM);
    })->Iterations(1);
}

const char* Verdict(double Ratio, double Goal) {
    return Ratio <= Goal ? "met" : "MISSED";
}

// Hands everything to the reporter the command line asks for, keeps the
// medians the library computes of every case, and notes any case's error.
class TRatioReporter : public benchmark::BenchmarkReporter {
public:
    TRatioReporter() : FInner(benchmark::CreateDefaultDisplayReporter()) {}

    // Ratios are printed beside the console table only, so that JSON and
    // CSV output stay what their readers expect.
    bool PrintsRatios() const {
        return dynamic_cast<benchmark::ConsoleReporter*>(FInner.get()) != nullptr;
    }
    bool AnyFailed() const { return FFailed; }

    bool ReportContext(const Context& C) override { return FInner->ReportContext(C); }
    void Finalize() override { FInner->Finalize(); }

    void ReportRuns(const std::vector<Run>& Runs) override {
        for (const Run& R : Runs) {
            FFailed = FFailed || R.error_occurred;
            if (!R.error_occurred && R.run_type == Run::RT_Aggregate &&
                R.aggregate_name == "median")
                FMedians.emplace(R.run_name.function_name, R);
        }
        FInner->ReportRuns(Runs);
    }

    void PrintRatios(std::ostream& Out) const {
        PrintFamily(Out, kKeystrokes);
        PrintFamily(Out, kScrollSteps);
        if (Has({kSummaryCase, kSummaryYardstick})) {
            const double Ratio = Wall(kSummaryCase) / Wall(kSummaryYardstick);
            Out << "Summary against a keystroke (" << kSummaryCase << " / " << kSummaryYardstick
                << "): " << Ratio << "  goal <= " << kSummaryGoal << ": "
                << Verdict(Ratio, kSummaryGoal) << '\n';
        }
        if (!Has({kStartupFloor, kStartupProgram, kScrolled}))
            return;
        const double Ratio = Wall(kStartupProgram) / Wall(kStartupFloor);
        const double Resident = Counter(kScrolled, "rss_mb") / Counter(kStartupFloor, "rss_mb");
        Out << "\nStart-up to the first painted frame against the same-form floor, medians:\n"
            << "  floor " << Wall(kStartupFloor) * 1e3 << " ms (CPU "
            << Counter(kStartupFloor, "cpu_ms") << " ms), program " << Wall(kStartupProgram) * 1e3
            << " ms (CPU " << Counter(kStartupProgram, "cpu_ms") << " ms)\n"
            << "  ratio " << Ratio << " (CPU "
            << Counter(kStartupProgram, "cpu_ms") / Counter(kStartupFloor, "cpu_ms")
            << ")  goal <= " << kStartupGoal << ": " << Verdict(Ratio, kStartupGoal) << '\n'
            << "Peak resident memory (ru_maxrss), medians:\n"
            << "  same-form floor after start " << Counter(kStartupFloor, "rss_mb")
            << " MB, program after start " << Counter(kStartupProgram, "rss_mb")
            << " MB, largest chart scrolled " << Counter(kScrolled, "rss_mb") << " MB\n"
            << "  scrolled / floor " << Resident << "  goal <= " << kResidentGoal << ": "
            << Verdict(Resident, kResidentGoal) << '\n';
    }

private:
    bool Has(std::initializer_list<const char*> Names) const {
        return std::all_of(Names.begin(), Names.end(),
                           [this](const char* Name) { return FMedians.count(Name) != 0; });
    }
    // In seconds, wall time unless Time says otherwise.
    double Wall(const std::string& Name,
                double (Run::*Time)() const = &Run::GetAdjustedRealTime) const {
        const Run& R = FMedians.at(Name);
        return (R.*Time)() / benchmark::GetTimeUnitMultiplier(R.time_unit);
    }
    double Counter(const std::string& Name, const std::string& Key) const {
        return FMedians.at(Name).counters.at(Key);
    }

    void PrintFamily(std::ostream& Out, const TFamily& Family) const {
        if (!Has({Family.Floor}))
            return;
        Out << '\n'
            << Family.Title << " against the floor (" << Family.Floor << "), median wall / CPU:\n";
        std::string Worst;
        double WorstRatio = 0;
        for (const auto& [Name, R] : FMedians) {
            if (Name.rfind(Family.Prefix, 0) != 0 || Name == Family.Floor)
                continue;
            const double Ratio = Wall(Name) / Wall(Family.Floor);
            Out << "  " << Name << ": " << Ratio << "  (CPU "
                << Wall(Name, &Run::GetAdjustedCPUTime) /
                       Wall(Family.Floor, &Run::GetAdjustedCPUTime)
                << ")\n";
            if (Ratio >= WorstRatio) {
                WorstRatio = Ratio;
                Worst = Name;
            }
        }
        if (Worst.empty())
            return;
        Out << "  worst: " << Worst << " " << WorstRatio << "  goal <= " << Family.Goal;
        if (Family.Goal < Family.Bound)
            Out << " on an idle machine: " << Verdict(WorstRatio, Family.Goal) << ", never above "
                << Family.Bound;
        Out << ": " << Verdict(WorstRatio, Family.Bound) << '\n';
    }

    std::unique_ptr<benchmark::BenchmarkReporter> FInner;
    // Sorted, so that the lines keep their order however the runs interleave.
    std::map<std::string, Run> FMedians;
    bool FFailed = false;
};

} // namespace

int main(int argc, char** argv) {
    // Set before anything starts, so that the measured programs inherit it.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Interleaved unless the command line says otherwise (a later flag wins),
    // so that a busy machine slows every case alike; the library has no
    // per-case setting for it.
    char Interleaving[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> Args{argv[0], Interleaving};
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
    RegisterCases();
    TRatioReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    if (Reporter.PrintsRatios())
        Reporter.PrintRatios(std::cout);
    benchmark::Shutdown();
    return Reporter.AnyFailed() ? 1 : 0;
}
