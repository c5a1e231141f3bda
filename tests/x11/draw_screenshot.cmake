# The display test program: keyed, opaque and clipped draws in the real window.
add_executable(draw_show ${CMAKE_CURRENT_LIST_DIR}/draw_show.cpp)
target_link_libraries(draw_show PRIVATE elframework)
target_include_directories(draw_show PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_include_directories(draw_show PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../draw)
rapitum_x11_test(x11.draw_screenshot draw_screenshot_test.sh $<TARGET_FILE:draw_show> $<TARGET_FILE:x11_close>)
