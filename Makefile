# Ravelon: build, run and test. See README.md.

SHELL     := /bin/bash
BUILD_DIR := build
JOBS      := $(shell nproc 2>/dev/null || echo 2)

.PHONY: build run test windows windows-installer test-windows bench format clean deps configure \
        pictures deb test-no-x11

build: configure
	cmake --build $(BUILD_DIR) -j$(JOBS)

deps:
	bash scripts/install-deps.sh

# Every target configures build/ with the same cache values, so an object that one target built
# is never rebuilt by another for a change of flags (warnings are errors everywhere, as in CI);
# the tests are on even where a build without them (README's install) configured build/ before.
CONFIGURE := cmake -S . -B $(BUILD_DIR) -DRAVELON_WERROR=ON -DBUILD_TESTING=ON

configure: deps
	$(CONFIGURE)

# Builds only the program (not the tests, benchmarks or tools), so the window comes up soon.
run: configure
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "make run: Ravelon is a desktop program and needs a display;" >&2; \
	  echo "          neither DISPLAY nor WAYLAND_DISPLAY is set." >&2; \
	  exit 1; \
	fi
	cmake --build $(BUILD_DIR) -j$(JOBS) --target ravelon
	./$(BUILD_DIR)/ravelon

# Runs every step even after a failure, so one run reports everything; fails if any step failed.
test: deps
	@status=0; \
	bash scripts/check-format.sh || status=1; \
	if $(CONFIGURE) && \
	   cmake --build $(BUILD_DIR) -j$(JOBS); then \
	  ctest --test-dir $(BUILD_DIR) --output-on-failure --timeout 300 || status=1; \
	else \
	  echo "make test: build failed" >&2; status=1; \
	fi; \
	if [ $$status -ne 0 ]; then echo "make test: FAILED" >&2; fi; \
	exit $$status

# The Debian package, built by dpkg-buildpackage from a copy of the tree: build-deb/ravelon_*.deb
# (and its -dbgsym package, .buildinfo and .changes), which lintian passes without an error or a
# warning. It needs only the packaging tools and the package's Build-Depends.
deb:
	bash scripts/install-deb-deps.sh
	bash scripts/build-deb.sh build-deb $(JOBS)

# The Windows build, cross-compiled with MinGW-w64: build-windows/ravelon.exe and ravelon.scr
# (x86_64), and the same for i686 in build-windows-i686/. The resources come from the Linux
# build's ravelon-resource-script, built first.
WINDOWS_CONFIGURE = cmake -S . -DRAVELON_WERROR=ON \
  -DRAVELON_RESOURCE_TOOL=$(CURDIR)/$(BUILD_DIR)/ravelon-resource-script
windows: configure
	bash scripts/install-windows-deps.sh
	cmake --build $(BUILD_DIR) -j$(JOBS) --target ravelon-resource-script
	$(WINDOWS_CONFIGURE) -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
	cmake --build build-windows -j$(JOBS)
	$(WINDOWS_CONFIGURE) -B build-windows-i686 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake
	cmake --build build-windows-i686 -j$(JOBS)

# The packages for Windows users, from both Windows builds: build-windows/ravelon-VERSION-setup.exe
# (NSIS; it installs the build of the system's width) and build-windows/ravelon-VERSION-windows.zip
# (both savers, in x64/ and x86/, with the README and the licence).
windows-installer: windows
	cmake --build build-windows --target windows-installer

# The Windows build (make windows) under Wine, on an X server of its own: the run modes, the
# window, its menus and a dialog, the settings files, the preview in a host window of ours, each
# file's version resource, manifest and string 1, and the installer's install, saver and
# uninstall (tests/windows/). Fails when the Windows build fails or any test does; skips nothing.
test-windows: configure windows-installer
	JOBS=$(JOBS) bash tests/windows/run.sh $(BUILD_DIR) build-windows build-windows-i686

# The Qt backend built without its X11 parts, as where xcb is missing: it configures and builds,
# and every test of that build passes (the Qt backend's on its offscreen platform among them;
# those that need an X server are not built).
test-no-x11: deps
	cmake -S . -B build-no-x11 -DRAVELON_WERROR=ON -DRAVELON_X11=OFF
	cmake --build build-no-x11 -j$(JOBS)
	ctest --test-dir build-no-x11 --output-on-failure -j$(JOBS)

# Every figure of the benchmarks, each with its target: the program end to end on Xvfb servers of
# its own against ravelon-baseline, and ravelon-bench's step, layout, fill and frame.
bench: configure
	cmake --build $(BUILD_DIR) -j$(JOBS) --target ravelon-bench-programs
	bash bench/run.sh $(BUILD_DIR)

# The README's pictures, doc/screenshot.png and doc/patterns.png, made again under an Xvfb.
pictures: configure
	cmake --build $(BUILD_DIR) -j$(JOBS) --target ravelon ravelon-gallery
	bash scripts/pictures $(BUILD_DIR)

# Tracked and new (not ignored) C++ files.
format:
	@git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h' | \
	  while IFS= read -r -d '' f; do [ ! -f "$$f" ] || printf '%s\0' "$$f"; done | \
	  xargs -0 -r clang-format -i

clean:
	rm -rf $(BUILD_DIR) build-asan build-windows build-windows-i686 build-deb build-no-x11
