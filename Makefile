# Entry points: `make run` starts the game on the headless platform, `make test` runs every test,
# `make bench` runs the benchmarks in an optimised build.
JOBS ?= $(shell nproc)
ARGS ?= race --level 1_4

.PHONY: setup build run test test-asan bench clean

setup:
	@bash tools/setup.sh

build: setup
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

run: build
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
