# Skyledger: the two everyday commands are `make run` and `make test`.
# Both install what the build needs from Debian's packages when it is missing.

JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
BUILD     ?= build
TESTBUILD ?= build-test
BENCHBUILD ?= build-bench
FUZZBUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
RUNDIR    ?= $(BUILD)/run
ARGS      ?=
# WERROR=ON makes compiler warnings errors in every build (make test always
# does; CI sets it for the others).
WERROR    ?= OFF
# Every benchmark seven times, the repetitions of all benchmarks run in a
# random order, so that ours and the peer of a pair meet the same moments
# of a shared machine; the table of pairs takes the medians.
BENCH_ARGS ?= --benchmark_repetitions=7 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true

BUILD_PACKAGES = g++ cmake make libgtest-dev libgmock-dev pkg-config libcairo2-dev fonts-dejavu-core libexpat1-dev libcli11-dev nlohmann-json3-dev libhowardhinnant-date-dev tzdata
BENCH_PACKAGES = libbenchmark-dev libswe-dev swe-basic-data liberfa-dev
FUZZ_PACKAGES  = clang-14 libclang-rt-14-dev
TEST_PACKAGES  = python3

.PHONY: all run test fuzz bench accuracy verify-ephemeris deps install clean

all: $(BUILD)/skyledger

deps:
	@tools/ensure-packages.sh $(BUILD_PACKAGES)

$(BUILD)/skyledger: deps FORCE
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKYLEDGER_TESTS=OFF -DSKYLEDGER_WERROR=$(WERROR) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target skyledger

# Starts the program in a working folder that holds the shipped catalogs and
# an example defaults file, so every function key has something to work on.
# `make run ARGS=--cp437` passes options to the program.
run: $(BUILD)/skyledger
	@mkdir -p $(RUNDIR)
	@for f in data/*; do [ -e "$$f" ] && [ ! -e "$(RUNDIR)/$$(basename $$f)" ] && cp "$$f" $(RUNDIR)/ ; done; true
	@cd $(RUNDIR) && $(abspath $(BUILD))/skyledger $(ARGS)

test: deps
	@tools/ensure-packages.sh $(TEST_PACKAGES)
	@cmake -S . -B $(TESTBUILD) -DCMAKE_BUILD_TYPE=Debug -DSKYLEDGER_SANITIZE=ON -DSKYLEDGER_WERROR=ON >/dev/null
	@cmake --build $(TESTBUILD) -j $(JOBS)
	@cd $(TESTBUILD) && ctest --output-on-failure -j $(JOBS)

# Runs every libFuzzer harness (tests/fuzz/) for FUZZ_SECONDS each; what it
# makes stays in $(FUZZBUILD). `make fuzz FUZZ=catalog` runs one harness.
fuzz: deps
	@tools/ensure-packages.sh $(FUZZ_PACKAGES)
	@FUZZBUILD=$(FUZZBUILD) FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) WERROR=$(WERROR) tests/fuzz/run.sh $(FUZZ)

bench: deps
	@tools/ensure-packages.sh $(BENCH_PACKAGES)
	@cmake -S . -B $(BENCHBUILD) -DCMAKE_BUILD_TYPE=Release -DSKYLEDGER_TESTS=OFF -DSKYLEDGER_BENCH=ON \
	    -DSKYLEDGER_WERROR=$(WERROR) >/dev/null
	@cmake --build $(BENCHBUILD) -j $(JOBS)
	@bench/run.sh $(BENCHBUILD) $(BENCH_ARGS)

accuracy: deps
	@tools/accuracy/run.sh $(BENCHBUILD)

verify-ephemeris: deps
	@tools/ephemeris/verify.sh $(BUILD)

# PREFIX chooses where (default /usr/local); DESTDIR stages a package tree.
install: $(BUILD)/skyledger
	@cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

# The run folder holds what was made there (report files, an edited QK.DFT):
# clean removes everything of the builds but that folder.
clean:
	@if [ -d "$(BUILD)" ]; then find "$(BUILD)" -mindepth 1 -maxdepth 1 ! -name "$(notdir $(RUNDIR))" -exec rm -rf {} +; fi
	rm -rf $(TESTBUILD) $(BENCHBUILD) $(FUZZBUILD)

FORCE:
