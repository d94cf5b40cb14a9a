# vexaloo_module(NAME [EXCLUDE regex] DEPS ...): one static library per source folder, sources
# globbed so that adding a class needs no CMake edit (less those matching EXCLUDE, built
# elsewhere). DEPS are exactly the modules the folder's sources include. Every module joins the
# vx_game aggregate the program links.
function(vexaloo_module name)
  cmake_parse_arguments(ARG "" "EXCLUDE" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(ARG_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY VEXALOO_GAME_MODULES ${name})
endfunction()
