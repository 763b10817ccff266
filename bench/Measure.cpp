// SPDX-License-Identifier: MIT
// Runs the program its arguments name, its output thrown away, and prints
// what the kernel reports at its end: wall seconds, CPU seconds of all its
// threads, peak resident kilobytes (wait4's ru_maxrss). Its own start stays
// out of the figures. It must be small: a process's peak resident memory
// includes that of the process it was started from, up to its exec.
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double Seconds(const timeval& T) {
    return double(T.tv_sec) + double(T.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: cylinderwirkung_measure PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    const auto Start = std::chrono::steady_clock::now();
    const pid_t Pid = fork();
    if (Pid == 0) {
        const int Null = open("/dev/null", O_WRONLY);
        dup2(Null, STDOUT_FILENO);
        dup2(Null, STDERR_FILENO);
        execv(argv[1], argv + 1);
        _exit(127);
    }
    int Status = 0;
    rusage Usage{};
    if (Pid < 0 || wait4(Pid, &Status, 0, &Usage) != Pid)
        return 2;
    const std::chrono::duration<double> Wall = std::chrono::steady_clock::now() - Start;
    std::printf("%.6f %.6f %ld\n", Wall.count(), Seconds(Usage.ru_utime) + Seconds(Usage.ru_stime),
                Usage.ru_maxrss);
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : 2;
}
