# rapitum_embed_resources(TARGET TYPE NAME FILE [TYPE NAME FILE ...] [DEPENDS STAMP...]):
# links the files into TARGET as resources of those types and names (found
# with plat::FindResource). A file the build makes names the rule's output
# (or its stamp) in DEPENDS.
function(rapitum_embed_resources target)
  cmake_parse_arguments(PARSE_ARGV 1 EMBED "" "" "DEPENDS")
  set(entries)
  set(files)
  set(args ${EMBED_UNPARSED_ARGUMENTS})
  list(LENGTH args count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE 0 ${last} 3)
    math(EXPR n "${i} + 1")
    math(EXPR f "${i} + 2")
    list(GET args ${i} type)
    list(GET args ${n} name)
    list(GET args ${f} file)
    list(APPEND entries "${name}|${type}|${file}")
    list(APPEND files ${file})
  endforeach()
  if(EMBED_DEPENDS)
    set(files ${EMBED_DEPENDS})
  endif()
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  string(REPLACE ";" "\\;" escaped "${entries}")
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} "-DENTRIES=${escaped}" -DOUT=${out} -P ${PROJECT_SOURCE_DIR}/cmake/EmbedResources.cmake
    DEPENDS ${files} ${PROJECT_SOURCE_DIR}/cmake/EmbedResources.cmake
    COMMENT "Embedding the resources of ${target}"
    VERBATIM)
  # The table is the platform's business: compiled beside the program, which
  # sees no platform header.
  add_library(${target}_resources OBJECT ${out})
  target_link_libraries(${target}_resources PRIVATE elplatform)
  target_sources(${target} PRIVATE $<TARGET_OBJECTS:${target}_resources>)
endfunction()
