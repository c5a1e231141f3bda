# The shell's message box, present pacing and full-screen release in the real
# window; the minimise test runs under a window manager (openbox).
add_executable(shell_show ${CMAKE_CURRENT_LIST_DIR}/shell_show.cpp)
target_link_libraries(shell_show PRIVATE elframework)
# Its Xlib wrappers must be the ones SDL calls.
set_target_properties(shell_show PROPERTIES ENABLE_EXPORTS ON)
rapitum_x11_test(x11.box_dispatch box_dispatch_test.sh $<TARGET_FILE:shell_show>)
rapitum_x11_test(x11.vsync_switch vsync_switch_test.sh $<TARGET_FILE:shell_show>)
rapitum_x11_test(x11.fullscreen_minimise fullscreen_minimise_test.sh $<TARGET_FILE:shell_show>)
