BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Warnings as errors (the CMake option TELVANE_WERROR): `make test` turns
# them on; the other targets build the tree as it is configured (a fresh
# one only reports warnings). WERROR=OFF or ON on the command line wins.

.PHONY: all deps build run demo test bench fuzz clean

all: build

deps:
	@./scripts/install-deps.sh

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) $(if $(WERROR),-DTELVANE_WERROR=$(WERROR))

# A tree configured before, or with the other setting, is set again first.
build: deps $(BUILD)/CMakeCache.txt
	@if [ -n "$(WERROR)" ] && ! grep -qx 'TELVANE_WERROR:BOOL=$(WERROR)' $(BUILD)/CMakeCache.txt; then \
	  cmake -S . -B $(BUILD) -DTELVANE_WERROR=$(WERROR); fi
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/telvane

# The program on a simulated bus (demo/bus.txt), no instruments needed.
demo: build
	./scripts/demo.sh $(BUILD)

test: WERROR ?= ON
test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/telvane-bench

# libFuzzer targets, built with clang in a directory of their own; each
# runs for FUZZ_SECONDS, starting from its seeds and the corpus it grew
# before. A finding stops the run and is left in $(FUZZ_BUILD)/.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZERS = fuzz_modbus_reply fuzz_kelvo_reply fuzz_sim_request fuzz_config_reader fuzz_object_file

fuzz:
	@./scripts/install-deps.sh --fuzz
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DTELVANE_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target telvane-fuzz
	@for f in $(FUZZERS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$f; \
	  echo "== $$f for $(FUZZ_SECONDS) s"; \
	  $(FUZZ_BUILD)/tests/fuzz/$$f -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus/$$f tests/fuzz/seeds/$$f || exit 1; \
	done

clean:
	rm -rf $(BUILD)
