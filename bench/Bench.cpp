// SPDX-License-Identifier: MIT
// Keystroke to frame and a wheel notch of the scroll bar in the real window
// and in their floors, the whole chart painted into an image, the
// classification of every square of the largest chart, its definition file
// opened against its values typed in, and, from outside, start-up and peak
// memory of the program and the same-form floor. Cases count as ratios to
// their floors, so all run in one process, repeated and interleaved, and
// one reporter prints them.
#include "StartValues.h"
#include "WindowDriver.h"

#include "Canvas.h"
#include "ChartPainter.h"
#include "ChartPicture.h"
#include "ChartSummary.h"
#include "ChartView.h"
#include "ChartZoom.h"
#include "CommandLineOutputs.h"
#include "DefinitionFile.h"
#include "Edit2.h"
#include "RangeExplanation.h"
#include "cylinderwirkungTypes.h"

#include <QApplication>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace {

using benchmark::State;
using TRun = benchmark::BenchmarkReporter::Run;
using TCase = benchmark::internal::Benchmark;

// The cases whose names start with Cases but not with Except count against
// the case Floor, by wall time with CPU time beside it, or by a counter.
// Goal holds on an idle machine, Bound on any.
struct TRatio {
    const char* Title;
    const char* Cases;
    const char* Floor;
    double Goal;
    double Bound;
    const char* Counter = nullptr;
    const char* Except = nullptr;
};
constexpr const char* kZoomedKeystrokes = "BM_KeystrokeToFrame_MaxZoomed";
constexpr TRatio kKeystroke{
    "Keystroke to frame", "BM_KeystrokeToFrame_", "BM_KeystrokeToFrame_Floor", 1.5, 2.5, nullptr,
    kZoomedKeystrokes};
// Zoomed out, a key repaints a square in every column in view.
constexpr TRatio kZoomedKeystroke{"Keystroke to frame, zoomed out", kZoomedKeystrokes,
                                  kKeystroke.Floor, 2.0, 2.5};
constexpr TRatio kNotch{"One wheel notch of the scroll bar", "BM_ScrollStep_",
                        "BM_ScrollStep_Floor", 2.5, 2.5};
// What the summary may cost of a keystroke on the largest chart.
constexpr TRatio kSummary{"The summary", "BM_Summary_Max", "BM_KeystrokeToFrame_Max/Middle", 0.10,
                          0.10};
constexpr TRatio kStartup{"Start-up to the first painted frame", "BM_Startup/Program",
                          "BM_Startup/Floor", 1.25, 1.25};
// Of the process and all its threads, from the kernel, at its end.
constexpr TRatio kResident{"Peak resident memory of the largest chart scrolled through",
                           "BM_Scrolled/Program",
                           kStartup.Floor,
                           1.10,
                           1.10,
                           "rss_mb"};
// The largest chart's PNG written from the command line, a definition file
// read first, against the window's own export of it.
constexpr TRatio kExport{"The command line's export", "BM_Export_Max/CommandLine",
                         "BM_Export_Max/Window", 2.0, 2.0};
// Opening the largest chart's definition file, each from the start values
// to its chart's frame, against typing the same values in key by key.
constexpr TRatio kOpen{"Opening a definition file", "BM_Definition_Opened", "BM_Definition_Typed",
                       1.0, 1.0};
constexpr TRatio kRatios[] = {kKeystroke, kZoomedKeystroke, kNotch,  kSummary,
                              kStartup,   kResident,        kExport, kOpen};

double Seconds(const TRun& R, double Time) {
    return Time / benchmark::GetTimeUnitMultiplier(R.time_unit);
}
// The figure a ratio compares: a counter, or wall time.
double Figure(const TRun& R, const char* Counter) {
    return Counter != nullptr ? R.counters.at(Counter).value : Seconds(R, R.GetAdjustedRealTime());
}
// Where a case measured it: a child's as it reports it, or that of this
// whole process; 0 otherwise.
double CpuSeconds(const TRun& R) {
    if (const auto Child = R.counters.find("cpu_ms"); Child != R.counters.end())
        return Child->second / 1e3;
    const bool Process = R.run_name.time_type.find("process_time") != std::string::npos;
    return Process ? Seconds(R, R.GetAdjustedCPUTime()) : 0;
}

// Up and down on the focused field, each to its frame: a quarter up and
// back, far from the field's limits. A key may repaint the chart once, or not
// at all where nothing visible changes; more would mean a paint that causes
// another.
void StepUpAndDown(State& State, TShownWindow& Shown, const QLineEdit& Field) {
    const QString Start = Field.text();
    const int64_t Before = Shown.ChartPaints();
    const int64_t PixelsBefore = Shown.ChartPixels();
    int64_t Extra = 0;
    for (auto _ : State)
        for (const Qt::Key Key : {Qt::Key_Up, Qt::Key_Down})
            Extra += std::max<int64_t>(0, Shown.PressOnFocused(Key) - 1);
    Shown.Settle();
    const int64_t Keys = 2 * int64_t(State.iterations());
    const int64_t Paints = Shown.ChartPaints() - Before;
    if (Extra != 0 || Paints > Keys)
        throw std::runtime_error(std::to_string(Paints) + " chart paints for " +
                                 std::to_string(Keys) + " keys");
    if (Field.text() != Start)
        throw std::runtime_error("the stepped field holds " + Field.text().toStdString() +
                                 " after stepping instead of " + Start.toStdString());
    State.counters["chart_px_per_key"] = double(Shown.ChartPixels() - PixelsBefore) / double(Keys);
}

// Where a case in the real window starts: at the start values, or on the
// largest chart zoomed out by Presses of Ctrl with Key to Parts and scrolled
// so that the given fractions of each scroll bar's range lie left of and
// above the chart area.
struct TWindowStart {
    const char* Name;
    bool Largest;
    double X;
    double Y;
    Qt::Key Key = Qt::Key_unknown;
    int Presses = 0;
    // 0 for the fitted zoom of the largest chart, an overview below the
    // smallest step.
    int32_t Parts = TChartZoom::kWhole;
    // Compared with a reference that decides many squares otherwise.
    bool Compared = false;
};
// Top left is where the scroll bars stand when the chart has grown, with
// both label margins in view.
constexpr TWindowStart kMaxMiddle{"Max/Middle", true, 0.5, 0.5};
constexpr TWindowStart kKeystrokeStarts[] = {
    {"Start", false, 0, 0},
    {"Max/TopLeft", true, 0, 0},
    kMaxMiddle,
    {"Max/Bottom", true, 0, 1},
    {"MaxZoomed/ThreeQuarters", true, 0, 0.5, Qt::Key_Minus, 1, TChartZoom::kWhole * 3 / 4},
    {"MaxZoomed/Half", true, 0, 0.5, Qt::Key_Minus, 2, TChartZoom::kWhole / 2},
    {"MaxZoomed/Quarter", true, 0, 0.5, Qt::Key_Minus, 3, TChartZoom::kWhole / 4},
    {"MaxZoomed/Eighth", true, 0, 0.5, Qt::Key_Minus, 4, TChartZoom::kWhole / 8},
    {"MaxZoomed/Fitted", true, 0, 0.5, Qt::Key_9, 1, 0},
    {"MaxCompared/Middle", true, 0.5, 0.5, Qt::Key_unknown, 0, TChartZoom::kWhole, true},
    {"MaxZoomedCompared/Quarter", true, 0, 0.5, Qt::Key_Minus, 3, TChartZoom::kWhole / 4, true},
};

// The window's definition with range 1 taking half the cylinder in its
// upper test and range 2 a dioptre lower: thousands of squares move.
TCylinderwirkung ReferenceOf(const TCylinderwirkung& Shown) {
    TCylinderwirkung Reference = Shown;
    Reference.SetCylWirkBis(1, 50);
    Reference.SetSphVon(2, Shown.GetSphVon(2) - 1);
    Reference.CalcExtents();
    return Reference;
}

void Prepare(TWindowDriver& Driver, const TWindowStart& Start) {
    if (!Start.Largest)
        return;
    Driver.DriveToLargestChart();
    for (int I = 0; I < Start.Presses; ++I)
        Driver.PressWithControl(Start.Key);
    const int32_t Zoomed = Driver.Form.findChild<TChartView*>()->GetZoom().Parts();
    if (Start.Parts == 0 ? Zoomed >= kZoomSteps.back().Parts() : Zoomed != Start.Parts)
        throw std::runtime_error("the chart is zoomed to " + std::to_string(Zoomed) +
                                 " parts instead of " + std::to_string(Start.Parts));
    Driver.ScrollTo(Driver.ScrollBox, Start.X, Start.Y);
    if (Start.Compared) {
        Driver.Form.CompareWith(ReferenceOf(*Driver.Form.GetCylinderwirkung()),
                                QStringLiteral("Referenz"));
        TShownWindow::Settle();
    }
}

// A reference set on the largest chart and the comparison ended, each to
// its repaint.
void SetReferenceMax(State& State) {
    TWindowDriver Driver;
    Prepare(Driver, kMaxMiddle);
    const TCylinderwirkung Reference = ReferenceOf(*Driver.Form.GetCylinderwirkung());
    for (auto _ : State) {
        Driver.Form.CompareWith(Reference, QStringLiteral("Referenz"));
        TShownWindow::Settle();
        Driver.Form.EndComparison();
        TShownWindow::Settle();
    }
}

// The largest chart's PNG: as the window's export writes it, from the
// window's model, or as the command line does, from a definition file.
void ExportMax(State& State, bool CommandLine) {
    const QTemporaryDir Folder;
    const QString Definition = Folder.filePath(QStringLiteral("largest.zylw"));
    if (SaveDefinition(Definition, LargestDefinition()))
        throw std::runtime_error("cannot write the largest chart's definition");
    TCylinderwirkung Model;
    SetMaxValues(Model);
    const QString Png = Folder.filePath(QStringLiteral("largest.png"));
    TOutputRequest Request;
    Request.Export = Png;
    Request.File = Definition;
    for (auto _ : State) {
        if (CommandLine) {
            if (MakeOutputs(Request) != kOutputsMade)
                throw std::runtime_error("the command line's export failed");
            continue;
        }
        const TChartPicture Picture = PictureFor(TPictureFormat::Png, Model, nullptr, {});
        if (WritePicture(Png, TPictureFormat::Png, Picture.Width, Picture.Height, Picture.Paint))
            throw std::runtime_error("the window's export failed");
    }
}

// One wheel notch down and one up, each to its repaint: Qt moves what it
// shows and paints what comes into view (and the window its label strips).
void NotchDownAndUp(State& State, TShownWindow& Shown, QScrollBar& Bar) {
    const int Notch = QApplication::wheelScrollLines() * Bar.singleStep();
    const int Start = Bar.value();
    for (auto _ : State) {
        Shown.ScrollBy(Bar, Notch);
        Shown.ScrollBy(Bar, -Notch);
    }
    Shown.Settle();
    if (Bar.value() != Start)
        throw std::runtime_error("the scroll bar did not come back to where it started");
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

// The largest chart as "Ganzes Diagramm" shows it in the window's visible
// area at its own size (its scroll bars' room left out): an overview, each
// pixel counting its squares.
void OverviewMax(State& State, const QSize& Visible) {
    TCylinderwirkung Model;
    SetMaxValues(Model);
    TChartPainter Painter(Model);
    Painter.SetZoom(Painter.FittedZoom(Visible.width(), Visible.height()));
    QImage Image(Painter.GetWidth(), Painter.GetHeight(), QImage::Format_RGB32);
    Image.fill(Qt::white);
    TCanvas Canvas(Image);
    for (auto _ : State) {
        Painter.Paint(Canvas, TRect{0, 0, Painter.GetWidth(), Painter.GetHeight()});
        benchmark::ClobberMemory();
    }
    State.counters["zoom_parts"] = Painter.GetZoom().Parts();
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

// The largest chart from the start values, typed in or opened from its
// file; each iteration starts again from the start values, unmeasured.
void TypedOrOpened(State& State, bool Opened) {
    TWindowDriver Driver;
    const TDefinition Start = Driver.Form.GetDefinition();
    Driver.DriveToLargestChart();
    const QTemporaryDir Folder;
    const QString File = Folder.filePath(QStringLiteral("largest.") + kDefinitionSuffix);
    if (const std::optional<QString> Failure = SaveDefinition(File, Driver.Form.GetDefinition()))
        throw std::runtime_error(Failure->toStdString());
    for (auto _ : State) {
        State.PauseTiming();
        Driver.Form.ShowDefinition(Start);
        Driver.Settle();
        State.ResumeTiming();
        if (!Opened) {
            Driver.DriveToLargestChart();
            continue;
        }
        const TDefinitionRead Read = OpenDefinition(File);
        if (!std::holds_alternative<TDefinition>(Read))
            throw std::runtime_error(std::get<QString>(Read).toStdString());
        Driver.Form.ShowDefinition(std::get<TDefinition>(Read));
        Driver.Settle();
    }
    const TCylinderwirkung& Model = *Driver.Form.GetCylinderwirkung();
    if (QSize(Model.GetChartWidth(), Model.GetChartHeight()) != kLargestChart)
        throw std::runtime_error("the file does not give the largest chart");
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

// A case in this process paints (the model's) or drives a window, whose CPU
// time of the whole process is measured beside the wall time the user waits,
// to show how much of that the machine's load added; a child's case times
// its child's runs itself.
enum class TKind { Paint, Window, Child };

// A case whose step fails reports the failure as its error, and the others
// still run.
TCase* Case(const std::string& Name, TKind Kind, std::function<void(State&)> Body) {
    auto* B = benchmark::RegisterBenchmark(Name.c_str(), [Body](State& State) {
        try {
            Body(State);
        } catch (const std::exception& E) {
            State.SkipWithError(E.what());
        }
    });
    if (Kind == TKind::Child)
        B->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
    else
        B->UseRealTime()->Unit(benchmark::kMicrosecond);
    if (Kind == TKind::Window)
        B->MeasureProcessCPUTime();
    return B->Repetitions(5)->DisplayAggregatesOnly();
}

// The real window's geometry for the floors, measured once the application
// exists.
const TFloorGeometry& FloorGeometry() {
    static const TFloorGeometry Geometry = WindowGeometry();
    return Geometry;
}

void RegisterCases() {
    Case(kKeystroke.Floor, TKind::Window, [](State& State) {
        TFloorWindow Floor(FloorGeometry());
        TShownWindow Shown(Floor, Floor.Chart);
        Shown.Focus(Floor.Field);
        StepUpAndDown(State, Shown, Floor.Field);
    });
    for (const TWindowStart& Start : kKeystrokeStarts)
        Case(kKeystroke.Cases + std::string(Start.Name), TKind::Window, [&Start](State& State) {
            TWindowDriver Driver;
            Prepare(Driver, Start);
            TNumEdit& Field = Driver.Field("EdSphBisLb1");
            Driver.Focus(Field);
            StepUpAndDown(State, Driver, Field);
        });
    Case(kNotch.Floor, TKind::Window, [](State& State) {
        TFloorScrollWindow Floor(FloorGeometry(), kLargestChart);
        TShownWindow Shown(Floor, *Floor.Chart);
        Shown.ScrollTo(Floor.ScrollBox, 0.5, 0.5);
        NotchDownAndUp(State, Shown, *Floor.ScrollBox.verticalScrollBar());
    });
    Case(kNotch.Cases + std::string("Max"), TKind::Window, [](State& State) {
        TWindowDriver Driver;
        Prepare(Driver, kMaxMiddle);
        NotchDownAndUp(State, Driver, *Driver.ScrollBox.verticalScrollBar());
    });
    Case("BM_FullChart_Start", TKind::Paint,
         [](State& State) { FullChart(State, SetStartValues); });
    Case("BM_FullChart_Max", TKind::Paint, [](State& State) { FullChart(State, SetMaxValues); });
    Case("BM_Classify_Max", TKind::Paint, ClassifyMax);
    Case("BM_Overview_Max", TKind::Paint,
         [](State& State) { OverviewMax(State, FloorGeometry().Chart.size()); });
    Case(kSummary.Cases, TKind::Paint, SummaryMax);
    Case(kOpen.Floor, TKind::Window, [](State& State) { TypedOrOpened(State, false); });
    Case(kOpen.Cases, TKind::Window, [](State& State) { TypedOrOpened(State, true); });
    Case("BM_SetReference_Max", TKind::Window, SetReferenceMax)->Unit(benchmark::kMillisecond);
    Case(kExport.Floor, TKind::Paint, [](State& State) {
        ExportMax(State, false);
    })->Unit(benchmark::kMillisecond);
    Case(kExport.Cases, TKind::Paint, [](State& State) {
        ExportMax(State, true);
    })->Unit(benchmark::kMillisecond);
    // Each ends after its chart's first paint.
    Case(kStartup.Floor, TKind::Child,
         [](State& State) { ChildRuns(State, FLOOR_STARTUP_PROGRAM); });
    Case(kStartup.Cases, TKind::Child, [](State& State) { ChildRuns(State, STARTUP_PROGRAM); });
    // The largest chart typed in and scrolled through, page by page.
    Case(kResident.Cases, TKind::Child, [](State& State) {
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
    bool ReportContext(const Context& C) override { return FInner->ReportContext(C); }
    void Finalize() override { FInner->Finalize(); }
    void ReportRuns(const std::vector<TRun>& Runs) override {
        for (const TRun& R : Runs) {
            FFailed = FFailed || R.error_occurred;
            if (!R.error_occurred && R.aggregate_name == "median")
                FMedians.emplace(R.run_name.function_name, R);
        }
        FInner->ReportRuns(Runs);
    }
    bool AnyFailed() const { return FFailed; }

    // Every case with a floor as the ratio of its median to the floor's,
    // with its verdict. Beside the console table only, so that JSON and CSV
    // output stay what their readers expect.
    void PrintRatios(std::ostream& Out) const {
        if (dynamic_cast<benchmark::ConsoleReporter*>(FInner.get()) == nullptr)
            return;
        for (const TRatio& Against : kRatios) {
            const auto Floor = FMedians.find(Against.Floor);
            const char* Heading = Against.Title;
            // Sorted by name, so that the lines keep their order however
            // the runs interleave.
            for (const auto& [Name, Case] : FMedians) {
                if (Floor == FMedians.end() || Name.rfind(Against.Cases, 0) != 0 ||
                    Name == Against.Floor ||
                    (Against.Except != nullptr && Name.rfind(Against.Except, 0) == 0))
                    continue;
                if (std::exchange(Heading, nullptr) != nullptr)
                    Out << '\n' << Against.Title << " against " << Against.Floor << ", medians:\n";
                const double Ratio =
                    Figure(Case, Against.Counter) / Figure(Floor->second, Against.Counter);
                Out << "  " << Name << ": " << Ratio;
                const double Cpu = CpuSeconds(Case);
                const double FloorCpu = CpuSeconds(Floor->second);
                if (Against.Counter == nullptr && Cpu > 0 && FloorCpu > 0)
                    Out << "  (CPU " << Cpu / FloorCpu << ")";
                Out << "  goal <= " << Against.Goal;
                if (Against.Goal < Against.Bound)
                    Out << " on an idle machine: " << Verdict(Ratio, Against.Goal)
                        << ", never above " << Against.Bound;
                Out << ": " << Verdict(Ratio, Against.Bound) << '\n';
            }
        }
    }

private:
    std::unique_ptr<BenchmarkReporter> FInner{benchmark::CreateDefaultDisplayReporter()};
    std::map<std::string, TRun> FMedians;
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
        FloorGeometry();
    } catch (const std::exception& E) {
        std::cerr << "cylinderwirkung_bench: " << E.what() << '\n';
        return 1;
    }
    RegisterCases();
    TRatioReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    Reporter.PrintRatios(std::cout);
    benchmark::Shutdown();
    return Reporter.AnyFailed() ? 1 : 0;
}
