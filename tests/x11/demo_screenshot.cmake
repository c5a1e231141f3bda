# The primitives, packs and effects scenes of the demo, real window against headless.
rapitum_x11_test(x11.demo_screenshot demo_screenshot_test.sh ${CMAKE_BINARY_DIR} $<TARGET_FILE:png_compare>
                 primitives packs effects)
