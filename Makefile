# Two commands: `make run` plays the game, `make test` runs every test.
JOBS ?= $(shell nproc)

.PHONY: run test build deps-run deps-test

deps-run:
	@scripts/deps.sh run

deps-test:
	@scripts/deps.sh test

build: deps-run
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZQ_TESTS=OFF -DZQ_BENCH=OFF >/dev/null
	@cmake --build build -j$(JOBS) --target quelvaranthe assets

run: build
	./build/quelvaranthe

test: deps-test
	scripts/test.sh
