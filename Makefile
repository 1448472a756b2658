# Thin wrapper over CMake presets. `make run` and `make test` set a fresh machine up.
PRESET ?= default
BUILD  := build
JOBS   ?= $(shell nproc)

.PHONY: deps configure build run test sanitize bench fuzz clean

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	$(BUILD)/bin/Scrivora $(ARGS)

test: build
	@ctest --preset $(PRESET) -j $(JOBS)

# The whole test suite built and run under AddressSanitizer and UndefinedBehaviorSanitizer.
# Warnings stay errors there too, except the array-bounds, overflow and uninitialised
# ones that GCC's sanitizer code gives falsely; the default build keeps those errors.
sanitize: deps
	@cmake --preset sanitize >/dev/null && cmake --build --preset sanitize -j $(JOBS)
	@ctest --preset sanitize -j $(JOBS)

bench: build
	@scripts/run-benchmarks $(BUILD)

FUZZ_SECONDS ?= 60

fuzz: deps
	@cmake --preset fuzz >/dev/null && cmake --build --preset fuzz -j $(JOBS) --target fuzz_rtf
	@scripts/run-fuzzers build-fuzz $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) build-debug build-sanitize build-fuzz
