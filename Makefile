# make        configure and build
# make run    build and start the designer in this terminal, in this folder
# make test   build normally and with the sanitizers, and run every test
# make fuzz   run the fuzz targets for longer
# make bench  print the performance figures
# make pictures  draw the README's pictures again, into docs/pictures

JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 20
FUZZ_LONG_SECONDS ?= 600

.PHONY: all deps run test fuzz bench pictures clean

all: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build build -j $(JOBS)

deps:
	@tools/install-deps.sh

run: all
	./build/screen-designer

test:
	@tools/install-deps.sh --fuzz
	cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON >/dev/null
	cmake --build build-sanitize -j $(JOBS)
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build build -j $(JOBS)
	CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFUZZ=ON \
	  -DFUZZ_SECONDS=$(FUZZ_SECONDS) >/dev/null
	cmake --build build-fuzz -j $(JOBS)
	cd build-fuzz && ctest --output-on-failure -j $(JOBS)
	cd build-sanitize && ctest --output-on-failure -j $(JOBS)
	cd build && ctest --output-on-failure -j $(JOBS)

fuzz:
	@tools/install-deps.sh --fuzz
	CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFUZZ=ON \
	  -DFUZZ_SECONDS=$(FUZZ_LONG_SECONDS) >/dev/null
	cmake --build build-fuzz -j $(JOBS)
	cd build-fuzz && ctest --output-on-failure -j $(JOBS)

bench: all
	@for b in build/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

pictures: all
	mkdir -p docs/pictures
	./build/readme-pictures docs/pictures

clean:
	rm -rf build build-sanitize build-fuzz

# make demo   convert the example design and build it with the Pascal units (pascal/)
.PHONY: demo
demo: all
	@pascal/demo.sh
