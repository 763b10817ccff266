// SPDX-License-Identifier: MIT
#include "Spawn.h"

#include <fcntl.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

// Starts a measuring program with another program's path as its argument and turns the three
// numbers it prints into a TChildRun. RunChild reads the report to its end, then reaps the child,
// and parses only after a clean exit. TReportPipe owns both pipe ends and the spawn actions, so a
// throw on the way still releases them.
extern char** environ;

namespace {

// The measuring program's report goes into a pipe.
class TReportPipe {
public:
    TReportPipe() {
        if (pipe2(FEnds, O_CLOEXEC) != 0)
            throw std::runtime_error("no pipe for the measuring program");
        posix_spawn_file_actions_init(&FActions);
        posix_spawn_file_actions_adddup2(&FActions, FEnds[1], STDOUT_FILENO);
    }
    ~TReportPipe() {
        posix_spawn_file_actions_destroy(&FActions);
        CloseWriteEnd();
        close(FEnds[0]);
    }
    TReportPipe(const TReportPipe&) = delete;
    TReportPipe& operator=(const TReportPipe&) = delete;

    const posix_spawn_file_actions_t* Actions() const { return &FActions; }
    // Runs in RunChild and again in the destructor; the -1 keeps the second call from closing a
    // descriptor number that has since been given to something else.
    void CloseWriteEnd() {
        if (FEnds[1] >= 0)
            close(FEnds[1]);
        FEnds[1] = -1;
    }
    std::string ReadAll() {
        std::string Text;
        char Buffer[256];
        for (ssize_t N; (N = read(FEnds[0], Buffer, sizeof Buffer)) > 0;)
            Text.append(Buffer, size_t(N));
        return Text;
    }

private:
    int FEnds[2] = {-1, -1};
    posix_spawn_file_actions_t FActions;
};

} // namespace

TChildRun RunChild(const std::string& Measure, const std::string& Program) {
    TReportPipe Pipe;
    char* Argv[] = {const_cast<char*>(Measure.c_str()), const_cast<char*>(Program.c_str()),
                    nullptr};
    pid_t Pid = 0;
    const int Failed = posix_spawn(&Pid, Measure.c_str(), Pipe.Actions(), nullptr, Argv, environ);
    // Has to come before ReadAll, which sees the end of the report only once no write end is open.
    Pipe.CloseWriteEnd();
    if (Failed != 0)
        throw std::runtime_error("cannot start " + Measure);
    std::istringstream Report(Pipe.ReadAll());
    int Status = 0;
    if (waitpid(Pid, &Status, 0) != Pid || !WIFEXITED(Status) || WEXITSTATUS(Status) != 0)
        throw std::runtime_error(Program + " failed with status " + std::to_string(Status) +
                                 "; run it alone to see its output");
    TChildRun Run;
    double ResidentKb = 0;
    if (!(Report >> Run.WallSeconds >> Run.CpuSeconds >> ResidentKb))
        throw std::runtime_error("no report from " + Measure + " on " + Program);
    // The report gives kilobytes: 51200 becomes 50 MB.
    Run.PeakResidentMb = ResidentKb / 1024;
    return Run;
}
