# The text test program: formatted lines and a wrapped box in the real window.
add_executable(text_show ${CMAKE_CURRENT_LIST_DIR}/text_show.cpp)
target_link_libraries(text_show PRIVATE elframework)
target_include_directories(text_show PRIVATE ${PROJECT_SOURCE_DIR}/tests)
rapitum_x11_test(x11.text_screenshot text_screenshot_test.sh $<TARGET_FILE:text_show> $<TARGET_FILE:x11_close>)
