# cmake -DVELMORA=EXE -DPREFS=FILE -DRUNS="a.scenario:MS|b.scenario:MS" -P RunCase.cmake
file(REMOVE ${PREFS} ${PREFS}-wal ${PREFS}-shm)
string(REPLACE "|" ";" runs "${RUNS}")
foreach(run IN LISTS runs)
  string(REPLACE ":" ";" parts "${run}")
  list(GET parts 0 scenario)
  list(GET parts 1 clock)
  execute_process(
    COMMAND ${VELMORA} --headless --language tr --prefs ${PREFS} --device-clock-ms ${clock}
            --scenario ${scenario}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${scenario} with the device clock at ${clock} ms:\n${out}${err}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${scenario} ended with status ${status}")
  endif()
endforeach()
