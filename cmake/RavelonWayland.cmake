# Finds what the Wayland saver backend is built from: libwayland-client, wayland-scanner, and
# the XML of the protocols it speaks (the layer shell from Debian's Rust protocol sources,
# xdg-shell and xdg-output from wayland-protocols). Sets RAVELON_WAYLAND and, when on, the XML
# paths; the backend is simply left out where any of them is missing.
option(RAVELON_WAYLAND_BACKEND "Build the Wayland layer-shell saver backend where possible" ON)
set(RAVELON_WAYLAND OFF)
if(RAVELON_WAYLAND_BACKEND)
  pkg_check_modules(WAYLAND_CLIENT IMPORTED_TARGET wayland-client)
  pkg_check_modules(WAYLAND_PROTOCOLS wayland-protocols)
  pkg_check_modules(WAYLAND_SCANNER_PC wayland-scanner)
  if(WAYLAND_SCANNER_PC_FOUND)
    pkg_get_variable(RAVELON_WAYLAND_SCANNER wayland-scanner wayland_scanner)
  endif()
  if(WAYLAND_PROTOCOLS_FOUND)
    pkg_get_variable(RAVELON_WAYLAND_PROTOCOLS_DIR wayland-protocols pkgdatadir)
  endif()
  # librust-wayland-protocols-dev keeps the wlroots protocols under a versioned folder.
  file(GLOB RAVELON_LAYER_SHELL_CANDIDATES
       /usr/share/cargo/registry/wayland-protocols-*/wlr-protocols/unstable/wlr-layer-shell-unstable-v1.xml)
  set(RAVELON_LAYER_SHELL_XML "" CACHE FILEPATH "wlr-layer-shell-unstable-v1.xml")
  if(NOT RAVELON_LAYER_SHELL_XML AND RAVELON_LAYER_SHELL_CANDIDATES)
    list(SORT RAVELON_LAYER_SHELL_CANDIDATES COMPARE NATURAL ORDER DESCENDING)
    list(GET RAVELON_LAYER_SHELL_CANDIDATES 0 found)
    set(RAVELON_LAYER_SHELL_XML ${found} CACHE FILEPATH "wlr-layer-shell-unstable-v1.xml" FORCE)
  endif()
  set(RAVELON_XDG_SHELL_XML ${RAVELON_WAYLAND_PROTOCOLS_DIR}/stable/xdg-shell/xdg-shell.xml)
  set(RAVELON_XDG_OUTPUT_XML
      ${RAVELON_WAYLAND_PROTOCOLS_DIR}/unstable/xdg-output/xdg-output-unstable-v1.xml)
  if(WAYLAND_CLIENT_FOUND AND RAVELON_WAYLAND_SCANNER AND EXISTS "${RAVELON_LAYER_SHELL_XML}"
     AND EXISTS "${RAVELON_XDG_SHELL_XML}" AND EXISTS "${RAVELON_XDG_OUTPUT_XML}")
    set(RAVELON_WAYLAND ON)
    # The generated protocol code is C.
    enable_language(C)
  else()
    message(STATUS "Wayland saver backend left out: libwayland-client, wayland-scanner or the "
                   "protocols' XML is missing (scripts/install-deps.sh installs them)")
  endif()
endif()
