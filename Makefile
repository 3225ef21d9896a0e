BUILD ?= build
JOBS ?= $(shell nproc)
# Optimised, without debug information: with it gcc spends about two thirds
# more time on each source, and make test builds every one. A tree for the
# debugger: cmake -B build-debug -DCMAKE_BUILD_TYPE=Debug.
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG"
# A new build tree is made for Ninja, which starts every source as soon as
# what it needs is there (make waits for each library before the next);
# a tree made before keeps the generator it has.
export CMAKE_GENERATOR ?= $(if $(shell command -v ninja),Ninja,Unix Makefiles)
# Warnings as errors (the CMake option TELVANE_WERROR): `make test` turns
# them on; the other targets build the tree as it is configured (a fresh
# one only reports warnings). WERROR=OFF or ON on the command line wins.
# UNITY=ON compiles each target's sources a few at a time as one unit
# (TELVANE_UNITY, cmake/TelvaneUnity.cmake): it saves about two fifths of
# gcc's and of clang's time on a build from nothing, as CI makes; a tree keeps
# the setting it has until UNITY is given again.
TREE_FLAGS = $(if $(WERROR),-DTELVANE_WERROR=$(WERROR)) $(if $(UNITY),-DTELVANE_UNITY=$(UNITY))

.PHONY: all deps configure build run demo test style format bench fuzz sanitize clean

all: build

deps:
	@./scripts/install-deps.sh

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) $(TREE_FLAGS)

# A tree configured before, or with the other setting, is set again first.
configure: deps $(BUILD)/CMakeCache.txt
	@if { [ -n "$(WERROR)" ] && ! grep -qx 'TELVANE_WERROR:BOOL=$(WERROR)' $(BUILD)/CMakeCache.txt; } || \
	  { [ -n "$(UNITY)" ] && ! grep -qx 'TELVANE_UNITY:BOOL=$(UNITY)' $(BUILD)/CMakeCache.txt; }; then \
	  cmake -S . -B $(BUILD) $(TREE_FLAGS); fi

# Everything: the program, telvane-sim, the tests and the benchmarks.
build: configure
	cmake --build $(BUILD) -j $(JOBS)

# run and demo build only what they start: a fresh tree's tests would
# take most of the time before the window shows.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target telvane
	$(BUILD)/telvane

# The program on a simulated bus (demo/bus.txt), no instruments needed.
demo: configure
	cmake --build $(BUILD) -j $(JOBS) --target telvane telvane-sim
	./scripts/demo.sh $(BUILD)

test: WERROR ?= ON
test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 300 -j $(JOBS)
	@$(MAKE) --no-print-directory style

# Every source against .clang-format, and the sources changed since the
# branch left main (on main: since the commit before) against .clang-tidy
# (scripts/check-style.sh; STYLE_BASE=all runs clang-tidy over every
# source). `make format` lays out every source.
style:
	TELVANE_STYLE_BASE=$(STYLE_BASE) ./scripts/check-style.sh format
	TELVANE_STYLE_BASE=$(STYLE_BASE) ./scripts/check-style.sh tidy $(BUILD) $(JOBS)

format:
	TELVANE_STYLE_BASE=$(STYLE_BASE) ./scripts/check-style.sh format --fix

bench: build
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/telvane-bench

# The sanitized trees, each in a build directory of its own with warnings
# as errors. AddressSanitizer with UndefinedBehaviorSanitizer is built with
# clang, in a third of gcc's time, and the fuzzers share its tree; it runs
# every test. ThreadSanitizer is built with gcc, as clang 14's breaks down
# when Qt starts a process, and runs only the tests where a second thread
# runs: the simulator served from its own thread and the peers of the
# end-to-end tests (everything else runs on the GUI thread alone).
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
# A sanitizer's report needs only the file and line of each frame.
ASAN_FLAGS = -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG" \
  -DTELVANE_SANITIZE=address -DTELVANE_FUZZ=ON
TSAN_FLAGS = -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++ -DTELVANE_SANITIZE=thread

# Tests under a sanitizer: SANITIZE=address (the default) or thread. A
# finding fails the test that made it.
SANITIZE ?= address
SANITIZE_BUILD_address = $(ASAN_BUILD)
SANITIZE_BUILD_thread = $(TSAN_BUILD)
SANITIZE_BUILD = $(SANITIZE_BUILD_$(SANITIZE))
SANITIZE_FLAGS_address = $(ASAN_FLAGS)
SANITIZE_FLAGS_thread = $(TSAN_FLAGS)
SANITIZE_TARGETS_thread = --target test_sim test_e2e telvane-sim
SANITIZE_LABELS_thread = -L '^(sim|e2e)$$'

sanitize:
	@[ -n "$(SANITIZE_BUILD)" ] || { echo "SANITIZE is address or thread" >&2; exit 2; }
	@./scripts/install-deps.sh --clang
	cmake -S . -B $(SANITIZE_BUILD) $(SANITIZE_FLAGS_$(SANITIZE)) -DTELVANE_WERROR=ON \
	  $(if $(UNITY),-DTELVANE_UNITY=$(UNITY))
	cmake --build $(SANITIZE_BUILD) -j $(JOBS) $(SANITIZE_TARGETS_$(SANITIZE))
	cd $(SANITIZE_BUILD) && QT_QPA_PLATFORM=offscreen \
	  TSAN_OPTIONS="suppressions=$(CURDIR)/tests/tsan.supp $$TSAN_OPTIONS" \
	  ctest --output-on-failure --timeout 300 -j $(JOBS) $(SANITIZE_LABELS_$(SANITIZE))

# libFuzzer targets, in the AddressSanitizer tree; each runs for
# FUZZ_SECONDS, starting from its seeds and the corpus it grew before, JOBS
# of them side by side (scripts/fuzz.sh; each one's output is in
# $(FUZZ_BUILD)/fuzz-logs/). A finding fails the run and is left in
# $(FUZZ_BUILD)/.
FUZZ_BUILD ?= $(ASAN_BUILD)
FUZZ_SECONDS ?= 60
# The model fuzzers first: they build every page before their seconds start.
FUZZERS = fuzz_model_config fuzz_model_reads fuzz_modbus_reply fuzz_kelvo_reply fuzz_sim_request \
  fuzz_config_reader fuzz_object_file fuzz_program_file

fuzz:
	@./scripts/install-deps.sh --clang
	@# A tree the sanitizer run made for the fuzzers is taken as it is.
	@grep -qx 'TELVANE_FUZZ:BOOL=ON' $(FUZZ_BUILD)/CMakeCache.txt 2>/dev/null && [ -z "$(TREE_FLAGS)" ] || \
	  cmake -S . -B $(FUZZ_BUILD) $(ASAN_FLAGS) $(TREE_FLAGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target telvane-fuzz
	./scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(JOBS) $(FUZZERS)

clean:
	rm -rf $(BUILD)
