# Thin wrapper over CMake presets. `make play` builds and runs the game,
# `make test` builds and runs every test.
JOBS ?= $(shell nproc)
space := $(subst ,, )
CTEST_FLAGS = --output-on-failure -j $(JOBS) --timeout 600

.PHONY: setup build play test test-default test-sanitize test-tsan test-clang bench fuzz clean

setup:
	@scripts/setup.sh

build: setup
	@cmake --preset default >/dev/null
	@cmake --build build -j $(JOBS)

play: build
	@scripts/play.sh

test: build
	@$(MAKE) --no-print-directory test-default
ifeq ($(CI),true)
	@$(MAKE) --no-print-directory test-sanitize test-tsan test-clang
endif

# The default build's suite alone (make test builds first).
test-default:
	@cd build && ctest $(CTEST_FLAGS)

test-sanitize: setup
	@cmake --preset sanitize >/dev/null
	@cmake --build build-asan -j $(JOBS)
	@cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest $(CTEST_FLAGS)

# The suites whose code runs on more than one thread, under ThreadSanitizer.
TSAN_SUITES = engine_core engine_http game_app game_data game_ads
test-tsan: setup
	@cmake --preset tsan >/dev/null
	@cmake --build build-tsan -j $(JOBS) --target $(addprefix test_,$(TSAN_SUITES))
	@cd build-tsan && TSAN_OPTIONS=halt_on_error=1 ctest $(CTEST_FLAGS) -L '$(subst $(space),|,$(TSAN_SUITES))'

# Builds everything with clang and -Werror, so that both compilers stay warning-free.
test-clang: setup
	@cmake --preset clang >/dev/null
	@cmake --build build-clang -j $(JOBS)

bench: setup
	@cmake --preset bench >/dev/null
	@cmake --build build-bench -j $(JOBS)
	@for b in build-bench/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# Each fuzzer runs for FUZZ_SECONDS on its seed corpus fuzz/corpus/<name>/.
FUZZ_SECONDS ?= 60
fuzz:
	@scripts/setup.sh --fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzzers
	@for f in build-fuzz/fuzz/fuzz_*; do \
	  [ -x "$$f" ] || continue; n=$$(basename $$f); n=$${n#fuzz_}; \
	  mkdir -p build-fuzz/corpus/$$n; \
	  echo "fuzz: $$n for $(FUZZ_SECONDS) s"; \
	  "$$f" -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 build-fuzz/corpus/$$n fuzz/corpus/$$n || exit 1; \
	done

clean:
	rm -rf build build-asan build-clang build-bench build-fuzz
