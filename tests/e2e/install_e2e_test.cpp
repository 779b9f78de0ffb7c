// The program as `make install` lays it out: installed into a fresh prefix
// with the build's own install rules, run from an empty working folder, it
// finds the shipped catalogs, and a catalog of the same name in the user's
// data folder or in the working folder comes first. And `make clean` keeps
// what the user made in the run folder.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "e2e/e2e_support.h"

namespace skyledger::e2e {
namespace {

struct Installed {
    int status = -1;
    std::string out, err;
};

// Runs `program` in `work` with only HOME and XDG_DATA_HOME set.
Installed runInstalled(const WorkDir& work, const std::string& program, const std::string& home,
                       const std::string& dataHome, const std::string& args) {
    const std::string command = "cd '" + work.path() + "' && env -i HOME='" + home + "' XDG_DATA_HOME='" + dataHome +
                                "' '" + program + "' " + args + " > out.txt 2> err.txt";
    const int raw = std::system(command.c_str());
    Installed result;
    if (WIFEXITED(raw)) result.status = WEXITSTATUS(raw);
    result.out = work.read("out.txt");
    result.err = work.read("err.txt");
    return result;
}

TEST(InstallEndToEnd, CatalogsAreFoundInTheWorkingDataAndShareFolders) {
    WorkDir prefix, work, data;
    const std::string build = std::filesystem::path(SKYLEDGER_BINARY).parent_path().string();
    const std::string install = "cmake --install '" + build + "' --prefix '" + prefix.path() + "' > /dev/null";
    ASSERT_EQ(std::system(install.c_str()), 0);
    const std::string program = prefix.file("bin/skyledger");
    const std::string share = prefix.file("share/skyledger");
    ASSERT_TRUE(std::filesystem::exists(share + "/MESSIER.CAT"));
    ASSERT_TRUE(std::filesystem::exists(prefix.file("share/man/man1/skyledger.1")));

    const std::string listing = "report catalog-list --catalog MESSIER.CAT";
    const Installed shipped = runInstalled(work, program, data.path(), data.path(), listing);
    ASSERT_EQ(shipped.status, 0) << shipped.err;
    EXPECT_NE(shipped.out.find("M 1        NGC 1952"), std::string::npos);

    // The user's own MESSIER.CAT in $XDG_DATA_HOME/skyledger, then in the
    // working folder (here other catalogs under that name).
    std::filesystem::create_directories(data.file("skyledger"));
    std::filesystem::copy_file(share + "/RADIO1.CAT", data.file("skyledger/MESSIER.CAT"));
    const Installed mine = runInstalled(work, program, data.path(), data.path(), listing);
    EXPECT_EQ(mine.status, 0) << mine.err;
    const Installed radio = runInstalled(work, program, data.path(), data.path(), "report catalog-list --catalog 3");
    EXPECT_EQ(mine.out.substr(mine.out.find('\n')), radio.out.substr(radio.out.find('\n')));

    std::filesystem::copy_file(share + "/STAR1.CAT", work.file("MESSIER.CAT"));
    const Installed here = runInstalled(work, program, data.path(), data.path(), listing);
    EXPECT_EQ(here.status, 0) << here.err;
    EXPECT_NE(here.out.find("ALPHERAT"), std::string::npos);

    // Without XDG_DATA_HOME the data folder is ~/.local/share/skyledger.
    std::filesystem::remove(work.file("MESSIER.CAT"));
    std::filesystem::create_directories(data.file(".local/share/skyledger"));
    std::filesystem::copy_file(share + "/STAR1.CAT", data.file(".local/share/skyledger/MESSIER.CAT"));
    EXPECT_EQ(runInstalled(work, program, data.path(), "", listing).out, here.out);

    const Installed missing =
        runInstalled(work, program, data.path(), data.path(), "report sidereal --catalog NOPE.CAT");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err,
              "skyledger: report sidereal: Error opening catalog file: NOPE.CAT; not found in the "
              "working folder, " +
                  data.file("skyledger") + ", " + share + "\n");
}

TEST(InstallEndToEnd, MakeCleanKeepsTheRunFolder) {
    WorkDir top;
    for (const char* file : {"build/run/QK.DFT", "build/run/REPORT.TXT", "build/CMakeCache.txt", "build/src/main.cpp.o",
                             "build-test/CMakeCache.txt", "build-fuzz/corpus/x"}) {
        std::filesystem::create_directories(std::filesystem::path(top.file(file)).parent_path());
        top.write(file, "kept?");
    }
    const std::string make = "make --no-print-directory -C '" SKYLEDGER_SOURCE_DIR "' clean BUILD='" +
                             top.file("build") + "' RUNDIR='" + top.file("build/run") + "' TESTBUILD='" +
                             top.file("build-test") + "' BENCHBUILD='" + top.file("build-bench") + "' FUZZBUILD='" +
                             top.file("build-fuzz") + "' > /dev/null";
    ASSERT_EQ(std::system(make.c_str()), 0);
    EXPECT_EQ(top.read("build/run/QK.DFT"), "kept?");
    EXPECT_EQ(top.read("build/run/REPORT.TXT"), "kept?");
    for (const char* gone : {"build/CMakeCache.txt", "build/src", "build-test", "build-fuzz"}) {
        EXPECT_FALSE(top.exists(gone)) << gone;
    }
}

}  // namespace
}  // namespace skyledger::e2e
