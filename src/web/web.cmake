# Vorn in a web page: the layers without Qt, the bitmap in plain memory and
# the page's layer, made into vorn.js and vorn.wasm beside the page's files in
# VORN_WEB_OUTPUT (a folder any static web server can serve).
set(VORN_WEB_OUTPUT ${CMAKE_SOURCE_DIR}/build/web CACHE PATH "Where the web page is built")

vorn_layer(web EXCLUDE main.cpp largest_circuit_file.cpp PUBLIC vorn_workspace vorn_bitmap vorn_diagram vorn_sim
           vorn_export PRIVATE vorn_commands vorn_edit vorn_sheet vorn_model)
target_include_directories(vorn_web PRIVATE ${CMAKE_BINARY_DIR}/generated)

add_executable(vorn-web src/web/main.cpp)
target_link_libraries(vorn-web PRIVATE vorn_web vorn_commands)
set_target_properties(vorn-web PROPERTIES
  OUTPUT_NAME vorn
  SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${VORN_WEB_OUTPUT})
# Asyncify lets the program's waits yield to the browser and resume; the
# page's script starts it once its files are ready.
target_link_options(vorn-web PRIVATE
  -sASYNCIFY=1
  -sASYNCIFY_STACK_SIZE=262144
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency)

# The page's own files, the drawing's font, the icon and the example circuits.
set(VORN_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf CACHE FILEPATH
    "The font of the drawing's texts")
file(GLOB VORN_WEB_PAGE CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/web/page/*)
file(GLOB VORN_WEB_EXAMPLES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/examples/*.vrn)
add_custom_command(
  OUTPUT ${VORN_WEB_OUTPUT}/index.html
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VORN_WEB_OUTPUT}/examples
  COMMAND ${CMAKE_COMMAND} -E copy ${VORN_WEB_PAGE} ${VORN_WEB_OUTPUT}
  COMMAND ${CMAKE_COMMAND} -E copy ${VORN_WEB_EXAMPLES} ${VORN_WEB_OUTPUT}/examples
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/data/icons/vorn.svg ${VORN_WEB_OUTPUT}/vorn.svg
  DEPENDS ${VORN_WEB_PAGE} ${VORN_WEB_EXAMPLES} ${CMAKE_SOURCE_DIR}/data/icons/vorn.svg
  VERBATIM)
# The font keeps only the letters of the drawing's texts (Windows-1252): a
# sixteenth of its size, for school networks.
set(VORN_WEB_FONT_LETTERS
    "U+0020-007E,U+00A0-00FF,U+0152-0153,U+0160-0161,U+0178,U+017D-017E,U+0192,U+02C6,U+02DC,U+2013-2014,U+2018-201A,U+201C-201E,U+2020-2022,U+2026,U+2030,U+2039-203A,U+20AC,U+2122")
add_custom_command(
  OUTPUT ${VORN_WEB_OUTPUT}/DejaVuSans.ttf
  COMMAND /usr/bin/python3 -m fontTools.subset ${VORN_WEB_FONT} --unicodes=${VORN_WEB_FONT_LETTERS}
          --layout-features=* --drop-tables+=FFTM --output-file=${VORN_WEB_OUTPUT}/DejaVuSans.ttf
  DEPENDS ${VORN_WEB_FONT}
  VERBATIM)
add_custom_target(vorn-web-page ALL
  DEPENDS ${VORN_WEB_OUTPUT}/index.html ${VORN_WEB_OUTPUT}/DejaVuSans.ttf)

# The time step and the phase diagram's redraw in the browser (scripts/bench-web),
# built with the page's own flags, beside a page that shows its figures; only on
# demand.
add_executable(vorn-web-bench EXCLUDE_FROM_ALL
  ${CMAKE_SOURCE_DIR}/bench/web/time_step_bench.cpp ${CMAKE_SOURCE_DIR}/bench/full_circuit.cpp)
target_include_directories(vorn-web-bench PRIVATE ${CMAKE_SOURCE_DIR}/bench)
target_link_libraries(vorn-web-bench PRIVATE vorn_web vorn_run vorn_sim vorn_diagram vorn_bitmap)
set_target_properties(vorn-web-bench PROPERTIES
  OUTPUT_NAME time_step_bench
  SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench-page)
target_link_options(vorn-web-bench PRIVATE -sASYNCIFY=1 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free -sEXPORTED_RUNTIME_METHODS=addRunDependency,removeRunDependency)
add_dependencies(vorn-web-bench vorn-web-page)
add_custom_command(TARGET vorn-web-bench POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/bench/web/time_step_bench.html
          ${CMAKE_SOURCE_DIR}/src/web/page/text_layout.js ${VORN_WEB_OUTPUT}/DejaVuSans.ttf
          ${CMAKE_BINARY_DIR}/bench-page
  VERBATIM)

# The page as an installable app that works without a network: the app's
# icons drawn from the program's, and, written last from the files already
# there, the service worker that keeps them all under a cache named after a
# hash of their contents.
find_program(VORN_RSVG_CONVERT rsvg-convert REQUIRED)
set(VORN_WEB_APP_ICONS)
foreach(size 192 512)
  add_custom_command(
    OUTPUT ${VORN_WEB_OUTPUT}/vorn-${size}.png
    COMMAND ${VORN_RSVG_CONVERT} --width=${size} --height=${size}
            --output=${VORN_WEB_OUTPUT}/vorn-${size}.png ${CMAKE_SOURCE_DIR}/data/icons/vorn.svg
    DEPENDS ${CMAKE_SOURCE_DIR}/data/icons/vorn.svg
    VERBATIM)
  list(APPEND VORN_WEB_APP_ICONS ${VORN_WEB_OUTPUT}/vorn-${size}.png)
endforeach()
# The size of the largest circuit file, from the program's own tables, for
# the worker: a small program of the build, run under node (which Debian's
# emscripten runs on), writes it into a file. Its module is compiled at once
# from the file beside it: this emscripten would fetch it, which node's
# fetch cannot do with a path.
find_program(VORN_NODE node REQUIRED)
add_executable(vorn-largest-circuit-file src/web/largest_circuit_file.cpp)
target_link_libraries(vorn-largest-circuit-file PRIVATE vorn_model)
target_link_options(vorn-largest-circuit-file PRIVATE -sENVIRONMENT=node -sNODERAWFS=1
                    -sWASM_ASYNC_COMPILATION=0)
set(VORN_LARGEST_CIRCUIT_FILE ${CMAKE_BINARY_DIR}/generated/largest_circuit_file)
add_custom_command(
  OUTPUT ${VORN_LARGEST_CIRCUIT_FILE}
  COMMAND ${VORN_NODE} $<TARGET_FILE:vorn-largest-circuit-file> ${VORN_LARGEST_CIRCUIT_FILE}
  DEPENDS vorn-largest-circuit-file
  VERBATIM)
add_custom_command(
  OUTPUT ${VORN_WEB_OUTPUT}/sw.js
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/src/web/make_service_worker.py
          ${CMAKE_SOURCE_DIR}/src/web/service_worker.js ${VORN_WEB_OUTPUT} ${VORN_WEB_OUTPUT}/sw.js
          ${VORN_LARGEST_CIRCUIT_FILE}
  DEPENDS ${CMAKE_SOURCE_DIR}/src/web/make_service_worker.py
          ${CMAKE_SOURCE_DIR}/src/web/service_worker.js vorn-web ${VORN_LARGEST_CIRCUIT_FILE}
          ${VORN_WEB_OUTPUT}/index.html ${VORN_WEB_OUTPUT}/DejaVuSans.ttf ${VORN_WEB_APP_ICONS}
  VERBATIM)
add_custom_target(vorn-web-app ALL DEPENDS ${VORN_WEB_OUTPUT}/sw.js)
add_dependencies(vorn-web-app vorn-web-page)
