# The desktop around the framework in the real window, under a window manager:
# scaling, full screen, the mouse through the scale, the screenshot key.
add_executable(desktop_show ${CMAKE_CURRENT_LIST_DIR}/desktop_show.cpp)
target_link_libraries(desktop_show PRIVATE elrunner)
add_test(NAME x11.desktop
  COMMAND ${RAPITUM_XVFB} sh ${CMAKE_CURRENT_LIST_DIR}/desktop_test.sh $<TARGET_FILE:desktop_show>
          $<TARGET_FILE:x11_close> $<TARGET_FILE:png_compare> ${CMAKE_BINARY_DIR}/icon.bmp)
set_tests_properties(x11.desktop PROPERTIES TIMEOUT 120 LABELS x11 ENVIRONMENT RAPITUM_XVFB_SCREEN=2560x1600x24)

# The pad as keys through the SDL backend, fed by an SDL virtual game controller.
add_executable(sdl_pad_keys_test ${CMAKE_CURRENT_LIST_DIR}/sdl_pad_keys_test.cpp)
target_link_libraries(sdl_pad_keys_test PRIVATE elplatform PkgConfig::SDL2 GTest::gtest_main)
add_test(NAME x11.sdl_pad_keys COMMAND ${RAPITUM_XVFB} $<TARGET_FILE:sdl_pad_keys_test>)
set_tests_properties(x11.sdl_pad_keys PROPERTIES TIMEOUT 60 LABELS x11)

# The game's window as the settings file starts it: scale and full screen.
add_test(NAME x11.desktop_start
  COMMAND ${RAPITUM_XVFB} sh ${CMAKE_CURRENT_LIST_DIR}/desktop_start_test.sh $<TARGET_FILE:rapitum>
          $<TARGET_FILE:x11_close>)
set_tests_properties(x11.desktop_start PROPERTIES TIMEOUT 120 LABELS x11 ENVIRONMENT RAPITUM_XVFB_SCREEN=2560x1600x24)

# Full screen at fit on a 1920 x 1080 screen, and a window kept to the screen.
add_test(NAME x11.desktop_fit
  COMMAND ${RAPITUM_XVFB} sh ${CMAKE_CURRENT_LIST_DIR}/desktop_fit_test.sh $<TARGET_FILE:desktop_show>)
set_tests_properties(x11.desktop_fit PROPERTIES TIMEOUT 120 LABELS x11 ENVIRONMENT RAPITUM_XVFB_SCREEN=1920x1080x24)

# A window resized far past the screen from outside, with no window manager to refuse it.
# Alone: a frame the game presents at the huge size before it sees the resize
# takes the renderer many seconds on a busy machine.
rapitum_x11_test(x11.huge_resize huge_resize_test.sh ${CMAKE_BINARY_DIR} $<TARGET_FILE:desktop_show>)
set_tests_properties(x11.huge_resize PROPERTIES RUN_SERIAL ON)
