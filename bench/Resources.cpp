// SPDX-License-Identifier: MIT
// Start-up to the first painted frame and peak memory of the program against
// the floor window, each process started anew, the runs interleaved, the
// medians compared.
#include "Memory.h"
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
#include <functional>
#include <iomanip>
#include <iostream>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Runs three sibling programs as child processes and prints their median times and peak memory
// next to fixed goals. main first checks the floor's geometry, then FindPrograms resolves the
// executables and Measure collects samples through RunOnce, which builds a TRun from the clock,
// the kernel's usage figures and the line the child prints. Median reduces the samples by way of
// small functions that pick one figure from a run. Errors travel as exceptions to main, which
// returns 1; a missed goal is only printed and leaves the exit status at 0.
extern char** environ;

namespace {

// Upper bounds for a ratio to the floor's figure: 1.10 allows ten percent more than the floor.
constexpr double kStartupGoal = 1.10;
constexpr double kResidentGoal = 1.10;
constexpr double kHeapGoal = 1.25;
// An odd number, so that each median is one measured value and not the mean of two.
constexpr int kRuns = 15;

struct TRun {
    double WallMs = 0;
    double CpuMs = 0; // user and system time of the child
    TMemory Memory;
};

double Milliseconds(const timeval& T) {
    return double(T.tv_sec) * 1e3 + double(T.tv_usec) / 1e3;
}

// The child's output goes into a pipe, read to its end; what a terminal
// would have to show is not part of the start-up. Its errors go nowhere.
class TSpawnActions {
public:
    explicit TSpawnActions(int PipeWrite) {
        posix_spawn_file_actions_init(&FActions);
        // The copy on the child's stdout does not inherit close-on-exec, so it survives the exec
        // while the pipe's own descriptors are closed there.
        posix_spawn_file_actions_adddup2(&FActions, PipeWrite, STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&FActions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    ~TSpawnActions() { posix_spawn_file_actions_destroy(&FActions); }
    // A copy would destroy the same actions a second time.
    TSpawnActions(const TSpawnActions&) = delete;
    TSpawnActions& operator=(const TSpawnActions&) = delete;

    const posix_spawn_file_actions_t* Get() const { return &FActions; }

private:
    posix_spawn_file_actions_t FActions;
};

// From spawning Program to its exit.
TRun RunOnce(const std::string& Program) {
    int Pipe[2];
    if (pipe2(Pipe, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe for " + Program);
    char* Argv[] = {const_cast<char*>(Program.c_str()), nullptr};
    pid_t Pid = 0;
    const auto Start = std::chrono::steady_clock::now();
    {
        const TSpawnActions Actions(Pipe[1]);
        // posix_spawn returns the error number itself, and Pid means something only when that is
        // 0.
        const int Failed =
            posix_spawn(&Pid, Program.c_str(), Actions.Get(), nullptr, Argv, environ);
        // The parent has to give up its write end before it reads: read reports the end only when
        // no write end is open, so the loop below would otherwise wait forever.
        close(Pipe[1]);
        if (Failed != 0) {
            close(Pipe[0]);
            throw std::runtime_error("cannot start " + Program);
        }
    }
    std::string Output;
    char Buffer[256];
    // Reading comes before waiting, because a child that fills the pipe blocks in its write and
    // would never exit while the parent waits for it.
    for (ssize_t N; (N = read(Pipe[0], Buffer, sizeof Buffer)) > 0;)
        Output.append(Buffer, size_t(N));
    close(Pipe[0]);
    int Status = 0;
    rusage Usage{};
    // wait4 reaps the child and gives the usage of this one, where getrusage for children would
    // add up the earlier runs too.
    if (wait4(Pid, &Status, 0, &Usage) != Pid)
        throw std::runtime_error("lost " + Program);
    const auto End = std::chrono::steady_clock::now();
    // Status is the undecoded wait status, so on Linux an exit code of 1 appears in the message as
    // 256 and a death by signal 9 as 9.
    if (!WIFEXITED(Status) || WEXITSTATUS(Status) != 0)
        throw std::runtime_error(Program + " failed with status " + std::to_string(Status) +
                                 "; run it alone to see its output");
    return {std::chrono::duration<double, std::milli>(End - Start).count(),
            Milliseconds(Usage.ru_utime) + Milliseconds(Usage.ru_stime), ParseMemory(Output)};
}

// V is a copy, so sorting leaves the caller's order alone. It must not be empty. {3, 1, 2} gives
// 2, and {4, 1, 3, 2} gives (2 + 3) / 2 = 2.5.
double Median(std::vector<double> V) {
    std::sort(V.begin(), V.end());
    const size_t Mid = V.size() / 2;
    return V.size() % 2 == 1 ? V[Mid] : (V[Mid - 1] + V[Mid]) / 2;
}

double Median(const std::vector<TRun>& Runs, const std::function<double(const TRun&)>& Of) {
    std::vector<double> V;
    for (const TRun& R : Runs)
        V.push_back(Of(R));
    return Median(V);
}

double WallMs(const TRun& R) {
    return R.WallMs;
}
double CpuMs(const TRun& R) {
    return R.CpuMs;
}
double ResidentMb(const TRun& R) {
    return double(R.Memory.PeakResidentKb) / 1024;
}
double HeapMb(const TRun& R) {
    return double(R.Memory.HeapPeakBytes) / (1024 * 1024);
}

struct TPrograms {
    std::string Floor;
    std::string Program;
    std::string Scrolled;
};

// They stand next to this program; argv[0] names it, or PATH found it.
TPrograms FindPrograms(const char* Argv0) {
    // A name without a slash says nothing of the directory, so Qt is asked for it, which requires
    // the application object to exist already.
    const QString Path = QString::fromLocal8Bit(Argv0);
    const QDir Dir = Path.contains('/') ? QFileInfo(Path).absoluteDir()
                                        : QDir(QCoreApplication::applicationDirPath());
    const TPrograms Programs{Dir.filePath("cylinderwirkung_floor_startup").toStdString(),
                             Dir.filePath("cylinderwirkung_startup").toStdString(),
                             Dir.filePath("cylinderwirkung_scrolled").toStdString()};
    // Checked before the first run, so that a missing program does not show up only after others
    // have been measured.
    for (const std::string& P : {Programs.Floor, Programs.Program, Programs.Scrolled})
        if (!QFileInfo(QString::fromStdString(P)).isExecutable())
            throw std::runtime_error(P + " is missing; build it next to this program");
    return Programs;
}

const char* Verdict(double Ratio, double Goal) {
    return Ratio <= Goal ? "met" : "MISSED";
}

void PrintRatio(const char* Title, double Ratio, double Goal) {
    // The precision stays at 3 after this call, so the CPU time ratio printed next has three
    // decimals too; Measure sets it anew for the memory table.
    std::cout << "  " << Title << ": " << std::setprecision(3) << Ratio << "  goal <= " << Goal
              << ": " << Verdict(Ratio, Goal) << '\n';
}

void Measure(const TPrograms& Programs) {
    // Once each unmeasured, so that all find their libraries cached.
    RunOnce(Programs.Floor);
    RunOnce(Programs.Program);
    std::vector<TRun> Floor;
    std::vector<TRun> Program;
    std::vector<TRun> Scrolled;
    for (int I = 0; I < kRuns; ++I) {
        // Alternating which goes first spreads any drift over both.
        if (I % 2 == 0) {
            Floor.push_back(RunOnce(Programs.Floor));
            Program.push_back(RunOnce(Programs.Program));
        } else {
            Program.push_back(RunOnce(Programs.Program));
            Floor.push_back(RunOnce(Programs.Floor));
        }
        // Always last in its round, since only its memory is evaluated and not its times.
        Scrolled.push_back(RunOnce(Programs.Scrolled));
    }

    std::cout << std::fixed << std::setprecision(1) << "Start-up to the first painted frame ("
              << kRuns << " runs each, interleaved; medians)\n"
              << "  floor:   " << Median(Floor, WallMs) << " ms, CPU " << Median(Floor, CpuMs)
              << " ms\n"
              << "  program: " << Median(Program, WallMs) << " ms, CPU " << Median(Program, CpuMs)
              << " ms\n";
    // A ratio of medians, not a median of ratios: 210 ms against 200 ms gives 1.05, which meets
    // 1.10.
    PrintRatio("ratio", Median(Program, WallMs) / Median(Floor, WallMs), kStartupGoal);
    // The CPU time ratio shows how much of the wall time ratio is the machine's load.
    std::cout << "  CPU time ratio: " << Median(Program, CpuMs) / Median(Floor, CpuMs) << "\n\n";

    std::cout << std::setprecision(2) << "Peak memory (medians; resident VmHWM, heap high-water)\n"
              << "  floor after start:              " << Median(Floor, ResidentMb) << " MB, heap "
              << Median(Floor, HeapMb) << " MB\n"
              << "  program after start:            " << Median(Program, ResidentMb) << " MB, heap "
              << Median(Program, HeapMb) << " MB\n"
              << "  program, largest chart scrolled: " << Median(Scrolled, ResidentMb)
              << " MB, heap " << Median(Scrolled, HeapMb) << " MB\n";
    // Only the scrolled program is held to the memory goals; the figures after start are printed
    // for comparison.
    PrintRatio("resident, scrolled / floor",
               Median(Scrolled, ResidentMb) / Median(Floor, ResidentMb), kResidentGoal);
    PrintRatio("heap, scrolled / floor", Median(Scrolled, HeapMb) / Median(Floor, HeapMb),
               kHeapGoal);
}

} // namespace

int main(int argc, char** argv) {
    // Set before anything starts, so that the measured programs inherit it.
    UseOffscreenPlatformByDefault();
    QApplication Application(argc, argv);
    try {
        // Comes before the runs, since ratios to a floor with another layout would say nothing. It
        // builds widgets and so needs the application object.
        CheckFloorMatchesWindow();
        Measure(FindPrograms(argv[0]));
    } catch (const std::exception& E) {
        std::cerr << "cylinderwirkung_resources: " << E.what() << '\n';
        return 1;
    }
    return 0;
}
