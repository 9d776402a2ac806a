# velmora_link_archives(PREFIX): points the imported target PkgConfig::PREFIX, which
# pkg_check_modules(PREFIX ... IMPORTED_TARGET) made, at the module's static archives (the Debian
# -dev packages ship them) instead of its shared libraries. Only the objects the app calls are
# linked in, and no shared library is mapped and relocated for them at start. The web build's
# modules are archives already.
function(velmora_link_archives prefix)
  if(EMSCRIPTEN)
    return()
  endif()
  set(archives)
  foreach(name ${${prefix}_LIBRARIES})
    find_library(${prefix}_${name}_ARCHIVE lib${name}.a HINTS ${${prefix}_LIBRARY_DIRS} REQUIRED)
    list(APPEND archives ${${prefix}_${name}_ARCHIVE})
  endforeach()
  set_property(TARGET PkgConfig::${prefix} PROPERTY INTERFACE_LINK_LIBRARIES ${archives})
endfunction()
