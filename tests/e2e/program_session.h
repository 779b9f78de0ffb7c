#pragma once
// Runs the program once in a fresh folder (no defaults file: the built-in
// settings, 1995 January 1 0h, 5 lines a day apart) with a script of keys and
// lines on its standard input, and keeps what it showed and what it wrote to
// the output file.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace skyledger::e2e {

namespace fs = std::filesystem;

inline const std::string kF2 = "\033OQ";
inline const std::string kF4 = "\033OS";
inline const std::string kF8 = "\033[19~";
inline const std::string kF10 = "\033[21~";

inline std::string readWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lines of a text whose lines end in CR LF (a last line without one is kept).
inline std::vector<std::string> crlfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

struct ProgramSession {
    fs::path dir;
    int status = -1;
    std::string screen;
    std::string file;  // the output file `outputName`, if the script opened it

    ProgramSession(const std::string& input, const std::string& outputName = "report.txt") {
        char pattern[] = "/tmp/skyledger-e2e-XXXXXX";
        dir = mkdtemp(pattern);
        std::ofstream(dir / "keys", std::ios::binary) << input;
        const std::string command = "cd '" + dir.string() + "' && timeout 60 '" SKYLEDGER_BINARY
                                    "' < keys > screen 2> errors";
        const int raw = std::system(command.c_str());
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        screen = readWholeFile(dir / "screen");
        file = readWholeFile(dir / outputName);
    }
    ~ProgramSession() { fs::remove_all(dir); }
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    std::vector<std::string> screenLines() const { return crlfLines(screen); }
    std::vector<std::string> fileLines() const { return crlfLines(file); }
};

}  // namespace skyledger::e2e
