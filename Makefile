# Thin front over CMake/CTest. `make demo` and `make test` do all the set-up.
SANITIZE ?= 0
JOBS ?= $(shell nproc)

ifeq ($(SANITIZE),1)
BUILD := build-asan
CMAKE_FLAGS := -DTVA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
else ifeq ($(SANITIZE),thread)
BUILD := build-tsan
CMAKE_FLAGS := -DTVA_SANITIZE=thread -DCMAKE_BUILD_TYPE=RelWithDebInfo
else
BUILD := build
CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=RelWithDebInfo
endif

.PHONY: all deps configure build test demo package deb fuzz fuzz-run bench clean

all: build

deps:
	@sh scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

package: build
	@cmake --build $(BUILD) --target package_dir -j $(JOBS)

# Debian packages telvarn-tvcli, telvarn-fwpkg, telvarn-tvasim in build-deb/debs/.
deb: deps
	@JOBS=$(JOBS) sh scripts/make-deb.sh

ifeq ($(SANITIZE),thread)
# ThreadSanitizer: tvcli and the tests of its threaded code, on the
# uninstrumented emulated host. A report fails the run.
test: configure
	@cmake --build $(BUILD) --target threads_tests -j $(JOBS)
	@TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 $(TSAN_OPTIONS)" \
	    ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -L threads
else
test: package
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
endif

demo: package
	@sh scripts/demo.sh $(BUILD)

# libFuzzer binaries, built with clang into build-fuzz/fuzz, together with
# every library they link, all instrumented.
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -DTVA_FUZZ=ON -DTVA_TESTS=OFF \
	    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build build-fuzz --target fuzz_targets -j $(JOBS)

# Every fuzz target for FUZZ_TIME seconds (default 5 minutes) from its seed
# corpus: executions, coverage and findings per target.
FUZZ_TIME ?= 300
fuzz-run: fuzz
	@FUZZ_TIME=$(FUZZ_TIME) sh scripts/fuzz-run.sh build-fuzz

bench: package
	@sh scripts/bench.sh $(BUILD)

clean:
	rm -rf build build-asan build-tsan build-fuzz build-deb
