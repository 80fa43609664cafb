# Trickworth: `make test` builds and runs every test, `make build` builds only;
# `make run` builds and starts the program (the program folder is filled on
# its first start).
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all setup configure build test run bench signature fuzz clean

all: build

setup:
	@bash tools/setup

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 300 -j $(JOBS)

run: build
	@$(BUILD)/app/trickworth

# The behaviour signature: `make bench` prints it, `make signature` records it
# in bench/signature.txt (after a change meant to alter the bidding or play).
bench: build
	@$(BUILD)/bench/trickworth-bench signature

signature: build
	@$(BUILD)/bench/trickworth-bench signature --record bench/signature.txt

# The libFuzzer targets, built with clang in a folder of their own and run
# FUZZ_SECONDS each.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz:
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRICKWORTH_FUZZ=ON -DTRICKWORTH_WERROR=OFF > /dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@fuzz/run $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD)
