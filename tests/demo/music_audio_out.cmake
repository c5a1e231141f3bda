# cmake -DDEMO=eldemo -DKEYS=script -DOUT=file.wav -P music_audio_out.cmake
# The music scene on the headless card: silence before the march starts at
# frame 5, the march, and silence again from its stop at frame 60.
file(REMOVE ${OUT})
execute_process(COMMAND ${DEMO} --headless --seed 1 --scene music --frames 100 --keys ${KEYS} --audio-out ${OUT}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "eldemo ended with ${rc}")
endif()
# 16-bit stereo at 44100 Hz after a 44-byte header: 176400 bytes a second.
file(READ ${OUT} before OFFSET 44 LIMIT 12000 HEX)
if(NOT before MATCHES "^0+$")
  message(FATAL_ERROR "${OUT}: sound before the march was played")
endif()
file(READ ${OUT} playing OFFSET 44000 LIMIT 120000 HEX)
if(NOT playing MATCHES "[1-9a-f]")
  message(FATAL_ERROR "${OUT}: silence where the march plays")
endif()
file(READ ${OUT} stopped OFFSET 194000 LIMIT 80000 HEX)
if(stopped STREQUAL "" OR NOT stopped MATCHES "^0+$")
  message(FATAL_ERROR "${OUT}: no silence after the stop")
endif()
