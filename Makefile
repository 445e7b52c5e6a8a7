# The commands of the README: `make run`, `make test`, `make install`, `make package` and `make piuparts`. Each
# installs what is missing first.
BUILD_DIR ?= build
# nproc can report far more processors than the machine may use; four jobs keep a small machine responsive.
JOBS ?= $(shell n=$$(nproc 2>/dev/null || echo 2); [ $$n -gt 4 ] && n=4; echo $$n)
CMAKE_FLAGS ?=
SANITIZE_DIR ?= build-asan
SOAK_SEEDS ?= 200
SOAK_FRAMES ?= 20000
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
BENCH_DIR ?= build-bench
WEB_DIR ?= build-web
# Debian's Emscripten finds the parser of its JavaScript optimizer (node-acorn) only through NODE_PATH.
WEB_ENV = NODE_PATH=/usr/share/nodejs
# `make install` puts the game under PREFIX (inside DESTDIR, when given, as packagers use it).
PREFIX ?= /usr/local
# `make package` builds in a folder of its own, with Debian's build flags (DELVIX_DEB_BUILDFLAGS).
# The package's Maintainer is DELVIX_MAINTAINER: make package CMAKE_FLAGS='-DDELVIX_MAINTAINER=Name <address>'.
PACKAGE_DIR ?= build-package

# `make board`: where the board listens and the SQLite file it keeps (outside the build, so `make
# clean` keeps the runs).
BOARD_LISTEN ?= 127.0.0.1:8080
BOARD_DB ?= $(HOME)/.local/share/delvix-board/board.sqlite

.PHONY: run test test-sanitize soak bench build install package piuparts assets golden deps deps-test deps-web \
	deps-package clean fuzz check format web serve web-test-deps board deps-board

run: deps build
	cd $(BUILD_DIR) && ./delvix

# The page's tests (Chromium, and the web build under node) run with the rest.
test: deps-test web-test-deps
	$(MAKE) --no-print-directory web
	cmake -S . -B $(BUILD_DIR) -DDELVIX_TESTS=ON -DDELVIX_WEB_DIR=$(CURDIR)/$(WEB_DIR) $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS)
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The same tests built with AddressSanitizer and UndefinedBehaviorSanitizer: any fault they find
# fails its test.
test-sanitize: deps-test
	cmake -S . -B $(SANITIZE_DIR) -DDELVIX_TESTS=ON -DDELVIX_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && ctest --output-on-failure -j $(JOBS)

# The long soak: a bot plays SOAK_SEEDS seeds for SOAK_FRAMES frames each, every frame checked
# (`make test` plays a short one). Under the sanitizers: make soak BUILD_DIR=build-asan
# CMAKE_FLAGS=-DDELVIX_SANITIZE=ON.
soak: deps-test
	cmake -S . -B $(BUILD_DIR) -DDELVIX_TESTS=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target delvix_soak
	cd $(BUILD_DIR) && tools/soak/delvix_soak --seeds $(SOAK_SEEDS) --frames $(SOAK_FRAMES) --expect-runs $(SOAK_SEEDS)

# Every benchmark in one run, built in Release, the window ones under a virtual X server of their
# own, the web page's in headless Chromium: one table on the terminal and $(BUILD_DIR)/bench.json.
# A missed target fails nothing.
bench: deps-test web-test-deps
	$(MAKE) --no-print-directory web
	cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DDELVIX_BENCH=ON -DDELVIX_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(BENCH_DIR) -j $(JOBS)
	DELVIX_WEB_DIR=$(CURDIR)/$(WEB_DIR) scripts/with-xvfb.sh scripts/bench.sh $(BENCH_DIR) $(BUILD_DIR)/bench.json

# The game in a web page, built by Emscripten in $(WEB_DIR)/, the page itself alone in
# $(WEB_DIR)/site/; `make serve` serves that folder on 127.0.0.1.
# Of CMAKE_FLAGS it takes only -Werror's switch: the others are the desktop compiler's. It is built
# for size (MinSizeRel): a sixth less code for the page to fetch and compile before its first frame.
web: deps-web
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_DIR) -DCMAKE_BUILD_TYPE=MinSizeRel -DDF_PLATFORM=web $(filter -DDELVIX_WERROR%,$(CMAKE_FLAGS))
	$(WEB_ENV) cmake --build $(WEB_DIR) -j $(JOBS)

serve: web
	scripts/serve-web.sh $(WEB_DIR)/site

# Playwright for the page's tests and rot.js, the page's peer in `make bench`, as the lock file pins
# them (Playwright drives Debian's Chromium).
web-test-deps: deps-test
	@[ -f tests/web/node_modules/playwright-core/package.json ] && [ -f tests/web/node_modules/rot-js/package.json ] || \
	  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)

# The board on this machine: builds delvix-board and the web page, and serves both on BOARD_LISTEN,
# keeping the runs in BOARD_DB. Ctrl+C stops it.
board: deps-board
	$(MAKE) --no-print-directory web
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target delvix_board
	$(BUILD_DIR)/server/delvix-board --listen "$(BOARD_LISTEN)" --db "$(BOARD_DB)" \
	  $(if $(wildcard $(WEB_DIR)/site/index.html),--site $(WEB_DIR)/site)

build:
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target delvix

# The installed game: the command `delvix` runs from any folder and keeps the player's files in
# ~/.local/state/delvix and ~/.config/delvix. PREFIX and DESTDIR reach cmake through the
# environment, never through the shell's reading of the command.
install: export DELVIX_PREFIX := $(PREFIX)
install: export DESTDIR := $(DESTDIR)
install: deps
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target delvix_installed
	cmake --install $(BUILD_DIR) --prefix "$$DELVIX_PREFIX"

# The Debian package, $(PACKAGE_DIR)/delvix_<version>_<arch>.deb, built as Debian builds its own:
# sudo apt-get install ./build-package/delvix_*.deb
package: deps-package
	cmake -S . -B $(PACKAGE_DIR) -DDELVIX_DEB_BUILDFLAGS=ON -DDELVIX_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(PACKAGE_DIR) -j $(JOBS) --target delvix_installed
	cd $(PACKAGE_DIR) && cpack -G DEB

# The package installed, upgraded and purged by piuparts in a fresh Debian chroot it makes with
# debootstrap (root and Debian's mirror needed; it takes minutes, so `make test` leaves it out).
# PREVIOUS_DEB=path/to/delvix_<older>_<arch>.deb adds the upgrade from that release.
piuparts: deps-test package
	scripts/piuparts.sh $(PACKAGE_DIR) $(PREVIOUS_DEB)

# Rewrites the music and sounds in assets/ with our synthesizer (it needs only a compiler).
assets: deps
	cmake -S tools/synth -B $(BUILD_DIR)/synth
	cmake --build $(BUILD_DIR)/synth -j $(JOBS)
	$(BUILD_DIR)/synth/delvix_synth assets

# Rewrites tests/golden/levels.txt, the record of the levels the game builds for the seeds 1 to 25.
# `make test` compares a fresh record with it; rewrite it only when a change in the levels is meant,
# and commit it with that change.
golden: deps-test
	cmake -S . -B $(BUILD_DIR) -DDELVIX_TESTS=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target delvix_golden
	mkdir -p tests/golden
	cd $(BUILD_DIR) && tools/golden/delvix_golden --write $(CURDIR)/tests/golden/levels.txt

# Builds the parser fuzzers with clang and runs each for FUZZ_SECONDS from its corpus in fuzz/corpus/.
# The house format and cppcheck over every source; `make format` rewrites the files in the format.
check: deps-test
	scripts/static-checks.sh

format: deps-test
	clang-format -i $$(git ls-files '*.cpp' '*.h')

fuzz: deps-test
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=clang++ -DDELVIX_FUZZ=ON -DDELVIX_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzzers
	scripts/run-fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

deps:
	@scripts/install-deps.sh run

deps-test:
	@scripts/install-deps.sh test

deps-web:
	@scripts/install-deps.sh web

deps-package:
	@scripts/install-deps.sh package

deps-board:
	@scripts/install-deps.sh board

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR) $(BENCH_DIR) $(WEB_DIR) $(PACKAGE_DIR)
