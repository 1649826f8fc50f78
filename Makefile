# make run: install what is missing, build, install into the program folder
#           (PREFIX, default ~/Quillor) and start the program there.
# make test: install, build, run every test (GUI tests under Xvfb), then the
#            sanitizer build runs every test that needs no display, then each
#            fuzz target runs FUZZ_SHORT seconds (default 5).
# make fuzz: each fuzz target runs FUZZ_SECONDS (default 60) seconds.
# make bench: the benchmarks; QUILLOR_BENCH_FAKTOR=4 make bench takes them at
#             four times the generated tables and collection; the tree
#             benchmark runs when there is a display (or xvfb-run).
PREFIX ?= $(HOME)/Quillor
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SHORT ?= 5
FUZZ_SECONDS ?= 60
# looked up when a build folder is configured, after the packages are installed
CMAKE_GEN = $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
XVFB := $(if $(DISPLAY),,xvfb-run -a -s "-screen 0 1280x1024x24")

.PHONY: all deps configure build build-program run test test-gui test-asan fuzz-build test-fuzz fuzz bench clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@[ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo

# everything: the program, its tools, the tests and the benchmarks
build: configure
	cmake --build $(BUILD) -j $(JOBS)

# the program and what it installs, nothing of the tests
build-program: configure
	cmake --build $(BUILD) -j $(JOBS) --target quillor

run: build-program
	cmake --install $(BUILD) --prefix "$(PREFIX)" >/dev/null
	cd "$(PREFIX)" && ./quillor

test: build
	cd $(BUILD) && $(XVFB) ctest -j $(JOBS) --output-on-failure --timeout 300
	@$(MAKE) --no-print-directory test-asan
	@$(MAKE) --no-print-directory test-fuzz

test-asan: deps
	@[ -f $(ASAN_BUILD)/CMakeCache.txt ] || cmake -S . -B $(ASAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DQUILLOR_SANITIZE=ON -DQUILLOR_GUI=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest -j $(JOBS) -LE gui --output-on-failure --timeout 600

# clang and libFuzzer, with the address and undefined-behaviour sanitizers
fuzz-build: deps
	@[ -f $(FUZZ_BUILD)/CMakeCache.txt ] || CXX=clang++ cmake -S . -B $(FUZZ_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLOR_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

test-fuzz: fuzz-build
	cd $(FUZZ_BUILD) && FUZZ_SECONDS=$(FUZZ_SHORT) FUZZ_BEHALTEN=0 ctest -j $(JOBS) -L fuzz --output-on-failure --timeout 120

fuzz: fuzz-build
	cd $(FUZZ_BUILD) && FUZZ_SECONDS=$(FUZZ_SECONDS) ctest -j $(JOBS) -L fuzz --output-on-failure --timeout $$(( $(FUZZ_SECONDS) + 120 ))

bench: build
	cmake --build $(BUILD) -j $(JOBS) --target quillor_bench quillor_baum_bench
	$(BUILD)/bench/quillor_bench
	@if [ -n "$$DISPLAY" ] || command -v xvfb-run >/dev/null 2>&1; then \
	  $(XVFB) $(BUILD)/bench/quillor_baum_bench; \
	else echo "no display: the tree benchmark is left out"; fi

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
