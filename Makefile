# SPDX-License-Identifier: MIT
# make            build the program (it alone: no tests, no benchmarks)
# make deps       install what the program needs (make deps TESTS=1: and what the tests need;
#                 WEB=1: and emscripten, for the web page; BENCH=1: and the peers make
#                 bench sets the program beside)
# make run        build it and start the designer in this terminal, in this folder
# make check      a debug build of the unit tests alone, and run them (the fast loop)
# make test       build normally, with the sanitizers and for fuzzing, and run every test
# make install    install the program and its manual page under PREFIX (and DESTDIR)
# make uninstall  remove what make install put there (as install_manifest.txt lists it)
# make deb        build a Debian package of the program
# make web       build the web page, build-web/index.html (emscripten)
# make serve     build it and serve it on this machine (the address is printed)
# make fuzz       run the fuzz targets for longer
# make bench      print the performance figures
# make pictures   draw the README's pictures again, into docs/pictures (the window's under Xvfb)
# make demo       convert the example design and build it with the Pascal units (pascal/);
#                 TARGET=c or TARGET=python: build it in that language and start it
# make format     lay out every C++ source as .clang-format says
# make clean      remove the build folders

MAKEFLAGS += --no-print-directory
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 20
FUZZ_LONG_SECONDS ?= 600
PREFIX ?= /usr/local
DESTDIR ?=
# The program alone builds here; `make test` uses build, build-sanitize and
# build-fuzz. CMakePresets.json names the same folders.
PROGRAM_BUILD = build-program
WEB_BUILD = build-web
SERVE_PORT ?= 8034
# Debian's emscripten runs its tools by this node with the modules Debian
# keeps there.
EMSCRIPTEN_ENV = NODE_PATH=/usr/share/nodejs
# What the unit tests need built: `make check` builds these alone.
UNIT_TEST_TARGETS = platform_tests kit_tests design_tests designer_tests try_tests edit_tests commands_tests readme-pictures

.PHONY: all deps program run check test install uninstall deb fuzz bench pictures demo format \
  tests-build clean web serve

all: program

# TESTS=1: what the tests need as well; WEB=1: emscripten; BENCH=1: the bench's peers.
deps:
	@tools/install-deps.sh $(if $(TESTS),--tests) $(if $(WEB),--web) $(if $(BENCH),--bench)

program: deps
	cmake --preset program -B $(PROGRAM_BUILD) >/dev/null
	cmake --build $(PROGRAM_BUILD) -j $(JOBS)

run: program
	./$(PROGRAM_BUILD)/screen-designer

# Its own folder, so that it never mixes with the builds of make test.
# Twice as many tests at once as jobs: many of them wait (on children, on
# signals, on time bounds) rather than compute.
check:
	@tools/install-deps.sh --check
	@# A folder made by an older make check (with make's own generator) is made again.
	@if [ -f build-check/CMakeCache.txt ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$$' build-check/CMakeCache.txt; then \
	  rm -rf build-check; fi
	cmake --preset check >/dev/null
	cmake --build build-check -j $(JOBS) --target $(UNIT_TEST_TARGETS) \
	  $(if $(wildcard /usr/include/SDL2/SDL.h),window_tests)
	cd build-check && ctest -L unit -j $$(( $(JOBS) * 2 )) --output-on-failure

# What the tests need is installed first, apt-get's output in sight.
test: TESTS = 1
test: deps
	@tools/run-tests.sh $(JOBS) $(FUZZ_SECONDS)

install: program
	DESTDIR="$(DESTDIR)" cmake --install $(PROGRAM_BUILD) --prefix "$(PREFIX)"

# What the last install from the program build put there, whatever its PREFIX
# (DESTDIR is not in the list: give the same again).
uninstall:
	DESTDIR="$(DESTDIR)" cmake -DMANIFEST=$(PROGRAM_BUILD)/install_manifest.txt -P cmake/uninstall.cmake

deb: program
	@tools/install-deps.sh --deb
	cd $(PROGRAM_BUILD) && cpack --config CPackConfig.cmake
	@ls $(PROGRAM_BUILD)/*.deb

web:
	@tools/install-deps.sh --web
	$(EMSCRIPTEN_ENV) emcmake cmake --preset web >/dev/null
	$(EMSCRIPTEN_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)
	@echo "The page: $(WEB_BUILD)/index.html (open it in a browser, or: make serve)"

serve: web
	@echo "Serving the page at http://127.0.0.1:$(SERVE_PORT)/index.html (Ctrl-C ends)"
	@cd $(WEB_BUILD) && python3 -m http.server --bind 127.0.0.1 $(SERVE_PORT) >/dev/null

fuzz:
	@tools/install-deps.sh --tests
	cmake --preset fuzz -DFUZZ_SECONDS=$(FUZZ_LONG_SECONDS) >/dev/null
	cmake --build build-fuzz -j $(JOBS)
	cd build-fuzz && ctest --output-on-failure -j $(JOBS)

# The benchmarks and the pictures' tool live in the build with the tests.
tests-build:
	@tools/install-deps.sh --tests
	cmake --preset test >/dev/null
	cmake --build build -j $(JOBS)

# The peers the figures are set beside (vim, nano, ansilove) first; the web
# page's figures last.
bench: tests-build web
	@tools/install-deps.sh --bench
	@for b in build/bench/bench_*; do [ -x "$$b" ] && "$$b"; done
	@node bench/page_bench.js build/screen-designer

pictures: tests-build web
	mkdir -p docs/pictures
	./build/readme-pictures docs/pictures
	tools/window-picture.sh build/screen-designer docs/pictures/window.png
	PAGE_SCREENSHOT=$(CURDIR)/docs/pictures/web-page.png node --test tests/web/picture_page_test.js

TARGET ?= pascal
demo: program
	@tools/install-deps.sh --demo
	@case "$(TARGET)" in \
	  pascal) SCREEN_DESIGNER=$(PROGRAM_BUILD)/screen-designer pascal/demo.sh $(PROGRAM_BUILD)/demo ;; \
	  c|python) SCREEN_DESIGNER=$(PROGRAM_BUILD)/screen-designer $(TARGET)/demo.sh $(PROGRAM_BUILD)/demo-$(TARGET) ;; \
	  *) echo "make demo: TARGET is pascal, c or python, not '$(TARGET)'" >&2; exit 2 ;; \
	esac

format:
	@tools/format.sh

clean:
	rm -rf build build-check build-sanitize build-fuzz $(PROGRAM_BUILD) $(WEB_BUILD)
