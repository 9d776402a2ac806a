# velmora_cpp_literal(OUT VALUE): VALUE escaped for the inside of a C++ string literal, for the
# build settings that configure_file writes into generated headers.
function(velmora_cpp_literal out value)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  string(REPLACE "\n" "\\n" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()
