# The game played with real key presses in the real window.
rapitum_x11_test(x11.play play_test.sh ${CMAKE_BINARY_DIR})
