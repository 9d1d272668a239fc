# The two commands of the README: `make run` and `make test`.
# Both install what is missing, configure and build. Configuring shows CMake's warnings and
# errors (its standard error), not its progress (its standard output).
#   build/       the program users run: optimised, without sanitizers (make, make run)
#   build-test/  everything with AddressSanitizer and UndefinedBehaviorSanitizer, where
#                make test runs every test; its end-to-end tests of the windows and the
#                guard also run the program of build/.

BUILD      ?= build
TEST_BUILD ?= build-test
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=
PACKAGE_BUILD ?= build-package

.PHONY: all deps configure build run test-configure test-build test bench fuzz package clean

all: build

deps:
	@./scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DTORVANEL_SANITIZE=OFF -DTORVANEL_TESTS=OFF \
		$(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@./scripts/run.sh $(BUILD)

test-configure: deps
	@cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVANEL_SANITIZE=ON \
		-DTORVANEL_USER_PROGRAM=$(abspath $(BUILD))/bin/torvanel $(CMAKE_ARGS) >/dev/null

test-build: build test-configure
	@cmake --build $(TEST_BUILD) -j $(JOBS)

test: test-build
	@cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

# Many more random sessions of the windows than `make test` runs, in the sanitized build:
# FUZZ_COUNT sessions from FUZZ_SEED (by default a new seed each time; a failure prints
# its seed and script).
FUZZ_COUNT ?= 5000
FUZZ_SEED  ?= $(shell date +%s)

fuzz: test-build
	@QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 LANG=C.UTF-8 \
		$(TEST_BUILD)/bin/session_random_test --count $(FUZZ_COUNT) --seed $(FUZZ_SEED)

# Benchmarks: a separate optimised build without sanitizers in build-bench, then the
# table of figures (bench/run.py). Never part of make test.
BENCH_BUILD ?= build-bench

bench:
	@./scripts/install-deps.sh --bench
	@cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DTORVANEL_SANITIZE=OFF \
		-DTORVANEL_BENCH=ON -DTORVANEL_TESTS=OFF $(CMAKE_ARGS) >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS) --target torvanel_benchmarks
	@python3 bench/run.py $(BENCH_BUILD)

# The Debian package, from a Release build of its own: a sanitized build is never
# packaged. Only the program is built (the package holds nothing else), so cpack is
# told not to build everything first.
package: deps
	@cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DTORVANEL_SANITIZE=OFF \
		-DTORVANEL_GUI=ON -DTORVANEL_TESTS=OFF -DTORVANEL_BENCH=OFF \
		-DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
	@cmake --build $(PACKAGE_BUILD) -j $(JOBS) --target torvanel
	@cd $(PACKAGE_BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) build-*
