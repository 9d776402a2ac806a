# cmake -DBUILD=DIR -DSOURCE=DIR -DSTAGE=DIR -DAPP_ID=ID -DICON_SIZES="16;..." -DFONT_DIR=DIR
#       -DAPPSTREAMCLI=EXE|"" -DBUILT=EXE -P InstallRuns.cmake
# Installs the build into STAGE/usr as the package does (STAGE as DESTDIR), checks what a desktop
# expects to find there, and runs the installed velmora on its demo: it must find its assets in the
# install, not in the build tree, and tell the same story as the built one.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${STAGE} ${CMAKE_COMMAND} --install ${BUILD}
                        --prefix /usr
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE error)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${error}")
endif()
set(root ${STAGE}/usr)

foreach(file bin/velmora share/velmora/layout/main.json share/velmora/scenarios/demo.scenario
             share/velmora/images/logo.png share/velmora/sounds/click.wav
             share/velmora/notices.txt
             share/velmora/fonts/DejaVuSans.ttf share/applications/${APP_ID}.desktop
             share/metainfo/${APP_ID}.metainfo.xml)
  if(NOT EXISTS ${root}/${file})
    message(FATAL_ERROR "the install has no ${file}")
  endif()
endforeach()
# Each icon is as large as its folder says (the PNG header's width and height).
foreach(size IN LISTS ICON_SIZES)
  set(icon ${root}/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
  if(NOT EXISTS ${icon})
    message(FATAL_ERROR "the install has no ${size}x${size} icon")
  endif()
  file(READ ${icon} header OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING "${header}" 0 8 width)
  string(SUBSTRING "${header}" 8 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  if(NOT width EQUAL size OR NOT height EQUAL size)
    message(FATAL_ERROR "the ${size}x${size} icon is ${width}x${height}")
  endif()
endforeach()
# Nothing installed leads back into the source or the build tree.
file(GLOB_RECURSE links LIST_DIRECTORIES false ${STAGE}/*)
foreach(link IN LISTS links)
  if(IS_SYMLINK ${link})
    file(READ_SYMLINK ${link} target)
    if(target MATCHES "^(${SOURCE}|${BUILD})(/|$)")
      message(FATAL_ERROR "${link} leads into the source or build tree: ${target}")
    endif()
  endif()
endforeach()

if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate-tree --no-net --strict ${STAGE}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate-tree rejects the install:\n${out}")
  endif()
elseif("$ENV{CI}" STREQUAL "true")
  message(FATAL_ERROR "no appstreamcli (Debian's appstream, scripts/install-deps --package): under "
                      "CI the menu entry and the metainfo must be validated")
else()
  message("no appstreamcli (Debian's appstream): the menu entry and the metainfo are not validated")
endif()

# The fonts as the package's dependency (fonts-dejavu-core) puts them, for links relative to /usr.
if(NOT EXISTS ${STAGE}${FONT_DIR})
  get_filename_component(parent ${STAGE}${FONT_DIR} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${FONT_DIR} ${STAGE}${FONT_DIR} SYMBOLIC)
endif()
set(args --headless --language en --seed 7)
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=VELMORA_ASSETS ${root}/bin/velmora ${args}
                        --prefs ${STAGE}/installed.db
                WORKING_DIRECTORY ${STAGE} RESULT_VARIABLE status OUTPUT_VARIABLE installed
                ERROR_VARIABLE error)
if(NOT status EQUAL 0 OR NOT installed MATCHES "screen=\"Cevap Screen\"")
  message(FATAL_ERROR "the installed velmora ended with ${status}:\n${installed}${error}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=VELMORA_ASSETS ${BUILT} ${args}
                        --prefs ${STAGE}/built.db
                WORKING_DIRECTORY ${STAGE} OUTPUT_VARIABLE built)
if(NOT installed STREQUAL built)
  message(FATAL_ERROR "the installed velmora's demo differs from the built one's:\n"
                      "${installed}\n-- built:\n${built}")
endif()
file(REMOVE_RECURSE ${STAGE})
