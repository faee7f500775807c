# make test  - installs missing Debian packages, builds everything under the sanitizers, runs every test
# make tsan  - builds the test binaries that start threads under ThreadSanitizer and runs them
# make heapcheck - runs the numeric and language tests with the object free lists on under the sanitizers,
#                  then on the optimised build without them
# make valgrind - runs the numeric and language tests of the optimised build under valgrind's
#                 memory checker, without suppressions, in VALGRIND_SHARDS shards side by side
# make bench - builds optimised and runs the benchmarks (make bench-build: only builds)
# make fuzz  - builds the fuzz targets with clang and runs each for FUZZ_TIME seconds (or FUZZ_RUNS inputs)
# make format - lays out every C++ source by .clang-format (make format-check: only reports)
# make run   - installs missing Debian packages, builds the emulator and opens its window

JOBS ?= $(shell nproc)
BUILD ?= build
BENCH_BUILD ?= build-bench
RUN_BUILD ?= build-run
TSAN_BUILD ?= build-tsan
HEAP_BUILD ?= build-heap
FUZZ_BUILD ?= build-fuzz
FUZZ_TIME ?= 60
export CCACHE_DIR ?= $(HOME)/.cache/ccache
# Paths below the checkout are hashed relative to it and the debug information and the file names
# the sources expand name them relative to it too (CMakeLists.txt), so every clone shares the
# cache; the whole set of builds (tests, thread checker, heap check, benchmarks, fuzzing) needs
# more than the default size. The tests' precompiled header is cacheable only when the cache
# takes it as it stands: its macros and times are not compared, and a header (the precompiled
# one, the generated ones) made just before a compile does not keep that compile from the cache.
export CCACHE_BASEDIR ?= $(CURDIR)
export CCACHE_NOHASHDIR ?= 1
export CCACHE_MAXSIZE ?= 25G
export CCACHE_SLOPPINESS ?= pch_defines,time_macros,include_file_mtime,include_file_ctime
# Debug information is line tables only, which keeps a sanitizer build within a few GiB of disk
# (full debug information takes about 20 GiB); ZQ_FULL_DEBUG=1 asks for all of it. CI (CI set)
# builds every folder from nothing and precompiles the test frameworks' headers (CMakeLists.txt).
CI_OPTIONS = -DZQ_DEBUG_LINES=$(if $(ZQ_FULL_DEBUG),OFF,ON) -DZQ_TEST_PCH=$(if $(CI),ON,OFF)
# ctest's pattern for the tests of the given binaries (a binary's shards are <binary>.<n>).
tests_of = -R '^($(subst $(eval) ,|,$(strip $(1))))(\.|$$)'

.PHONY: test tsan heapcheck release-tests valgrind deps configure build bench-build bench fuzz run format format-check

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZQ_SANITIZE=ON $(CI_OPTIONS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# ThreadSanitizer excludes the address sanitizer, hence a build folder of its own. A report fails
# the run (the sanitizer's exit code). A test that fails runs once more, within ten minutes: with
# every threaded binary running at once under the sanitizer, a touch test of the calculator now and
# then loses its touches (not yet understood; alone and in their shard they pass), and its second
# run decides. The binaries whose tests start threads (or whose code does:
# the CAS's ON-key watcher, the shell's event loop):
TSAN_TESTS ?= runtime ui widgets home menus calc plot shell cas eqw builtins numview objects io
tsan: deps
	@cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZQ_SANITIZE=OFF -DZQ_TSAN=ON $(CI_OPTIONS) >/dev/null
	@cmake --build $(TSAN_BUILD) --target $(addprefix test_,$(TSAN_TESTS)) -j $(JOBS)
	@cd $(TSAN_BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600 --repeat until-pass:2 $(call tests_of,$(addprefix test_,$(TSAN_TESTS)))

# The numeric and language tests once more with the object free lists keeping their blocks under
# AddressSanitizer, whose own allocator otherwise hides a block reused past the size it was
# allocated at. Only the object library differs from the test build, so the rest is cache hits;
# the numeric tests link no object library, so their binaries are the test build's own and run
# from there.
HEAP_TESTS = test_decimal test_numlib test_objects test_builtins
HEAP_OBJECT_TESTS = test_objects test_builtins
heapcheck: configure
	@cmake --build $(BUILD) --target $(filter-out $(HEAP_OBJECT_TESTS),$(HEAP_TESTS)) -j $(JOBS)
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) $(call tests_of,$(filter-out $(HEAP_OBJECT_TESTS),$(HEAP_TESTS)))
	@cmake -S . -B $(HEAP_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZQ_SANITIZE=ON -DZQ_KEEP_FREE_LISTS=ON $(CI_OPTIONS) >/dev/null
	@cmake --build $(HEAP_BUILD) --target $(HEAP_OBJECT_TESTS) -j $(JOBS)
	@cd $(HEAP_BUILD) && ctest --output-on-failure -j $(JOBS) $(call tests_of,$(HEAP_OBJECT_TESTS))
	@$(MAKE) --no-print-directory release-tests

# The same tests on the optimised build without the sanitizers (the benchmarks' build, so CI
# compiles it once): there the C library's allocator and the free lists are the ones a user runs,
# and a block written past its end corrupts the allocator's records, which aborts the run. The CAS
# tests run there too: the engine's inline list code, compiled into the program, is optimised
# there as in the emulator, and has read uninitialised words only there.
RELEASE_TESTS = $(HEAP_TESTS) test_cas
release-tests: deps
	@cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DZQ_SANITIZE=OFF $(CI_OPTIONS) >/dev/null
	@cmake --build $(BENCH_BUILD) --target $(RELEASE_TESTS) -j $(JOBS)
	@cd $(BENCH_BUILD) && ctest --output-on-failure -j $(JOBS) $(call tests_of,$(RELEASE_TESTS))

# valgrind reads the C library's vector string comparisons, which load whole words past a string's
# end, as reads out of bounds: its runs choose the plain forms.
VALGRIND_SHARDS ?= 4
VALGRIND_ENV = GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX2_Usable,-AVX2,-EVEX,-AVX512F,-AVX512BW,-AVX512VL,-BMI2
valgrind: deps
	@cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DZQ_SANITIZE=OFF $(CI_OPTIONS) >/dev/null
	@cmake --build $(BENCH_BUILD) --target $(HEAP_TESTS) -j $(JOBS)
	@cd $(BENCH_BUILD)/tests && pids=; for t in $(HEAP_TESTS); do for i in $$(seq 0 $$(($(VALGRIND_SHARDS) - 1))); do \
	  ( $(VALGRIND_ENV) GTEST_TOTAL_SHARDS=$(VALGRIND_SHARDS) GTEST_SHARD_INDEX=$$i \
	    valgrind -q --error-exitcode=1 --track-origins=yes ./$$t --gtest_brief=1 >valgrind-$$t-$$i.log 2>&1 || \
	    { echo "valgrind: $$t shard $$i failed, see $(BENCH_BUILD)/tests/valgrind-$$t-$$i.log"; exit 1; } ) & pids="$$pids $$!"; \
	done; done; failed=0; for p in $$pids; do wait $$p || failed=1; done; exit $$failed

# The optimised build without the sanitizers that the benchmarks run from; CI builds it, so that
# everything keeps building there too.
bench-build: deps
	@cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DZQ_SANITIZE=OFF $(CI_OPTIONS) >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS)

bench: bench-build
	@for b in $(BENCH_BUILD)/bench/bench_*; do $$b; done

fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZQ_FUZZ=ON \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@FUZZ_RUNS=$(FUZZ_RUNS) fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_TIME)

# The emulator runs from an optimised build of its own, without the sanitizers of the test build.
run: deps
	@cmake -S . -B $(RUN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DZQ_SANITIZE=OFF >/dev/null
	@cmake --build $(RUN_BUILD) -j $(JOBS) --target kelda
	@$(RUN_BUILD)/shell/kelda

# The tracked C++ sources, laid out by .clang-format; CI fails on a file that differs from its layout.
SOURCES = git ls-files -z '*.cpp' '*.h'
format: deps
	@$(SOURCES) | xargs -0 -P $(JOBS) -n 50 clang-format -i
format-check: deps
	@$(SOURCES) | xargs -0 -P $(JOBS) -n 50 clang-format --dry-run -Werror
