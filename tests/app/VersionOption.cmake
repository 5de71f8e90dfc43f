# cmake -DPROGRAM=<zelvik> -DVERSION=<project version> -P VersionOption.cmake
# "zelvik --version" prints the name and the version alone and exits 0, without a display to show a window on.
execute_process(COMMAND ${PROGRAM} --version RESULT_VARIABLE exit_code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT exit_code STREQUAL "0")
  message(FATAL_ERROR "zelvik --version exited with ${exit_code}: ${out}${err}")
endif()
if(NOT out STREQUAL "Zelvik ${VERSION}\n")
  message(FATAL_ERROR "zelvik --version printed '${out}', not 'Zelvik ${VERSION}'")
endif()
if(NOT err STREQUAL "")
  message(FATAL_ERROR "zelvik --version wrote to the error output: ${err}")
endif()
