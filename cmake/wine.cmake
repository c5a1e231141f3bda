# A Windows build made on Linux runs its tests (and the generated ones'
# discovery) under Wine, in a prefix of its own inside the build folder.
if(CMAKE_CROSSCOMPILING AND WIN32 AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(WINE wine REQUIRED)
  file(WRITE ${CMAKE_BINARY_DIR}/wine-run.sh
       "#!/bin/sh\n# A test with a display of its own takes a prefix of its own (RAPITUM_WINEPREFIX):\n# one Wine server serves one display.\nWINEPREFIX=\"\${RAPITUM_WINEPREFIX:-${CMAKE_BINARY_DIR}/wine-prefix}\" WINEDEBUG=-all exec '${WINE}' \"$@\"\n")
  file(CHMOD ${CMAKE_BINARY_DIR}/wine-run.sh PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
       GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run.sh)
endif()
