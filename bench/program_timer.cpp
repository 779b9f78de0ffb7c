// Times the real program from process start to exit on scripted key input
// through a pipe, several runs, and reports the median wall time, the
// spread, the peak resident memory and the number of table lines the run
// left in its output file (so a run that did not do the work is seen).
//
// Usage: skyledger-program-timer --program PATH --workdir DIR --keys FILE
//            --output NAME [--runs N] [--expect-lines N] [--label TEXT]
//            [--year YYYY] [--arg ARGUMENT]...
// --year runs the program with that option (the almanac of that year); each
// --arg is one more argument of the program, in order (a command line such
// as `chart daylight --output CHART.PNG`, whose keys file may be empty).
// Each run removes DIR/NAME first, so every run writes the same file afresh.
// Exit status: 0 when every run ended with status 0 (and, with
// --expect-lines, left exactly that many table lines), 1 otherwise.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

struct Options {
    std::string program;
    std::string workdir;
    std::string keys;
    std::string output;
    std::string label = "run";
    std::string year;  // empty: the program's default edition
    std::vector<std::string> args;
    int runs = 7;
    long expectLines = -1;
};

struct RunResult {
    double milliseconds = 0.0;
    long peakKib = 0;
    int exitStatus = -1;
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const std::string value = argv[i + 1];
        if (key == "--program") o.program = value;
        else if (key == "--workdir") o.workdir = value;
        else if (key == "--keys") o.keys = value;
        else if (key == "--output") o.output = value;
        else if (key == "--label") o.label = value;
        else if (key == "--year") o.year = value;
        else if (key == "--arg") o.args.push_back(value);
        else if (key == "--runs") o.runs = std::atoi(value.c_str());
        else if (key == "--expect-lines") o.expectLines = std::atol(value.c_str());
        else return false;
    }
    return (argc % 2) == 1 && !o.program.empty() && !o.workdir.empty() && !o.keys.empty() && !o.output.empty() &&
           o.runs > 0;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Table lines are those that carry a Julian date (of any edition's span).
long countTableLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::regex julianDate("24[3-7][0-9]{4}\\.[0-9]");
    long count = 0;
    std::string line;
    while (std::getline(in, line)) {
        if (std::regex_search(line, julianDate)) ++count;
    }
    return count;
}

void writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // the program ended before reading everything
        done += static_cast<std::size_t>(n);
    }
}

RunResult runOnce(const Options& o, const std::string& keys) {
    RunResult result;
    const std::string outputPath = o.workdir + "/" + o.output;
    std::remove(outputPath.c_str());
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return result;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[0], STDIN_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        if (chdir(o.workdir.c_str()) != 0) _exit(126);
        std::vector<std::string> args = {o.program};
        if (!o.year.empty()) args.insert(args.end(), {"--year", o.year});
        args.insert(args.end(), o.args.begin(), o.args.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(o.program.c_str(), argv.data());
        _exit(127);
    }
    close(pipeFds[0]);
    if (pid < 0) {
        close(pipeFds[1]);
        return result;
    }
    writeAll(pipeFds[1], keys);
    close(pipeFds[1]);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {}
    const auto end = std::chrono::steady_clock::now();
    result.milliseconds = std::chrono::duration<double, std::milli>(end - start).count();
    result.peakKib = usage.ru_maxrss;
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: skyledger-program-timer --program PATH --workdir DIR --keys FILE --output NAME\n"
                     "           [--runs N] [--expect-lines N] [--label TEXT] [--year YYYY]\n"
                     "           [--arg ARGUMENT]...\n");
        return 2;
    }
    const std::string keys = readFile(o.keys);
    std::vector<RunResult> results;
    bool ok = true;
    for (int i = 0; i < o.runs; ++i) {
        results.push_back(runOnce(o, keys));
        if (results.back().exitStatus != 0) ok = false;
    }
    const long lines = countTableLines(o.workdir + "/" + o.output);
    if (o.expectLines >= 0 && lines != o.expectLines) ok = false;

    std::vector<double> times;
    long peak = 0;
    for (const RunResult& r : results) {
        times.push_back(r.milliseconds);
        peak = std::max(peak, r.peakKib);
    }
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    const double median = n % 2 == 1 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2.0;
    std::printf("%-34s %5d %10.2f %10.2f %10.2f %10.1f %7ld%s\n", o.label.c_str(), o.runs, median, times.front(),
                times.back(), static_cast<double>(peak) / 1024.0, lines,
                ok ? "" : "  FAILED (exit status or line count)");
    return ok ? 0 : 1;
}
