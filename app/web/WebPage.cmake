# The web page (Emscripten, included by app/CMakeLists.txt): velmora.js and velmora.wasm, the assets packed into velmora.data, the
# page, its manifest and icons, and the service worker that keeps all of them for offline use.
set(web_dir ${PROJECT_BINARY_DIR})
target_link_options(velmora PRIVATE
  -sASYNCIFY  # the app's own loop runs as it is, returning to the browser between frames
  -sALLOW_MEMORY_GROWTH=1
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1
  -sENVIRONMENT=web
  # SDL's web audio (which resumes the page's AudioContext at the first tap, as browsers require)
  # needs two helpers of Emscripten's that only Emscripten's own SDL port would pull in.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/library-functions.json
  "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"addRunDependency\",\"removeRunDependency\"]"
  "SHELL:--preload-file ${VELMORA_BUILD_ASSETS}/layout@/assets/layout"
  "SHELL:--preload-file ${VELMORA_BUILD_ASSETS}/shaders@/assets/shaders"
  "SHELL:--preload-file ${VELMORA_BUILD_ASSETS}/fonts@/assets/fonts"
  "SHELL:--preload-file ${VELMORA_BUILD_ASSETS}/sounds@/assets/sounds"
  "SHELL:--preload-file ${VELMORA_BUILD_ASSETS}/images@/assets/images")
set_target_properties(velmora PROPERTIES SUFFIX .js)

set(page_files index.html manifest.webmanifest)
foreach(file ${page_files})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${file} ${web_dir}/${file} COPYONLY)
endforeach()
add_custom_command(TARGET velmora POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${VELMORA_ICONS}/256.png ${web_dir}/icon-256.png
  COMMAND ${CMAKE_COMMAND} -E copy ${VELMORA_ICONS}/512.png ${web_dir}/icon-512.png
  COMMAND ${CMAKE_COMMAND} -DDIR=${web_dir} -DTEMPLATE=${CMAKE_CURRENT_LIST_DIR}/sw.js.in
          "-DFILES=index.html;manifest.webmanifest;icon-256.png;icon-512.png;velmora.js;velmora.wasm;velmora.data"
          -P ${CMAKE_CURRENT_LIST_DIR}/ServiceWorker.cmake
  COMMENT "Listing the page's files for the service worker"
  VERBATIM)
