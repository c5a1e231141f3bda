# A real game recorded and replayed headless.
rapitum_x11_test(x11.record record_test.sh ${CMAKE_BINARY_DIR})
