# cmake -DPROGRAM=<zelvik> -DPAGE=<zelvik.1> -P ManPageOptions.cmake
# The manual page lists the options that the program's own --help prints, no more and no fewer: each option
# of --help is an entry of the page's OPCJE (options) section, and each entry there is an option of --help.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb ${PROGRAM} --help
  RESULT_VARIABLE exit_code OUTPUT_VARIABLE help ERROR_VARIABLE err TIMEOUT 60)
if(NOT exit_code STREQUAL "0" OR help STREQUAL "")
  message(FATAL_ERROR "zelvik --help printed no usage\nexit code: ${exit_code}\nout: ${help}\nerr: ${err}")
endif()

# The options of a text: "-h" and "--score" at the start of a line or after a blank or a comma.
function(options_of text result)
  string(REGEX MATCHALL "(^|[\n ,])--?[A-Za-z][A-Za-z0-9-]*" found "${text}")
  set(options)
  foreach(option IN LISTS found)
    string(REGEX REPLACE "^[\n ,]" "" option "${option}")
    list(APPEND options "${option}")
  endforeach()
  list(REMOVE_DUPLICATES options)
  list(SORT options)
  set(${result} "${options}" PARENT_SCOPE)
endfunction()

options_of("${help}" help_options)
if(NOT help_options)
  message(FATAL_ERROR "zelvik --help names no option:\n${help}")
endif()

# The page's entries: in its OPCJE section, the line after each .TP, with roff's minus signs and font
# changes read as the text they print.
file(STRINGS "${PAGE}" lines ENCODING UTF-8)
set(section "")
set(tag FALSE)
set(entries "")
foreach(line IN LISTS lines)
  if(line MATCHES "^\\.SH +\"?([^\"]*)")
    set(section "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^\\.TP")
    set(tag TRUE)
  elseif(tag)
    set(tag FALSE)
    if(section STREQUAL "OPCJE")
      string(APPEND entries " ${line}")
    endif()
  endif()
endforeach()
string(REPLACE "\\-" "-" entries "${entries}")
string(REGEX REPLACE "\\\\f[BIRP]" "" entries "${entries}")
string(REGEX REPLACE "^\\.[A-Z]+ " "" entries "${entries}")
string(REGEX REPLACE " \\.[A-Z]+ " " " entries "${entries}")
string(REPLACE "\"" " " entries "${entries}")
options_of("${entries}" page_options)

if(NOT help_options STREQUAL page_options)
  set(missing ${help_options})
  list(REMOVE_ITEM missing ${page_options})
  set(extra ${page_options})
  list(REMOVE_ITEM extra ${help_options})
  message(FATAL_ERROR "The manual page's options differ from zelvik --help:\n"
    "  only in --help: ${missing}\n  only in ${PAGE}: ${extra}\n--help:\n${help}")
endif()
message(STATUS "zelvik --help and the manual page: ${help_options}")
