# The web page (Emscripten, included by app/CMakeLists.txt): velmora.js and velmora.wasm, the assets
# packed into velmora.data, the page, its manifest and icons, and the service worker that keeps all
# of them for offline use; site/ holds those files alone, to be copied to a web server.
set(web_dir ${PROJECT_BINARY_DIR})

# The page's fonts keep only the scripts the app writes in (Latin with Turkish, punctuation,
# currency and arrows, a few symbols), with their kerning: a fifth of the download of the whole
# fonts. pyftsubset is Debian's fonttools.
find_program(PYFTSUBSET pyftsubset REQUIRED)
set(web_fonts ${PROJECT_BINARY_DIR}/web-assets/fonts)
set(font_files "")
foreach(font ${DEJAVU_SANS} ${DEJAVU_SANS_BOLD})
  get_filename_component(name ${font} NAME)
  add_custom_command(OUTPUT ${web_fonts}/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${web_fonts}
    COMMAND ${PYFTSUBSET} ${font} --output-file=${web_fonts}/${name} --legacy-kern
            --layout-features=* --notdef-outline
            --unicodes=U+0000-024F,U+0300-036F,U+2000-206F,U+20A0-20CF,U+2100-21FF,U+2600-26FF
    DEPENDS ${font}
    COMMENT "Subsetting ${name} for the web page"
    VERBATIM)
  list(APPEND font_files ${web_fonts}/${name})
endforeach()
add_custom_target(velmora_web_fonts DEPENDS ${font_files})
add_dependencies(velmora velmora_web_fonts)
set_property(TARGET velmora APPEND PROPERTY LINK_DEPENDS ${font_files})
target_link_options(velmora PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1
  # The renderer draws with WebGL 1 alone: enabling each extension the browser offers costs the
  # start about 50 ms of round trips to the GPU process.
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  -sENVIRONMENT=web
  # SDL's web audio (where the browser has no AudioWorklet; it resumes the page's AudioContext at
  # the first tap, as browsers require) needs two helpers of Emscripten's that only Emscripten's own SDL port would pull in; the
  # page's frames (engine/backends/sdl/WebPage.cpp) a third.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/library-functions.json
  "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"addRunDependency\",\"removeRunDependency\"]"
  "SHELL:--preload-file ${VELMORA_BUILD_ASSETS}/layout@/assets/layout"
  "SHELL:--preload-file ${VELMORA_BUILD_ASSETS}/shaders@/assets/shaders"
  "SHELL:--preload-file ${web_fonts}@/assets/fonts")
# The generated sounds by name, not their folder, so nothing else left there is downloaded.
foreach(file ${VELMORA_SOUNDS})
  file(RELATIVE_PATH name ${VELMORA_BUILD_ASSETS} ${file})
  target_link_options(velmora PRIVATE "SHELL:--preload-file ${file}@/assets/${name}")
endforeach()
set_property(TARGET velmora APPEND PROPERTY LINK_DEPENDS ${VELMORA_SOUNDS})
set_target_properties(velmora PROPERTIES SUFFIX .js)

# The generated images are files of the page, which the browser decodes (index.html says why); not
# the window's icon, which a page has none of (the manifest's icons are separate files).
set(pictures ${VELMORA_IMAGES})
list(FILTER pictures EXCLUDE REGEX "/icon\\.png$")
set(picture_files "")
set(quoted "")
foreach(file ${pictures})
  file(RELATIVE_PATH name ${web_dir} ${file})
  list(APPEND picture_files ${name})
  list(APPEND quoted "\"${name}\"")
endforeach()
list(JOIN quoted ", " VELMORA_WEB_PICTURES)
set_property(TARGET velmora APPEND PROPERTY LINK_DEPENDS ${pictures})  # the worker's list hashes them
configure_file(${CMAKE_CURRENT_LIST_DIR}/index.html ${web_dir}/index.html @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/manifest.webmanifest ${web_dir}/manifest.webmanifest
               COPYONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/mirror.js ${web_dir}/mirror.js COPYONLY)
# The sound's AudioWorklet processor (engine/backends/sdl/WebSound.h).
configure_file(${CMAKE_CURRENT_LIST_DIR}/audio-worklet.js ${web_dir}/audio-worklet.js COPYONLY)
# The notices of the work of others in the page, which its About panel opens: the Debian
# package's copyright file, then the full text of the Apache License that Mbed TLS and LLVM's
# libraries ask to travel with their code (Debian's base-files has it).
find_file(VELMORA_APACHE_LICENSE Apache-2.0 PATHS /usr/share/common-licenses NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(READ ${PROJECT_SOURCE_DIR}/packaging/copyright notices)
file(READ ${VELMORA_APACHE_LICENSE} apache_license)
file(GENERATE OUTPUT ${web_dir}/notices.txt CONTENT
     "${notices}\n\nThe Apache License, Version 2.0, as the stanzas above name it:\n\n${apache_license}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/packaging/copyright ${VELMORA_APACHE_LICENSE})
set_property(TARGET velmora APPEND PROPERTY LINK_DEPENDS ${web_dir}/notices.txt)  # listed, below
# The page's scripts beside the app's: one live tab per store and its notices, and leaving.
foreach(script store.js leaving.js)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${script} ${web_dir}/${script} COPYONLY)
endforeach()
add_custom_command(TARGET velmora POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${VELMORA_ICONS}/256.png ${web_dir}/icon-256.png
  COMMAND ${CMAKE_COMMAND} -E copy ${VELMORA_ICONS}/512.png ${web_dir}/icon-512.png
  COMMAND ${CMAKE_COMMAND} -E copy ${VELMORA_ICONS}/maskable-512.png ${web_dir}/icon-maskable-512.png
  # The manifest's screenshots are the README's pictures of the Title and an answer.
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/docs/screenshots/title.png
          ${web_dir}/screenshot-title.png
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/docs/screenshots/answer.png
          ${web_dir}/screenshot-answer.png
  COMMAND ${CMAKE_COMMAND} -DDIR=${web_dir} -DTEMPLATE=${CMAKE_CURRENT_LIST_DIR}/sw.js.in
          "-DFILES=index.html;manifest.webmanifest;mirror.js;audio-worklet.js;notices.txt;store.js;leaving.js;icon-256.png;icon-512.png;icon-maskable-512.png;velmora.js;velmora.wasm;velmora.data;${picture_files}"
          "-DEXTRA=screenshot-title.png;screenshot-answer.png"
          -P ${CMAKE_CURRENT_LIST_DIR}/Site.cmake
  COMMENT "Listing the page's files for the service worker and copying them to site/"
  VERBATIM)
