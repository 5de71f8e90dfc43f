# cmake -DIN=<file> -DOUT=<file.gz> -P Gzip.cmake
# Compresses as Debian keeps its documentation: at the highest level, without the file's name and time, so
# that the same text always gives the same bytes.
execute_process(COMMAND gzip -9nc "${IN}" OUTPUT_FILE "${OUT}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE "${OUT}")
  message(FATAL_ERROR "gzip ${IN}: ${result}")
endif()
