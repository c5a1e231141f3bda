# The real window when the desktop misbehaves: starts, focus, minimise, devices, fonts, a box, a read-only folder.
rapitum_x11_test(x11.faults faults_test.sh ${CMAKE_BINARY_DIR} $<TARGET_FILE:x11_close>)
