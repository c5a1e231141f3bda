# A real game recorded and replayed headless.
rapitum_x11_test(x11.record record_test.sh ${CMAKE_BINARY_DIR})
rapitum_x11_test(x11.hang_up hang_up_test.sh ${CMAKE_BINARY_DIR})
