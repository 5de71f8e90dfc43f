# cmake -DPROGRAM=<zelvik> -DWORK=<a folder of the test's own> -P CommandLineOptions.cmake
# The command line as scripts and people meet it, on the real program without a display: a command that made
# a window, or the application object of one, would end in Qt's abort instead of its exit code.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# Runs the program with the given arguments in the work folder; sets exit_code, out and err.
macro(run_zelvik)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
            XDG_CONFIG_HOME=${WORK}/config XDG_DATA_HOME=${WORK}/data ${PROGRAM} ${ARGN}
    WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE exit_code OUTPUT_VARIABLE out ERROR_VARIABLE err)
endmacro()

macro(fail what)
  message(SEND_ERROR "zelvik ${what}\nexit code: ${exit_code}\nout: ${out}\nerr: ${err}")
endmacro()

# --help, -h and -help: the usage on the standard output, every option in it, exit 0.
run_zelvik(--help)
set(help "${out}")
if(NOT exit_code STREQUAL "0" OR NOT err STREQUAL "" OR NOT help MATCHES "^Użycie: zelvik")
  fail("--help: not the usage alone with exit code 0")
endif()
foreach(option "--score PLIK" "--export-cabrillo3 LOG WYNIK" "--export-adif LOG WYNIK" "--version" "-h, --help")
  string(FIND "${help}" "${option}" at)
  if(at EQUAL -1)
    fail("--help: ${option} not listed")
  endif()
endforeach()
foreach(same -h -help)
  run_zelvik(${same})
  if(NOT exit_code STREQUAL "0" OR NOT out STREQUAL help OR NOT err STREQUAL "")
    fail("${same}: not as --help")
  endif()
endforeach()

# Wrong arguments: what is wrong and the usage on the error stream, nothing on the standard output, exit 2.
foreach(arguments "--bogus" "-x" "--score" "--score|log.cbr|extra" "--export-adif|log.cbr"
                  "--export-cabrillo3|in.cbr|out.log|extra" "extra" "--score|log.cbr|--version" "--version|extra"
                  "--version=2" "--help|--bogus")
  string(REPLACE "|" ";" list "${arguments}")
  run_zelvik(${list})
  string(FIND "${err}" "${help}" usage)
  if(NOT exit_code STREQUAL "2" OR NOT out STREQUAL "" OR NOT err MATCHES "^zelvik: " OR usage EQUAL -1)
    fail("${list}: not refused with the usage and exit code 2")
  endif()
endforeach()

# A file without a Cabrillo log: the reason, exit 1.
file(WRITE "${WORK}/empty.cbr" "")
run_zelvik(--score empty.cbr)
if(NOT exit_code STREQUAL "1" OR NOT err STREQUAL "To nie jest plik Cabrillo: empty.cbr\n")
  fail("--score on an empty file")
endif()

# A Cabrillo 3.0 log with a 50 MHz line: the score of the rest, and the line left out said with its number.
file(WRITE "${WORK}/other.log"
  "START-OF-LOG: 3.0\r\nCALLSIGN: SP9XYZ\r\nCONTEST: IARU-HF\r\n"
  "QSO: 50100 CW 2024-07-13 1205 SP9XYZ 599 28 DL1ABC 599 28\r\n"
  "QSO: 14025 CW 2024-07-13 1206 SP9XYZ 599 28 DL1ABC 599 28\r\nEND-OF-LOG:\r\n")
run_zelvik(--score other.log)
if(NOT exit_code STREQUAL "0" OR NOT out MATCHES "\nRazem +1 "
   OR NOT err STREQUAL "Pominięto wierszy nagłówka: 0, wierszy QSO: 1 (nr 4).\n")
  fail("--score on a 3.0 file with a line it cannot read")
endif()

# An export onto its own input: refused, the log byte for byte as it was.
file(READ "${WORK}/other.log" before HEX)
foreach(export --export-adif --export-cabrillo3)
  run_zelvik(${export} other.log ./other.log)
  file(READ "${WORK}/other.log" after HEX)
  if(NOT exit_code STREQUAL "1" OR NOT after STREQUAL before OR NOT err MATCHES "^Nie można zapisać pliku: ")
    fail("${export} onto its own input")
  endif()
endforeach()
