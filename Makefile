# make test  - installs missing Debian packages, builds everything under the sanitizers, runs every test
# make bench - builds optimised and runs the benchmarks
# make run   - installs missing Debian packages, builds the emulator and opens its window

JOBS ?= $(shell nproc)
BUILD ?= build
BENCH_BUILD ?= build-bench
export CCACHE_DIR ?= $(HOME)/.cache/ccache

.PHONY: test deps configure build bench run

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZQ_SANITIZE=ON >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: deps
	@cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DZQ_SANITIZE=OFF >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS)
	@for b in $(BENCH_BUILD)/bench/bench_*; do $$b; done

run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target kelda
	@$(BUILD)/shell/kelda
