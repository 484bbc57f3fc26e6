# Thin wrapper over CMake presets. `make play` builds and runs the game,
# `make test` builds and runs every test.
JOBS ?= $(shell nproc)
space := $(subst ,, )
CTEST_FLAGS = --output-on-failure -j $(JOBS) --timeout 600

.PHONY: format format-check setup build play test test-default build-sanitize test-sanitize test-tsan test-clang test-clang-content test-arm64 bench fuzz fuzz-smoke clean web web-serve

setup:
	@scripts/setup.sh

# The house format (.clang-format): `make format` rewrites the tracked C++ files in place,
# `make format-check` names those that differ and fails (CI runs it).
format: setup
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check: setup
	@scripts/check-format.sh

build: setup
	@cmake --preset default >/dev/null
	@cmake --build build -j $(JOBS)

play: build
	@scripts/play.sh

test: build
	@$(MAKE) --no-print-directory test-default
ifeq ($(CI),true)
	@$(MAKE) --no-print-directory test-sanitize test-tsan
endif

# The default build's suite alone (make test builds first).
test-default:
	@cd build && ctest $(CTEST_FLAGS)

# The roads that play the game through its screens run in the plain build; under
# the sanitizers only the soak of all 200 levels (drawn once a second) runs, for LeakSanitizer.
# So do the tests that measure a host process over thousands of drawn frames or a hundred
# starts (memory flat, the catalogue kills): under the sanitizers they measure the sanitizer.
# The browser tests drive the WebAssembly build, which the sanitizers do not touch.
build-sanitize: setup
	@cmake --preset sanitize >/dev/null
	@cmake --build build-asan -j $(JOBS)

# The sanitizers do not follow __tls_get_addr: clang 14's runtime guesses where a dynamically
# loaded library's thread-local block starts from glibc 2.19's layout, and when the block lands
# 16 bytes past a page it reads a made-up range, on which the leak checker's thread crashes at
# exit ("Tracer caught signal 11"; seen in GL tests, where it depends on the heap's layout).
# Left unfollowed, those blocks are scanned as the heap chunks they are, reached from the thread's
# own block; the leak checker has one root fewer, so it can report more, never hide a leak.
test-sanitize: build-sanitize
	@cd build-asan && ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp UBSAN_OPTIONS=print_stacktrace=1 ctest $(CTEST_FLAGS) \
	  -E '^(RoadTest|MenuRoadTest|KillTest|Damage/|PromoKillTest|HostProcessTest.MemoryStaysFlat|web_browser)'

# The suites whose code runs on more than one thread, under ThreadSanitizer.
TSAN_SUITES = engine_core engine_http game_app game_data game_ads game_leaderboard servers_leaderboard
test-tsan: setup
	@cmake --preset tsan >/dev/null
	@cmake --build build-tsan -j $(JOBS) --target $(addprefix test_,$(TSAN_SUITES))
	@cd build-tsan && TSAN_OPTIONS="halt_on_error=1 suppressions=$(CURDIR)/tests/tsan.supp" ctest $(CTEST_FLAGS) -L '$(subst $(space),|,$(TSAN_SUITES))'

# Builds everything with clang and -Werror, so that both compilers stay warning-free.
# CLANG_TARGETS="a b": only those. CI leaves this out: the sanitizer build is clang's with
# -Werror and compiles every target, the content generators and their test programs included.
CLANG_TARGETS ?=
CONTENT_TOOLS = content_screens_gen levelgen levelcheck diff2level test_content_screens test_content_levels content_contact_sheet
test-clang: setup
	@cmake --preset clang >/dev/null
	@cmake --build build-clang -j $(JOBS) $(if $(CLANG_TARGETS),--target $(CLANG_TARGETS))

test-clang-content:
	@$(MAKE) --no-print-directory test-clang CLANG_TARGETS="$(CONTENT_TOOLS)"

# The engine, the game and their headless suites cross-built for 64-bit ARM Linux and run
# under qemu (cmake/aarch64-linux-gnu.cmake). Assets are data, the same on every machine: the
# suites read the x86-64 build's generated asset root (build/assets).
# ARM64_SUITES="engine_core game_data" builds and runs only those suites (CI's share of the time).
ARM64_SUITES ?=
test-arm64: setup
	@scripts/setup.sh --arm64
	@cmake --preset default >/dev/null
	@cmake --build build -j $(JOBS) --target assets
	@cmake --preset arm64 >/dev/null
ifeq ($(ARM64_SUITES),)
	@cmake --build build-arm64 -j $(JOBS)
	@cd build-arm64 && ctest $(CTEST_FLAGS)
else
	@cmake --build build-arm64 -j $(JOBS) --target $(addprefix test_,$(ARM64_SUITES))
	@cd build-arm64 && ctest $(CTEST_FLAGS) -L '$(subst $(space),|,$(ARM64_SUITES))'
endif

bench: setup
	@cmake --preset bench >/dev/null
	@cmake --build build-bench -j $(JOBS)
	@# bench_peer replays screens' frames that the host records once (to the second level).
	@[ -f build-bench/draw-lists/LayerWin/list.txt ] || { d=$$(mktemp -d); \
	  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build-bench/hosts/desktop/diffcase --no-servers --offscreen \
	  --simulate --autoplay --until-map 2 --frames 400000 --data-dir "$$d" \
	  --draw-lists build-bench/draw-lists >/dev/null 2>&1; s=$$?; rm -rf "$$d"; [ $$s -eq 0 ]; }
	@for b in build-bench/bench/bench_*; do [ -x "$$b" ] && DIFFCASE_DRAW_LISTS=build-bench/draw-lists SDL_VIDEODRIVER=offscreen "$$b"; done

# Each fuzzer runs for FUZZ_SECONDS on its seed corpus fuzz/corpus/<name>/
# (FUZZ_RUNS=N: for N executions each instead; FUZZERS="save script": only those).
FUZZ_SECONDS ?= 60
FUZZ_RUNS ?=
FUZZERS ?=
FUZZ_LIMIT = $(if $(FUZZ_RUNS),-runs=$(FUZZ_RUNS),-max_total_time=$(FUZZ_SECONDS))
fuzz:
	@scripts/setup.sh --fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzzers
	@for f in build-fuzz/fuzz/fuzz_*; do \
	  [ -x "$$f" ] || continue; n=$$(basename $$f); n=$${n#fuzz_}; \
	  [ -z "$(FUZZERS)" ] || case " $(FUZZERS) " in *" $$n "*) ;; *) continue ;; esac; \
	  mkdir -p build-fuzz/corpus/$$n; \
	  echo "fuzz: $$n ($(FUZZ_LIMIT))"; \
	  "$$f" $(FUZZ_LIMIT) -print_final_stats=1 build-fuzz/corpus/$$n fuzz/corpus/$$n || exit 1; \
	done

# The short run for CI: the sanitizer build's fuzz targets (the libraries as that build
# made them, no coverage inside them; AddressSanitizer and UndefinedBehaviorSanitizer)
# replay their seed corpus and mutate it for FUZZ_SMOKE_SECONDS each. New inputs go to a
# temporary folder, never into fuzz/corpus/. A crash prints the fuzzer's report.
FUZZ_SMOKE_SECONDS ?= 3
fuzz-smoke: build-sanitize
	@out=$$(mktemp -d); trap 'rm -rf "$$out"' EXIT; ran=0; \
	for f in build-asan/fuzz/fuzz_*; do \
	  [ -x "$$f" ] || continue; n=$$(basename $$f); n=$${n#fuzz_}; ran=$$((ran + 1)); \
	  mkdir -p "$$out/$$n"; \
	  if ! "$$f" -max_total_time=$(FUZZ_SMOKE_SECONDS) -print_final_stats=1 "$$out/$$n" fuzz/corpus/$$n >"$$out/$$n.log" 2>&1; then \
	    tail -n 60 "$$out/$$n.log"; echo "fuzz-smoke: $$n failed"; exit 1; \
	  fi; \
	  echo "fuzz-smoke: $$n: $$(grep -h '^stat::number_of_executed_units' "$$out/$$n.log" | awk '{print $$2}') runs, $$(grep -h 'DONE' "$$out/$$n.log" | grep -o 'cov: [0-9]* ft: [0-9]*')"; \
	done; \
	[ "$$ran" -gt 0 ] || { echo "fuzz-smoke: no fuzz target in build-asan/fuzz (configured before DIFFCASE_FUZZ? remove build-asan)"; exit 1; }

clean:
	rm -rf build build-asan build-clang build-bench build-fuzz build-arm64 build-web

# The browser build (WebAssembly, WebGL) in build-web/, from the assets of the
# normal build. See docs/web.md.
WEB_PORT ?= 8080
web: build
	@scripts/setup.sh --web
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S hosts/web -B build-web -G Ninja \
	  -DDIFFCASE_ASSETS_DIR=$(CURDIR)/build/assets >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build build-web -j $(JOBS)
	@cd hosts/web/tests && { [ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund --silent; }

# Code gzip-compressed, packages with byte ranges (see hosts/web/serve.mjs).
web-serve: web
	@node hosts/web/serve.mjs build-web $(WEB_PORT)
