# The framework as a package for other programs: `cmake --install` puts its
# headers under include/elframework, its static libraries under lib, a CMake
# package (find_package(ElFramework CONFIG) -> ElFramework::ElFramework) and a
# pkg-config file (elframework.pc), all in the Development component, which
# only an install that names it (--component Development) or its package
# makes.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(EL_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/elframework)
# The libraries, the CMake package and the .pc file in the multiarch folder
# where the system has one, so the package is also found by a cross build's
# pkg-config; CMake and pkg-config look there under any prefix.
set(EL_LIB_DIR ${CMAKE_INSTALL_LIBDIR})
if(CMAKE_LIBRARY_ARCHITECTURE AND NOT EL_LIB_DIR MATCHES "/")
  set(EL_LIB_DIR ${EL_LIB_DIR}/${CMAKE_LIBRARY_ARCHITECTURE})
endif()
set(EL_CMAKE_DIR ${EL_LIB_DIR}/cmake/ElFramework)

# The libraries the framework links, as pkg-config modules: the package finds
# them again on the user's machine under the same imported names.
set(EL_PKG_PREFIXES SDL2 FONTS PNG)
set(EL_PKG_MODULES_SDL2 sdl2)
set(EL_PKG_MODULES_FONTS freetype2 fontconfig)
set(EL_PKG_MODULES_PNG libpng)
if(TARGET PkgConfig::FLUIDSYNTH)
  list(APPEND EL_PKG_PREFIXES FLUIDSYNTH)
  set(EL_PKG_MODULES_FLUIDSYNTH fluidsynth)
endif()

# The one target a program links: the runner (options, key scripts, the
# headless backend's runs), the framework and the platform under it.
add_library(elpackage INTERFACE)
target_link_libraries(elpackage INTERFACE elrunner)
set_target_properties(elpackage PROPERTIES EXPORT_NAME ElFramework)
set_target_properties(elplatform PROPERTIES EXPORT_NAME Platform)
set_target_properties(elframework PROPERTIES EXPORT_NAME Framework)
set_target_properties(elrunner PROPERTIES EXPORT_NAME Runner)

install(TARGETS elplatform elframework elrunner elpackage EXPORT ElFrameworkTargets
        ARCHIVE DESTINATION ${EL_LIB_DIR} COMPONENT Development EXCLUDE_FROM_ALL
        INCLUDES DESTINATION ${EL_INCLUDE_DIR})
install(EXPORT ElFrameworkTargets NAMESPACE ElFramework:: DESTINATION ${EL_CMAKE_DIR}
        COMPONENT Development EXCLUDE_FROM_ALL)

# The framework's headers, the platform's public ones they and the runner
# name, and the headless backend's controls for a program's own tests.
foreach(dir system draw sound runner platform)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${dir}/ DESTINATION ${EL_INCLUDE_DIR}/${dir}
          COMPONENT Development EXCLUDE_FROM_ALL FILES_MATCHING PATTERN "*.h"
          PATTERN core EXCLUDE PATTERN sdl EXCLUDE PATTERN headless EXCLUDE)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/platform/headless/headless.h
        DESTINATION ${EL_INCLUDE_DIR}/platform/headless COMPONENT Development EXCLUDE_FROM_ALL)

set(EL_FIND_DEPENDENCIES "")
set(EL_PC_REQUIRES "")
foreach(prefix IN LISTS EL_PKG_PREFIXES)
  string(JOIN " " modules ${EL_PKG_MODULES_${prefix}})
  string(APPEND EL_FIND_DEPENDENCIES
         "if(NOT TARGET PkgConfig::${prefix})\n  pkg_check_modules(${prefix} REQUIRED IMPORTED_TARGET ${modules})\nendif()\n")
  string(APPEND EL_PC_REQUIRES " ${modules}")
endforeach()
string(STRIP "${EL_PC_REQUIRES}" EL_PC_REQUIRES)
string(JOIN " " EL_PC_CFLAGS ${RAPITUM_CP932})
# The .pc file finds its prefix from where it lies, so the tree can move.
file(RELATIVE_PATH EL_PC_TO_PREFIX /${EL_LIB_DIR}/pkgconfig /)

configure_file(${CMAKE_CURRENT_LIST_DIR}/ElFrameworkConfig.cmake.in
               ${CMAKE_BINARY_DIR}/package/ElFrameworkConfig.cmake @ONLY)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/ElFrameworkConfigVersion.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
configure_file(${CMAKE_CURRENT_LIST_DIR}/elframework.pc.in ${CMAKE_BINARY_DIR}/package/elframework.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/package/ElFrameworkConfig.cmake
              ${CMAKE_BINARY_DIR}/package/ElFrameworkConfigVersion.cmake
        DESTINATION ${EL_CMAKE_DIR} COMPONENT Development EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_BINARY_DIR}/package/elframework.pc
        DESTINATION ${EL_LIB_DIR}/pkgconfig COMPONENT Development EXCLUDE_FROM_ALL)
