# The layers' walls, held by the build itself (docs/ARCHITECTURE.md, "Layers").
#
# Each layer compiles against include roots of its own: folders of links in
# the build tree to just the headers the layer may include, so the compiler
# refuses any other include, quoted or angled. What the compiler cannot see
# is held twice more: the symbol check below refuses an object that refers
# to what its layer may not call (a hand-written declaration), and the rule
# test (cmake/check_layers.cmake) refuses relative "../" includes.

# rapitum_include_root(NAME [FOLDERS dir...] [HEADERS glob...]): the root
# ${CMAKE_BINARY_DIR}/include/NAME holding links to those folders of the tree
# (whole) and to the headers the globs match; its path in RAPITUM_ROOT_<NAME>.
function(rapitum_include_root name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;HEADERS")
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  set(links)
  foreach(folder IN LISTS arg_FOLDERS)
    list(APPEND links ${folder})
  endforeach()
  foreach(pattern IN LISTS arg_HEADERS)
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${pattern})
    list(APPEND links ${headers})
  endforeach()
  foreach(link IN LISTS links)
    get_filename_component(parent ${root}/${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${link} ${root}/${link} SYMBOLIC)
  endforeach()
  set(RAPITUM_ROOT_${name} ${root} PARENT_SCOPE)
endfunction()

# rapitum_check_symbols(TARGET LAYER REGEX [OBJECT_LIBRARY lib] [FOLDER dir]):
# before TARGET links, its own objects (and those of the object library;
# only those compiled from the tree's folder dir, when given) may leave no
# symbol matching REGEX (on the demangled name) undefined; the build stops
# naming the object and the symbol.
function(rapitum_check_symbols target layer regex)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "OBJECT_LIBRARY;FOLDER" "")
  if(NOT CMAKE_NM)
    return()
  endif()
  set(objects $<TARGET_OBJECTS:${target}>)
  if(arg_OBJECT_LIBRARY)
    list(APPEND objects $<TARGET_OBJECTS:${arg_OBJECT_LIBRARY}>)
  endif()
  add_custom_command(TARGET ${target} PRE_LINK
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DLAYER=${layer} -DREGEX=${regex} "-DFOLDER=${arg_FOLDER}"
            "-DOBJECTS=${objects}" -P ${PROJECT_SOURCE_DIR}/cmake/check_symbols.cmake
    VERBATIM)
endfunction()

# What each layer may not call: the game and the demo nothing of the
# platform, the framework and the runner nothing behind its public headers
# (plat::detail, a backend's own namespace).
set(RAPITUM_PLATFORM_ANY "^([^(]* )?plat::")
set(RAPITUM_PLATFORM_PRIVATE "^([^(]* )?plat::[A-Za-z_][A-Za-z_0-9]*::")
# The shell calls nothing of the display or the sound, the display nothing of
# the sound: they go through the hooks the higher ones define.
set(RAPITUM_ABOVE_SYSTEM "^([^(]* )?el(Draw|Sound)::")
set(RAPITUM_ABOVE_DRAW "^([^(]* )?elSound::")
