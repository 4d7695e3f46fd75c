# Finds what the Wayland saver backend is built from: libwayland-client and wayland-scanner. The
# protocols' XML lies in the tree (protocols/). Sets RAVELON_WAYLAND. The backend is on unless
# turned off: where it is on and something is missing, configuring stops and names the package.
option(RAVELON_WAYLAND_BACKEND "Build the Wayland layer-shell saver backend" ON)
set(RAVELON_WAYLAND OFF)
set(RAVELON_PROTOCOLS_DIR ${CMAKE_SOURCE_DIR}/protocols)
if(RAVELON_WAYLAND_BACKEND)
  pkg_check_modules(WAYLAND_CLIENT IMPORTED_TARGET wayland-client)
  pkg_check_modules(WAYLAND_SCANNER_PC wayland-scanner)
  if(WAYLAND_SCANNER_PC_FOUND)
    pkg_get_variable(RAVELON_WAYLAND_SCANNER wayland-scanner wayland_scanner)
  endif()
  if(NOT WAYLAND_CLIENT_FOUND)
    message(FATAL_ERROR "The Wayland saver backend needs libwayland-client: install libwayland-dev "
                        "(scripts/install-deps.sh does), or configure with "
                        "-DRAVELON_WAYLAND_BACKEND=OFF to build without it")
  endif()
  if(NOT RAVELON_WAYLAND_SCANNER OR NOT EXISTS "${RAVELON_WAYLAND_SCANNER}")
    message(FATAL_ERROR "The Wayland saver backend needs wayland-scanner: install libwayland-bin "
                        "and libwayland-dev (scripts/install-deps.sh does), or configure with "
                        "-DRAVELON_WAYLAND_BACKEND=OFF to build without it")
  endif()
  set(RAVELON_WAYLAND ON)
  # The generated protocol code is C.
  enable_language(C)
endif()

# ravelon_wayland_protocol(NAME XML OUT_DIR SOURCES_VAR): generates NAME-client.h and
# NAME-protocol.c in OUT_DIR from protocols/XML at build time and appends them to SOURCES_VAR.
function(ravelon_wayland_protocol name xml out_dir sources_var)
  set(xml_path ${RAVELON_PROTOCOLS_DIR}/${xml})
  file(MAKE_DIRECTORY ${out_dir})
  add_custom_command(
    OUTPUT ${out_dir}/${name}-client.h ${out_dir}/${name}-protocol.c
    COMMAND ${RAVELON_WAYLAND_SCANNER} client-header ${xml_path} ${out_dir}/${name}-client.h
    COMMAND ${RAVELON_WAYLAND_SCANNER} private-code ${xml_path} ${out_dir}/${name}-protocol.c
    DEPENDS ${xml_path}
    COMMENT "Generating the ${name} protocol code")
  set(${sources_var} ${${sources_var}} ${out_dir}/${name}-client.h ${out_dir}/${name}-protocol.c
      PARENT_SCOPE)
endfunction()
