# Writes DIR/sw.js from TEMPLATE: the cache's name is a hash of every file in FILES, so each new
# build is a new service worker, and the list is what it caches ("./" is the page itself).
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
