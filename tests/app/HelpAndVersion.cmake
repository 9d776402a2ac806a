# cmake -DVELMORA=EXE -DREADME=README.md -DVERSION=X.Y.Z -P HelpAndVersion.cmake
# --help has one line for each option of the README's table and no option the table lacks (besides
# --help and --version); --version prints the name and the project's version; an unknown option
# fails with a pointer to --help.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${VELMORA} --help RESULT_VARIABLE status OUTPUT_VARIABLE help)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "velmora --help ended with status ${status}")
endif()

file(STRINGS ${README} rows REGEX "^\\| `--")
set(documented --help --version)
foreach(row IN LISTS rows)
  string(REGEX MATCH "^\\| `(--[a-z-]+)" _ "${row}")
  list(APPEND documented ${CMAKE_MATCH_1})
endforeach()

# Option lines are indented and start with a dash.
string(REGEX MATCHALL "\n  [ -][^\n]*" lines "${help}")
set(helped)
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^\n +(-h, )?(--[a-z-]+)")
    message(FATAL_ERROR "not an option line of --help:${line}")
  endif()
  set(option ${CMAKE_MATCH_2})
  if(option IN_LIST helped)
    message(FATAL_ERROR "--help has two lines for ${option}:\n${help}")
  endif()
  if(NOT option IN_LIST documented)
    message(FATAL_ERROR "--help has ${option}, which the README's options table lacks")
  endif()
  list(APPEND helped ${option})
endforeach()
foreach(option IN LISTS documented)
  if(NOT option IN_LIST helped)
    message(FATAL_ERROR "--help has no line for ${option} of the README:\n${help}")
  endif()
endforeach()

execute_process(COMMAND ${VELMORA} --version RESULT_VARIABLE status OUTPUT_VARIABLE version)
if(NOT status EQUAL 0 OR NOT version STREQUAL "velmora ${VERSION}\n")
  message(FATAL_ERROR "velmora --version ended with ${status} and printed:\n${version}")
endif()

execute_process(COMMAND ${VELMORA} --no-such-option RESULT_VARIABLE status ERROR_VARIABLE error)
if(NOT status EQUAL 2 OR NOT error MATCHES "Try 'velmora --help'")
  message(FATAL_ERROR "an unknown option ended with ${status} and said:\n${error}")
endif()
