# The Windows zip: rapitum.exe, eldemo.exe, their data, the README and the
# licence, in build-windows/rapitum-<version>-win64.zip (target win_zip).
set(WIN_ZIP_NAME rapitum-${PROJECT_VERSION}-win64)
set(WIN_ZIP_DIR ${CMAKE_BINARY_DIR}/${WIN_ZIP_NAME})
set(WIN_ZIP_FILES ${PROJECT_SOURCE_DIR}/README.md)
if(EXISTS ${PROJECT_SOURCE_DIR}/LICENSE)
  list(APPEND WIN_ZIP_FILES ${PROJECT_SOURCE_DIR}/LICENSE)
endif()
add_custom_target(win_zip
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${WIN_ZIP_DIR} ${WIN_ZIP_DIR}.zip
  COMMAND ${CMAKE_COMMAND} -E make_directory ${WIN_ZIP_DIR}/BMP ${WIN_ZIP_DIR}/demo
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:rapitum> $<TARGET_FILE:eldemo> ${WIN_ZIP_FILES} ${WIN_ZIP_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/map01_data.txt ${CMAKE_BINARY_DIR}/map01_zk.txt
          ${CMAKE_BINARY_DIR}/map01_teki.txt ${CMAKE_BINARY_DIR}/stagedata.txt ${WIN_ZIP_DIR}
  COMMAND sh -c "cp ${CMAKE_BINARY_DIR}/BMP/*.* ${WIN_ZIP_DIR}/BMP/ && cp ${CMAKE_BINARY_DIR}/demo/*.* ${WIN_ZIP_DIR}/demo/"
  COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR} ${CMAKE_COMMAND} -E tar cf ${WIN_ZIP_NAME}.zip --format=zip ${WIN_ZIP_NAME}
  DEPENDS rapitum eldemo game_data demo_data
  COMMENT "Packing ${WIN_ZIP_NAME}.zip"
  VERBATIM)
