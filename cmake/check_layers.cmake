# The include rules between the layers (docs/ARCHITECTURE.md, "Layers"):
#   game      -> game, the framework (system, draw, sound); the runner only
#                from game/main.cpp, the game's entry
#   system    -> system, the platform's public headers (platform/*.h)
#   draw      -> draw, system, the platform's public headers
#   sound     -> sound, draw, system, the platform's public headers
#   platform  -> platform
#   tools     -> tools
#   runner    -> runner, the framework, the platform's public headers
#   demo      -> demo, the framework, runner
# and the game and the demo reach no platform header through the headers they
# include, but for the key codes and the rectangles (platform/key_codes.h,
# platform/geometry.h).
#
# The compiler holds most of it (each layer's include roots, cmake/Layers.cmake);
# this check holds what it cannot see: an include through "../", and a program
# naming the two platform headers its framework headers hand it.
#
# cmake -DSOURCE_DIR=<tree> [-DLAYERS="game;demo"] -P check_layers.cmake
# checks the files of the named layers (all by default) and fails listing
# every broken rule.
cmake_minimum_required(VERSION 3.20)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check_layers: SOURCE_DIR is not set")
endif()
if(NOT LAYERS)
  set(LAYERS game system draw sound platform tools runner demo)
endif()
set(PROGRAM_PLATFORM_HEADERS platform/key_codes.h platform/geometry.h)

function(layer_of path out)
  string(REGEX MATCH "^[a-z]+" top "${path}")

  set(${out} ${top} PARENT_SCOPE)
endfunction()

# The quoted includes of `file` (relative to SOURCE_DIR), resolved: tools
# name their headers from tools/, everything else from the tree's root.
function(includes_of file out)
  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  set(result)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" name "${line}")
    if(file MATCHES "^tools/" AND EXISTS "${SOURCE_DIR}/tools/${name}")
      list(APPEND result "tools/${name}")
    else()
      list(APPEND result "${name}")
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(allowed file target out)
  layer_of("${file}" from)
  layer_of("${target}" to)
  set(ok FALSE)
  set(public_platform FALSE)
  if(target MATCHES "^platform/[^/]+$")
    set(public_platform TRUE)
  endif()
  if(from STREQUAL "game")
    if(to MATCHES "^(game|system|draw|sound)$" OR (to STREQUAL "runner" AND file STREQUAL "game/main.cpp"))
      set(ok TRUE)
    endif()
  elseif(from STREQUAL "system")
    if(to STREQUAL "system" OR public_platform)
      set(ok TRUE)
    endif()
  elseif(from STREQUAL "draw")
    if(to MATCHES "^(draw|system)$" OR public_platform)
      set(ok TRUE)
    endif()
  elseif(from STREQUAL "sound")
    if(to MATCHES "^(sound|draw|system)$" OR public_platform)
      set(ok TRUE)
    endif()
  elseif(from STREQUAL "platform")
    if(to STREQUAL "platform")
      set(ok TRUE)
    endif()
  elseif(from STREQUAL "tools")
    if(to STREQUAL "tools")
      set(ok TRUE)
    endif()
  elseif(from STREQUAL "runner")
    if(to MATCHES "^(runner|system|draw|sound)$" OR public_platform)
      set(ok TRUE)
    endif()
  elseif(from STREQUAL "demo")
    if(to MATCHES "^(demo|system|draw|sound|runner)$")
      set(ok TRUE)
    endif()
  endif()
  set(${out} ${ok} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE all RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.h")
set(broken)
foreach(file IN LISTS all)
  layer_of("${file}" layer)
  if(NOT layer IN_LIST LAYERS)
    continue()
  endif()
  includes_of("${file}" direct)
  foreach(target IN LISTS direct)
    allowed("${file}" "${target}" ok)
    if(NOT ok)
      list(APPEND broken "${file} includes ${target}")
    endif()
  endforeach()
  # What the game and the demo see through the headers they include.
  if(layer MATCHES "^(game|demo)$")
    set(seen)
    set(pending ${direct})
    while(pending)
      list(POP_FRONT pending header)
      if(header IN_LIST seen OR NOT EXISTS "${SOURCE_DIR}/${header}")
        continue()
      endif()
      list(APPEND seen "${header}")
      if(header MATCHES "^platform/" AND NOT header IN_LIST PROGRAM_PLATFORM_HEADERS)
        list(APPEND broken "${file} sees ${header} through the headers it includes")
        continue()
      endif()
      includes_of("${header}" more)
      list(APPEND pending ${more})
    endwhile()
  endif()
endforeach()

if(broken)
  list(JOIN broken "\n  " text)
  message(FATAL_ERROR "Layer rules broken (see docs/ARCHITECTURE.md):\n  ${text}")
endif()
