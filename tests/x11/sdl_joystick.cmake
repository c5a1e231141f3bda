# Joysticks through the SDL backend, fed by SDL's virtual joysticks.
add_executable(sdl_joystick_test sdl_joystick_test.cpp)
target_link_libraries(sdl_joystick_test PRIVATE test_standin_game test_support GTest::gtest_main)
add_test(NAME x11.sdl_joystick COMMAND ${RAPITUM_XVFB} $<TARGET_FILE:sdl_joystick_test>)
set_tests_properties(x11.sdl_joystick PROPERTIES TIMEOUT 60 LABELS x11)
