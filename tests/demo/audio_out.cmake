# cmake -DDEMO=eldemo -DSCENE=name -DFRAMES=n -DKEYS=script -DOUT=file.wav
#       "-DSPANS=OFFSET:LENGTH:silent|sound;..." [-DMIN_SIZE=bytes] -P audio_out.cmake
# Runs a demo scene headless with --audio-out and checks the card's output
# (16-bit stereo at 44100 Hz, 176400 bytes a second after a 44-byte header):
# each span of bytes is all silence or holds sound, as named.
file(REMOVE ${OUT})
execute_process(COMMAND ${DEMO} --headless --seed 1 --scene ${SCENE} --frames ${FRAMES} --keys ${KEYS}
                        --audio-out ${OUT}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "eldemo ended with ${rc}")
endif()
file(READ ${OUT} head LIMIT 12 HEX)
if(NOT head MATCHES "^52494646........57415645$")
  message(FATAL_ERROR "${OUT}: not a RIFF WAVE file")
endif()
if(MIN_SIZE)
  file(SIZE ${OUT} size)
  if(size LESS MIN_SIZE)
    message(FATAL_ERROR "${OUT}: ${size} bytes, less than the run")
  endif()
endif()
foreach(span IN LISTS SPANS)
  string(REPLACE ":" ";" parts "${span}")
  list(GET parts 0 offset)
  list(GET parts 1 length)
  list(GET parts 2 want)
  file(READ ${OUT} bytes OFFSET ${offset} LIMIT ${length} HEX)
  if(want STREQUAL "silent" AND (bytes STREQUAL "" OR NOT bytes MATCHES "^0+$"))
    message(FATAL_ERROR "${OUT}: bytes ${offset} to ${offset}+${length} are not silence")
  elseif(want STREQUAL "sound" AND NOT bytes MATCHES "[1-9a-f]")
    message(FATAL_ERROR "${OUT}: bytes ${offset} to ${offset}+${length} are silence")
  endif()
endforeach()
