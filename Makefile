# The two commands of the README: `make run` and `make test`. Each installs only the Debian packages
# that it needs (scripts/install-deps SET): DEPS is the set, chosen by the command.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# `make fuzz`: the fuzz targets, built with clang in their own folder, each run for FUZZ_SECONDS.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_CXX ?= clang++-14
DEPS ?= run
# `make test` and `make fuzz` ask for their larger sets, also for the build they start; the style
# check needs the formatter alone.
test: DEPS = test
fuzz: DEPS = fuzz
format format-check: DEPS = format

.PHONY: run test program build configure deps clean fuzz format format-check

run: program
	./$(BUILD)/zentrivo

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# `make run` builds the program alone; the tests and the benchmarks are built by `make test`.
program: configure
	cmake --build $(BUILD) -j $(JOBS) --target zentrivo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=$(FUZZ_CXX) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DZENTRIVO_FUZZ=ON -DZENTRIVO_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	cd $(FUZZ_BUILD) && ctest --output-on-failure -R '^fuzz_'
	tests/fuzz/run $(FUZZ_BUILD) $(FUZZ_SECONDS)

deps:
	@scripts/install-deps $(DEPS)

clean:
	rm -rf $(BUILD)

# The sources in the style of .clang-format: `make format` rewrites them, `make format-check` (CI)
# fails on any file that differs from it.
FORMAT ?= clang-format-14
SOURCES = find src tests bench \( -name '*.cpp' -o -name '*.h' \) -print0
format: deps
	$(SOURCES) | xargs -0 $(FORMAT) -i

format-check: deps
	$(SOURCES) | xargs -0 $(FORMAT) --dry-run -Werror
