# cmake -DPROGRAM=<zelvik> -DWORK=<empty folder> -P ScoreOwnZone.cmake
# "zelvik --score FILE" takes the own ITU zone set by hand from the options' file only for the own call it
# was set for. The log is DA0HQ's, whose lines send the society's letters rather than a zone, so the own
# zone is the one set by hand where it counts and the country file's (Germany, 28) otherwise: W1ABC in zone
# 8 is then 1 point or 5.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/config/Zelvik)
string(CONCAT log
  "START-OF-LOG: 2.0\r\nCONTEST: IARU-HF\r\nCALLSIGN: DA0HQ\r\n"
  "QSO: 14000 CW 2024-07-13 1200 DA0HQ         599 DARC   W1ABC         599 8\r\n"
  "END-OF-LOG:\r\n")
file(WRITE ${WORK}/da0hq.cbr "${log}")

# The points of the total line, run with the options' file as given.
function(points_with options result)
  file(WRITE ${WORK}/config/Zelvik/Zelvik.ini "${options}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env HOME=${WORK} XDG_CONFIG_HOME=${WORK}/config XDG_DATA_HOME=${WORK}/data
            ${PROGRAM} --score ${WORK}/da0hq.cbr
    RESULT_VARIABLE exit_code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT exit_code STREQUAL "0")
    message(FATAL_ERROR "zelvik --score exited with ${exit_code}: ${out}${err}")
  endif()
  if(NOT out MATCHES "\nRazem +1 +([0-9]+) ")
    message(FATAL_ERROR "no total line of one QSO in:\n${out}")
  endif()
  set(${result} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

foreach(case
    "set for DA0HQ|[score]\nownItuZone=8\nownItuZoneCall=DA0HQ\n|1"
    "set for another call|[score]\nownItuZone=8\nownItuZoneCall=SP5XYZ\n|5"
    "set by an earlier version, for no call|[score]\nownItuZone=8\n|5"
    "none set|[score]\nshown=true\n|5")
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 options)
  list(GET fields 2 expected)
  string(REPLACE "\\n" "\n" options "${options}")
  points_with("${options}" points)
  if(NOT points STREQUAL expected)
    message(FATAL_ERROR "own zone ${name}: ${points} points, not ${expected}")
  endif()
endforeach()
