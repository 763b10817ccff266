// Peak memory of the window at start and after the largest chart has been
// scrolled through, and the program's start-up against a minimal Qt Widgets
// program, each as a ratio.
#include "Offscreen.h"
#include "WindowDriver.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <exception>
#include <fcntl.h>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr double kMemoryGoal = 1.2;
constexpr double kStartupGoal = 1.5;
constexpr int kStartupRuns = 15;

// The process's peak resident memory so far, in kB.
int64_t PeakResidentKb() {
    std::ifstream Status("/proc/self/status");
    for (std::string Line; std::getline(Status, Line);)
        if (Line.rfind("VmHWM:", 0) == 0)
            return std::stoll(Line.substr(6));
    throw std::runtime_error("/proc/self/status has no VmHWM");
}

const char* Verdict(double Ratio, double Goal) {
    return Ratio <= Goal ? "met" : "MISSED";
}

void MeasureMemory() {
    TWindowDriver Driver;
    const int64_t StartKb = PeakResidentKb();
    Driver.DriveToLargestChart();
    const int32_t Positions = Driver.ScrollThroughChart();
    const int64_t LargestKb = PeakResidentKb();
    const double Ratio = double(LargestKb) / double(StartKb);
    std::cout << "Peak resident memory (VmHWM)\n"
              << "  started and painted once:        " << StartKb << " kB\n"
              << "  largest chart, scrolled through: " << LargestKb << " kB (" << Positions
              << " scroll positions painted)\n"
              << "  ratio: " << std::fixed << std::setprecision(3) << Ratio
              << "  goal <= " << kMemoryGoal << ": " << Verdict(Ratio, kMemoryGoal) << "\n\n";
}

// Output that a terminal would have to show is not part of the start-up.
class TQuietOutput {
public:
    TQuietOutput() {
        posix_spawn_file_actions_init(&FActions);
        posix_spawn_file_actions_addopen(&FActions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&FActions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    ~TQuietOutput() { posix_spawn_file_actions_destroy(&FActions); }
    TQuietOutput(const TQuietOutput&) = delete;
    TQuietOutput& operator=(const TQuietOutput&) = delete;

    const posix_spawn_file_actions_t* Get() const { return &FActions; }

private:
    posix_spawn_file_actions_t FActions;
};

struct TRunTimes {
    double WallMs;
    double CpuMs; // user and system time of the child
};

double Milliseconds(const timeval& T) {
    return double(T.tv_sec) * 1e3 + double(T.tv_usec) / 1e3;
}

// From spawning Program to its exit.
TRunTimes RunOnce(const std::string& Program, const TQuietOutput& Quiet) {
    char* Argv[] = {const_cast<char*>(Program.c_str()), nullptr};
    const auto Start = std::chrono::steady_clock::now();
    pid_t Pid = 0;
    if (posix_spawn(&Pid, Program.c_str(), Quiet.Get(), nullptr, Argv, environ) != 0)
        throw std::runtime_error("cannot start " + Program);
    int Status = 0;
    rusage Usage{};
    if (wait4(Pid, &Status, 0, &Usage) != Pid)
        throw std::runtime_error("lost " + Program);
    const auto End = std::chrono::steady_clock::now();
    if (!WIFEXITED(Status) || WEXITSTATUS(Status) != 0)
        throw std::runtime_error(Program + " failed with status " + std::to_string(Status) +
                                 "; run it alone to see its output");
    return {std::chrono::duration<double, std::milli>(End - Start).count(),
            Milliseconds(Usage.ru_utime) + Milliseconds(Usage.ru_stime)};
}

double Median(std::vector<double> Times) {
    std::sort(Times.begin(), Times.end());
    const size_t Mid = Times.size() / 2;
    return Times.size() % 2 == 1 ? Times[Mid] : (Times[Mid - 1] + Times[Mid]) / 2;
}

struct TSeries {
    std::vector<double> WallMs;
    std::vector<double> CpuMs;

    void Add(const TRunTimes& Run) {
        WallMs.push_back(Run.WallMs);
        CpuMs.push_back(Run.CpuMs);
    }
};

void PrintSeries(const char* Title, const TSeries& Series) {
    const auto [Lo, Hi] = std::minmax_element(Series.WallMs.begin(), Series.WallMs.end());
    std::cout << Title << Median(Series.WallMs) << " ms (" << *Lo << "-" << *Hi << "), CPU "
              << Median(Series.CpuMs) << " ms\n";
}

void MeasureStartup(const QDir& Dir) {
    const std::string Minimal = Dir.filePath("cylinderwirkung_minimal_startup").toStdString();
    const std::string Program = Dir.filePath("cylinderwirkung_startup").toStdString();
    for (const std::string& Path : {Minimal, Program})
        if (!QFileInfo(QString::fromStdString(Path)).isExecutable())
            throw std::runtime_error(Path + " is missing; build it next to this program");

    const TQuietOutput Quiet;
    // Once each unmeasured, so that both find their libraries cached.
    RunOnce(Minimal, Quiet);
    RunOnce(Program, Quiet);
    TSeries MinimalRuns;
    TSeries ProgramRuns;
    for (int I = 0; I < kStartupRuns; ++I) {
        // Alternating which goes first spreads any drift over both.
        if (I % 2 == 0) {
            MinimalRuns.Add(RunOnce(Minimal, Quiet));
            ProgramRuns.Add(RunOnce(Program, Quiet));
        } else {
            ProgramRuns.Add(RunOnce(Program, Quiet));
            MinimalRuns.Add(RunOnce(Minimal, Quiet));
        }
    }
    const double Ratio = Median(ProgramRuns.WallMs) / Median(MinimalRuns.WallMs);
    const double CpuRatio = Median(ProgramRuns.CpuMs) / Median(MinimalRuns.CpuMs);
    std::cout << std::fixed << std::setprecision(1) << "Start-up to the first painted window ("
              << kStartupRuns << " runs each, interleaved; median wall time, min-max)\n";
    PrintSeries("  minimal Qt Widgets program: ", MinimalRuns);
    PrintSeries("  cylinderwirkung window:     ", ProgramRuns);
    // The CPU time ratio shows how much of the wall time ratio is the machine's load.
    std::cout << std::setprecision(3) << "  ratio: " << Ratio << "  goal <= " << kStartupGoal
              << ": " << Verdict(Ratio, kStartupGoal) << "  (CPU time ratio " << CpuRatio << ")\n";
}

// The directory argv[0] names, or the executable's own when it came from PATH.
QDir OwnDirectory(const char* Argv0) {
    const QString Path = QString::fromLocal8Bit(Argv0);
    if (Path.contains('/'))
        return QFileInfo(Path).absoluteDir();
    return QDir(QCoreApplication::applicationDirPath());
}

} // namespace

int main(int argc, char** argv) {
    // Set before anything starts, so that the start-up programs inherit it.
    UseOffscreenPlatformByDefault();
    QApplication Application(argc, argv);
    try {
        MeasureMemory();
        MeasureStartup(OwnDirectory(argv[0]));
    } catch (const std::exception& E) {
        std::cerr << "cylinderwirkung_resources: " << E.what() << '\n';
        return 1;
    }
    return 0;
}
