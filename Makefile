# make            build the program (it alone: no tests, no benchmarks)
# make run        build it and start the designer in this terminal, in this folder
# make check      a debug build of the unit tests alone, and run them (the fast loop)
# make test       build normally, with the sanitizers and for fuzzing, and run every test
# make install    install the program and its manual page under PREFIX (and DESTDIR)
# make uninstall  remove what make install put there
# make deb        build a Debian package of the program
# make fuzz       run the fuzz targets for longer
# make bench      print the performance figures
# make pictures   draw the README's pictures again, into docs/pictures
# make demo       convert the example design and build it with the Pascal units (pascal/)
# make clean      remove the build folders

MAKEFLAGS += --no-print-directory
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 20
FUZZ_LONG_SECONDS ?= 600
PREFIX ?= /usr/local
DESTDIR ?=
# The program alone builds here; `make test` uses build, build-sanitize and
# build-fuzz.
PROGRAM_BUILD = build-program
# What the unit tests need built: `make check` builds these alone.
UNIT_TEST_TARGETS = platform_tests kit_tests design_tests designer_tests commands_tests readme-pictures

.PHONY: all program run check test install uninstall deb fuzz bench pictures demo tests-build clean

all: program

program:
	@tools/install-deps.sh
	cmake -S . -B $(PROGRAM_BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
	cmake --build $(PROGRAM_BUILD) -j $(JOBS)

run: program
	./$(PROGRAM_BUILD)/screen-designer

# Its own folder, so that it never mixes with the builds of make test.
check:
	cmake -S . -B build-check -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON >/dev/null
	cmake --build build-check -j $(JOBS) --target $(UNIT_TEST_TARGETS)
	cd build-check && ctest -L unit -j $(JOBS) --output-on-failure

test:
	@tools/run-tests.sh $(JOBS) $(FUZZ_SECONDS)

install: program
	DESTDIR="$(DESTDIR)" cmake --install $(PROGRAM_BUILD) --prefix "$(PREFIX)"

# The same two files that the install rules of CMakeLists.txt name.
uninstall:
	rm -f "$(DESTDIR)$(PREFIX)/bin/screen-designer" \
	  "$(DESTDIR)$(PREFIX)/share/man/man1/screen-designer.1.gz"

deb: program
	@tools/install-deps.sh --deb
	cd $(PROGRAM_BUILD) && cpack --config CPackConfig.cmake
	@ls $(PROGRAM_BUILD)/*.deb

fuzz:
	@tools/install-deps.sh --tests
	CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFUZZ=ON \
	  -DFUZZ_SECONDS=$(FUZZ_LONG_SECONDS) >/dev/null
	cmake --build build-fuzz -j $(JOBS)
	cd build-fuzz && ctest --output-on-failure -j $(JOBS)

# The benchmarks and the pictures' tool live in the build with the tests.
tests-build:
	@tools/install-deps.sh --tests
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
	cmake --build build -j $(JOBS)

bench: tests-build
	@for b in build/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

pictures: tests-build
	mkdir -p docs/pictures
	./build/readme-pictures docs/pictures

demo: program
	@SCREEN_DESIGNER=$(PROGRAM_BUILD)/screen-designer pascal/demo.sh $(PROGRAM_BUILD)/demo

clean:
	rm -rf build build-check build-sanitize build-fuzz $(PROGRAM_BUILD)
