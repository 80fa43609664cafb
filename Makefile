# Trickworth: `make test` builds and runs every test, `make build` builds only;
# `make run` starts the program once the table window is there.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all setup configure build test run bench clean

all: build

setup:
	@bash tools/setup

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

run: build
	@if [ -x $(BUILD)/app/trickworth ]; then $(BUILD)/app/trickworth; \
	else echo "The table window is not built yet: there is no program to start."; fi

bench: build
	@$(BUILD)/bench/trickworth-bench

clean:
	rm -rf $(BUILD)
