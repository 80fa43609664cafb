# Trickworth: `make test` builds and runs every test, `make build` builds only;
# `make run` builds and starts the program (the program folder is filled on
# its first start).
#
# Other builds, each in a folder of its own beside build/:
#   make test CLANG=1              clang++ in place of g++          (build-clang/)
#   make test SANITIZE=1           address and undefined-behaviour
#                                  sanitizers, any fault fatal       (build-sanitize/)
#   make test CLANG=1 SANITIZE=1   both                             (build-clang-sanitize/)
#   make fuzz                      the libFuzzer targets, built with clang and
#                                  run FUZZ_SECONDS (60) each         (build-fuzz/)
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

BUILD_SUFFIX :=
EXTRA_FLAGS :=
SETUP_EXTRA :=
TEST_ENV := QT_QPA_PLATFORM=offscreen
ifeq ($(CLANG),1)
BUILD_SUFFIX := $(BUILD_SUFFIX)-clang
EXTRA_FLAGS += -DCMAKE_CXX_COMPILER=clang++
SETUP_EXTRA += clang
endif
ifeq ($(SANITIZE),1)
BUILD_SUFFIX := $(BUILD_SUFFIX)-sanitize
SANITIZERS := -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
EXTRA_FLAGS += "-DCMAKE_CXX_FLAGS=$(SANITIZERS)" "-DCMAKE_EXE_LINKER_FLAGS=$(SANITIZERS)" \
               "-DCMAKE_SHARED_LINKER_FLAGS=$(SANITIZERS)"
TEST_ENV += ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1
TEST_ENV += LSAN_OPTIONS=use_tls=0:suppressions=$(CURDIR)/tools/lsan-suppressions.txt
endif
ifneq ($(BUILD_SUFFIX),)
EXTRA_FLAGS += $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
endif
BUILD ?= build$(BUILD_SUFFIX)

.PHONY: all setup configure build test run bench signature fuzz format format-check clean

all: build

setup:
	@bash tools/setup $(SETUP_EXTRA)

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) $(EXTRA_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && $(TEST_ENV) ctest --output-on-failure --timeout 300 -j $(JOBS)

run: build
	@$(BUILD)/app/trickworth

# The behaviour signature: `make bench` prints it, `make signature` records it
# in bench/signature.txt (after a change meant to alter the bidding or play).
bench: build
	@$(BUILD)/bench/trickworth-bench signature

signature: build
	@$(BUILD)/bench/trickworth-bench signature --record bench/signature.txt

# The libFuzzer targets of the readers of outside input, built with clang and
# the sanitizers in a folder of their own, each run FUZZ_SECONDS.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz:
	@bash tools/setup clang libclang-rt-14-dev
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRICKWORTH_FUZZ=ON -DTRICKWORTH_WERROR=OFF > /dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@fuzz/run $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The layout of every C++ file by .clang-format: `make format` applies it,
# `make format-check` (run by CI) fails on a file that differs.
format:
	@bash tools/setup clang-format
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check:
	@bash tools/setup clang-format
	@git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

clean:
	rm -rf $(BUILD)
