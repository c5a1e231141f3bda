# The browser build, configured by scripts/web.sh with emcmake: the game and
# the demo as pages (index.html, eldemo.html) and the game as a headless
# runner for Node (node/rapitum.js). The data comes from a native build.
set(RAPITUM_DATA_FOLDER "" CACHE PATH "The native build folder whose generated data the pages carry")
if(NOT RAPITUM_DATA_FOLDER OR NOT EXISTS ${RAPITUM_DATA_FOLDER}/BMP/.generated
   OR NOT EXISTS ${RAPITUM_DATA_FOLDER}/cp932_tables.cpp)
  message(FATAL_ERROR "RAPITUM_DATA_FOLDER must name a native build folder with its data and CP932 tables made")
endif()

# The pixel loops' 16-byte vectors become WebAssembly's own (every browser
# and Node of the last years has them); without, they are taken apart lane by lane.
add_compile_options(-msimd128)

set(WEB_DIR ${CMAKE_CURRENT_SOURCE_DIR}/platform/web)
set(WEB_OUT ${CMAKE_BINARY_DIR}/..)

function(rapitum_web_programs)
  target_sources(elplatform PRIVATE ${RAPITUM_DATA_FOLDER}/cp932_tables.cpp)
  set(common --profiling-funcs -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=1048576
      --js-library ${WEB_DIR}/web_library.js)
  set(js_depends ${WEB_DIR}/web_library.js ${WEB_DIR}/web_runtime.js)

  # Node: the program's options on the real file system, headless.
  add_executable(rapitum_node ${CMAKE_CURRENT_SOURCE_DIR}/game/main.cpp)
  target_link_libraries(rapitum_node PRIVATE rapitum_runner)
  target_link_options(rapitum_node PRIVATE ${common} -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1
                      --pre-js ${WEB_DIR}/web_runtime.js)
  set_target_properties(rapitum_node PROPERTIES OUTPUT_NAME rapitum SUFFIX .js
                        RUNTIME_OUTPUT_DIRECTORY ${WEB_OUT}/node LINK_DEPENDS "${js_depends}")

  # The pages: the loop keeps its blocking form through Asyncify; the data
  # is packed beside the program, the saved files kept in IndexedDB.
  set(page -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=1048576 -sENVIRONMENT=web -sEXIT_RUNTIME=0 -lidbfs.js
      --pre-js ${WEB_DIR}/web_runtime.js)
  set(stage ${CMAKE_BINARY_DIR}/stage)
  target_link_options(rapitum PRIVATE ${common} ${page} --preload-file ${stage}/rapitum@/rapitum)
  set_target_properties(rapitum PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${WEB_OUT}
                        LINK_DEPENDS "${js_depends};${stage}/rapitum.stamp")
  target_link_options(eldemo PRIVATE ${common} ${page} --preload-file ${stage}/eldemo@/eldemo)
  set_target_properties(eldemo PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${WEB_OUT}
                        LINK_DEPENDS "${js_depends};${stage}/eldemo.stamp")
  # The backend conformance suite as a page (tests/web runs it in Chromium),
  # when a GoogleTest built for the page is given (scripts/web.sh builds one).
  if(GTest_DIR)
    find_package(GTest CONFIG REQUIRED)
    file(GLOB conformance_sources ${CMAKE_CURRENT_SOURCE_DIR}/tests/conformance/*.cpp)
    add_executable(conformance ${conformance_sources} ${CMAKE_CURRENT_SOURCE_DIR}/tests/support/audio_capture.cpp)
    target_link_libraries(conformance PRIVATE elplatform GTest::gtest)
    target_include_directories(conformance PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests ${RAPITUM_ROOT_platform_tree})
    target_compile_definitions(conformance PRIVATE CONFORMANCE_BACKEND=Native)
    string(REPLACE "-sEXIT_RUNTIME=0" "-sEXIT_RUNTIME=1" conformance_page "${page}")
    target_link_options(conformance PRIVATE ${common} ${conformance_page})
    set_target_properties(conformance PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${WEB_OUT}
                          LINK_DEPENDS "${js_depends}")
    set(PROGRAM conformance)
    set(PAGE_TITLE "conformance")
    configure_file(${WEB_DIR}/page.html.in ${WEB_OUT}/conformance.html @ONLY)
  endif()

  foreach(program rapitum eldemo)
    set(PROGRAM ${program})
    set(PAGE_TITLE "ラピトゥム！")
    set(page_name index.html)
    if(program STREQUAL eldemo)
      set(PAGE_TITLE "eldemo")
      set(page_name eldemo.html)
    endif()
    configure_file(${WEB_DIR}/page.html.in ${WEB_OUT}/${page_name} @ONLY)
  endforeach()
endfunction()
