# Entry points: `make run` starts the game on the headless platform, `make test` runs every test,
# `make bench` runs the benchmarks in an optimised build.
JOBS ?= $(shell nproc)
ARGS ?= race --level 1_4

# Runs a command quietly: its output is shown only when it fails.
quiet = log=$$(mktemp) && { $(1) >"$$log" 2>&1 || { cat "$$log" >&2; rm -f "$$log"; exit 1; }; } && rm -f "$$log"

.PHONY: setup build run test test-asan bench clean

setup:
	@bash tools/setup.sh

# Everything: the program, the tools, every test and benchmark.
build: setup
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

# Only the program, built quietly, so that what is printed is what the program prints.
run: setup
	@$(call quiet,cmake --preset default)
	@$(call quiet,cmake --build --preset default -j $(JOBS) --target tarvik)
	@./build/default/tarvik $(ARGS)

test: build
	@ctest --preset default -j $(JOBS)

test-asan: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

bench: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target tarvik_bench
	@./build/release/tarvik_bench

clean:
	@rm -rf build
