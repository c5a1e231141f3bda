# A cross build's data: the generators of a native build of the same sources
# (RAPITUM_HOST_BUILD, its tools/ folder) write the game's and the demo's
# pictures, stage, sounds and music into this build folder, byte for byte
# what the native build has. The data library is built for the target too,
# for the tests that make fixtures with it.
set(RAPITUM_HOST_BUILD "" CACHE PATH "A native build folder of these sources, whose generators make the data")
if(NOT RAPITUM_HOST_BUILD OR NOT EXISTS ${RAPITUM_HOST_BUILD}/tools/rapitum-datagen)
  message(FATAL_ERROR "A cross build needs a native build's generators: -DRAPITUM_HOST_BUILD=<folder> "
                      "(with tools/rapitum-datagen built there; scripts/windows.sh makes one)")
endif()
set(HOST_TOOLS ${RAPITUM_HOST_BUILD}/tools)

file(GLOB DATA_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/art/*.cpp ${PROJECT_SOURCE_DIR}/tools/stage/*.cpp
     ${PROJECT_SOURCE_DIR}/tools/music/*.cpp)
add_library(rapitum_data STATIC ${DATA_SOURCES})
target_include_directories(rapitum_data PUBLIC ${PROJECT_SOURCE_DIR}/tools)

set(RAPITUM_DATA_STAMP ${CMAKE_BINARY_DIR}/BMP/.generated)
add_custom_command(
  OUTPUT ${RAPITUM_DATA_STAMP}
  COMMAND ${HOST_TOOLS}/rapitum-datagen ${CMAKE_BINARY_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${RAPITUM_DATA_STAMP}
  DEPENDS ${HOST_TOOLS}/rapitum-datagen
  COMMENT "Generating the game's pictures and stage (the native generator)"
  VERBATIM)
add_custom_target(game_data ALL DEPENDS ${RAPITUM_DATA_STAMP})

set(DEMO_DATA_STAMP ${CMAKE_BINARY_DIR}/demo/.generated)
add_custom_command(
  OUTPUT ${DEMO_DATA_STAMP}
  COMMAND ${HOST_TOOLS}/eldemo-datagen ${CMAKE_BINARY_DIR}/demo
  COMMAND ${CMAKE_COMMAND} -E touch ${DEMO_DATA_STAMP}
  DEPENDS ${HOST_TOOLS}/eldemo-datagen
  COMMENT "Generating the demo's data (the native generator)"
  VERBATIM)
add_custom_target(demo_data ALL DEPENDS ${DEMO_DATA_STAMP})
