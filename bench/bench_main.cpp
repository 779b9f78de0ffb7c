// Entry point of skyledger-bench: the usual Google Benchmark console output,
// followed by a side-by-side table of every benchmark pair.
//
// A pair is a set of benchmarks named "pair:<operation>/<who>", where <who>
// is "ours..." for this program's operation and anything else for the peer
// library's nearest equivalent. The table gives, per pair, each of our
// timings against each peer timing and the ratio ours / peer (below 1: we
// are faster).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Timing {
    std::string who;
    double nanoseconds = 0.0;
};

struct Pair {
    std::vector<Timing> ours;
    std::vector<Timing> peers;
};

class PairReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) record(run);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        printTable();
    }

private:
    void record(const Run& run) {
        if (run.error_occurred) return;
        // With repetitions only the median stands for the benchmark.
        const bool aggregate = run.run_type == Run::RT_Aggregate;
        if (aggregate && run.aggregate_name != "median") return;
        const std::string name = run.run_name.function_name;
        if (name.rfind("pair:", 0) != 0) return;
        const auto slash = name.find('/');
        if (slash == std::string::npos) return;
        const std::string operation = name.substr(5, slash - 5);
        const std::string who = name.substr(slash + 1);
        const double ns = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
        Pair& pair = pairs_[operation];
        std::vector<Timing>& side = who.rfind("ours", 0) == 0 ? pair.ours : pair.peers;
        for (Timing& t : side) {
            if (t.who == who) {
                t.nanoseconds = ns;  // a median replaces the single repetitions
                return;
            }
        }
        side.push_back({who, ns});
    }

    // The operations by name and each side by name (L1 before L2): the
    // repetitions may run in a random order, the table keeps one.
    void printTable() {
        if (pairs_.empty()) return;
        const auto byWho = [](const Timing& a, const Timing& b) { return a.who < b.who; };
        for (auto& [operation, pair] : pairs_) {
            std::sort(pair.ours.begin(), pair.ours.end(), byWho);
            std::sort(pair.peers.begin(), pair.peers.end(), byWho);
        }
        std::FILE* out = stdout;
        std::fprintf(out, "\nPairs: our operation against the peer libraries (CPU time per call)\n");
        std::fprintf(out, "%-26s %-10s %12s  %-24s %12s %10s\n", "operation", "ours", "ours (ns)", "peer", "peer (ns)",
                     "ours/peer");
        std::fprintf(out, "%s\n", std::string(99, '-').c_str());
        for (const auto& [operation, pair] : pairs_) {
            for (const Timing& ours : pair.ours) {
                for (const Timing& peer : pair.peers) {
                    std::fprintf(out, "%-26s %-10s %12.1f  %-24s %12.1f %10.3f\n", operation.c_str(),
                                 ours.who.substr(4).empty() ? "-" : ours.who.substr(5).c_str(), ours.nanoseconds,
                                 peer.who.c_str(), peer.nanoseconds,
                                 peer.nanoseconds > 0.0 ? ours.nanoseconds / peer.nanoseconds : 0.0);
                }
            }
        }
    }

    std::map<std::string, Pair> pairs_;
};

}  // namespace

int main(int argc, char** argv) {
    // The table of pairs goes with the console format only; json and csv
    // output stay as Google Benchmark writes them.
    bool console = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--benchmark_format=", 0) == 0) console = arg == "--benchmark_format=console";
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    PairReporter reporter;
    if (console) {
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}
