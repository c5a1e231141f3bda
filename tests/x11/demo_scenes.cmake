# Demo scenes in the real window, frame for frame as headless. The text scene
# runs until its typewriter has shown the whole paragraph (two frames a
# character at 60 frames a second).
if(TARGET eldemo)
  rapitum_x11_test(x11.demo_text demo_scene_test.sh ${CMAKE_BINARY_DIR} $<TARGET_FILE:png_compare> text 360)
endif()
