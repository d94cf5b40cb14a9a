# The browser build's libraries under the names the desktop build finds them by. scripts/web
# passes VEXALOO_WEB_DEPS (the WebAssembly SDL2, SDL2_image, SDL2_ttf, SDL2_mixer, FreeType and
# HarfBuzz that web/build-deps made) and VEXALOO_WEB_HEADERS (Debian's header-only
# nlohmann-json, spdlog and fmt, seen through a folder of their own so that no other host
# header can reach the WebAssembly compiler).
set(VEXALOO_WEB_DEPS "" CACHE PATH "Prefix of the WebAssembly libraries (web/build-deps)")
set(VEXALOO_WEB_HEADERS "" CACHE PATH "Folder of the header-only libraries for the web build")
if(NOT IS_DIRECTORY "${VEXALOO_WEB_DEPS}/lib" OR NOT IS_DIRECTORY "${VEXALOO_WEB_HEADERS}")
  message(FATAL_ERROR "the web build needs VEXALOO_WEB_DEPS and VEXALOO_WEB_HEADERS (run scripts/web)")
endif()

function(vexaloo_web_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(lib ${ARGN})
    set(file "${VEXALOO_WEB_DEPS}/lib/lib${lib}.a")
    if(NOT EXISTS "${file}")
      message(FATAL_ERROR "web build: ${file} is missing (run web/build-deps again)")
    endif()
    list(APPEND libs "${file}")
  endforeach()
  target_include_directories(${name} INTERFACE "${VEXALOO_WEB_DEPS}/include/SDL2" "${VEXALOO_WEB_DEPS}/include")
  target_link_libraries(${name} INTERFACE ${libs})
endfunction()

vexaloo_web_library(PkgConfig::SDL2 SDL2)
vexaloo_web_library(PkgConfig::SDL2_IMAGE SDL2_image)
vexaloo_web_library(PkgConfig::SDL2_TTF SDL2_ttf harfbuzz freetype)
vexaloo_web_library(PkgConfig::SDL2_MIXER SDL2_mixer)
# SDL2 itself last on the line, after every library that calls it.
target_link_libraries(PkgConfig::SDL2_IMAGE INTERFACE PkgConfig::SDL2)
target_link_libraries(PkgConfig::SDL2_TTF INTERFACE PkgConfig::SDL2)
target_link_libraries(PkgConfig::SDL2_MIXER INTERFACE PkgConfig::SDL2)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${VEXALOO_WEB_HEADERS}")
add_library(spdlog::spdlog INTERFACE IMPORTED GLOBAL)
target_include_directories(spdlog::spdlog INTERFACE "${VEXALOO_WEB_HEADERS}")
target_compile_definitions(spdlog::spdlog INTERFACE SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)

# LLVM 14's C++ library has coroutines as <experimental/coroutine> only: web/include/coroutine
# gives them their standard names, which the compiler accepts with a warning of the change.
include_directories(SYSTEM "${CMAKE_SOURCE_DIR}/web/include")
add_compile_options(-Wno-deprecated-experimental-coroutine)
# EM_ASM's arguments are $0, $1...
add_compile_options(-Wno-dollar-in-identifier-extension)
# A routine that hands over to the next one (symmetric transfer) is a tail call: WebAssembly's
# tail calls (every current browser engine has them).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
# The software renderer's SSE2 rows, as WebAssembly SIMD (emscripten maps the intrinsics).
add_compile_options(-msimd128 -msse2)

# C++ exceptions are caught where the code catches them (as on the desktop); the data folder's
# store, the browser's requests and a heap that grows as the content needs.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1 -sFETCH=1 -lidbfs.js)
