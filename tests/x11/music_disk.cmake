# Music through the real sound card, written to a file by SDL's disk audio driver.
add_executable(music_show ${CMAKE_CURRENT_LIST_DIR}/music_show.cpp)
target_link_libraries(music_show PRIVATE elframework rapitum_data)
target_include_directories(music_show PRIVATE ${PROJECT_SOURCE_DIR}/tests)
rapitum_x11_test(x11.music_disk music_disk_test.sh $<TARGET_FILE:music_show>)
