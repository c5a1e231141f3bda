# Real key presses through the X server (xdotool) to the real window.
rapitum_x11_test(x11.input_keys input_keys_test.sh $<TARGET_FILE:rapitum>)
