# Run after each link of the page (cmake -P): writes DIR/sw.js from TEMPLATE, then DIR/site/, the
# files of FILES and EXTRA and sw.js alone, which is all a web server needs to host the page.
# EXTRA (the manifest's screenshots, which only an install prompt shows) is not kept offline. The worker's
# cache is named after a hash of every file in FILES, so each new build is a new service worker,
# and the list is what it caches ("./" is the page itself).
set(hashes "")
set(list "\"./\"")
foreach(file ${FILES})
  file(SHA256 ${DIR}/${file} hash)
  string(APPEND hashes ${hash})
  string(APPEND list ", \"${file}\"")
endforeach()
string(SHA256 VELMORA_BUILD_HASH "${hashes}")
string(SUBSTRING ${VELMORA_BUILD_HASH} 0 16 VELMORA_BUILD_HASH)
set(VELMORA_BUILD_FILES ${list})
configure_file(${TEMPLATE} ${DIR}/sw.js @ONLY)

# Made anew, so that nothing of an earlier build stays in it.
file(REMOVE_RECURSE ${DIR}/site)
foreach(file ${FILES} ${EXTRA} sw.js)
  get_filename_component(folder ${DIR}/site/${file} DIRECTORY)
  file(COPY ${DIR}/${file} DESTINATION ${folder})
endforeach()
