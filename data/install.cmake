# What makes Vorn a desktop program once installed: the menu entry, the icons
# (also built into the program as its window icon), the circuit file type, the
# software-centre metadata, the manual pages, the shell completion, the
# example circuits and the JSON Schema of a circuit's JSON form. Included from the top-level CMakeLists.txt.

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(GZIP gzip REQUIRED)

set(VORN_DATA_DIR ${CMAKE_CURRENT_LIST_DIR})
set(VORN_DATA_BUILD ${CMAKE_BINARY_DIR}/data)
set(VORN_HICOLOR ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
set(VORN_ICON_SIZES 16 22 24 32 48 64 128 256)

# PNG sizes of the two drawings for the hicolor theme: the program (apps) and
# its circuit files (mimetypes).
set(VORN_DATA_OUTPUTS)
foreach(icon vorn:apps application-x-vorn-circuit:mimetypes)
  string(REPLACE ":" ";" icon ${icon})
  list(GET icon 0 name)
  list(GET icon 1 context)
  install(FILES ${VORN_DATA_DIR}/icons/${name}.svg DESTINATION ${VORN_HICOLOR}/scalable/${context})
  foreach(size ${VORN_ICON_SIZES})
    set(png ${VORN_DATA_BUILD}/icons/${name}-${size}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${VORN_DATA_BUILD}/icons
      COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${png}
              ${VORN_DATA_DIR}/icons/${name}.svg
      DEPENDS ${VORN_DATA_DIR}/icons/${name}.svg
      COMMENT "Rendering ${name} at ${size} pixels" VERBATIM)
    install(FILES ${png} DESTINATION ${VORN_HICOLOR}/${size}x${size}/${context} RENAME ${name}.png)
    list(APPEND VORN_DATA_OUTPUTS ${png})
  endforeach()
endforeach()

# The window icon is built into the program, so that it needs no installed theme.
set(qrc ${VORN_DATA_BUILD}/window_icon.qrc)
set(qrc_text "<RCC>\n  <qresource prefix=\"/icons\">\n")
foreach(size ${VORN_ICON_SIZES})
  string(APPEND qrc_text "    <file alias=\"vorn-${size}.png\">icons/vorn-${size}.png</file>\n")
endforeach()
string(APPEND qrc_text "  </qresource>\n</RCC>\n")
file(CONFIGURE OUTPUT ${qrc} CONTENT "${qrc_text}")
set(VORN_WINDOW_ICON_QRC ${qrc})

# Manual pages and the release history, compressed as Debian wants them (-n:
# no name or time inside, so the same sources give the same bytes).
set(VORN_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/vorn)
foreach(file man/vorn.1:${CMAKE_INSTALL_MANDIR}/man1 man/vorn-cli.1:${CMAKE_INSTALL_MANDIR}/man1
             changelog:${VORN_DOC_DIR})
  string(REPLACE ":" ";" file ${file})
  list(GET file 0 source)
  list(GET file 1 destination)
  # The manual pages' footers carry the project version.
  configure_file(${VORN_DATA_DIR}/${source} ${VORN_DATA_BUILD}/${source} @ONLY)
  set(gz ${VORN_DATA_BUILD}/${source}.gz)
  add_custom_command(OUTPUT ${gz}
    COMMAND ${GZIP} -9 -n -c ${VORN_DATA_BUILD}/${source} > ${gz}
    DEPENDS ${VORN_DATA_BUILD}/${source}
    COMMENT "Compressing ${source}")
  install(FILES ${gz} DESTINATION ${destination})
  list(APPEND VORN_DATA_OUTPUTS ${gz})
endforeach()

add_custom_target(vorn_data ALL DEPENDS ${VORN_DATA_OUTPUTS})

install(FILES ${VORN_DATA_DIR}/vorn.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VORN_DATA_DIR}/vorn-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME vorn.xml)
install(FILES ${VORN_DATA_DIR}/vorn.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${VORN_DATA_DIR}/completion/vorn.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME vorn)
install(FILES ${VORN_DATA_DIR}/completion/vorn-cli.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME vorn-cli)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vorn/examples)
# The JSON Schema of the circuit's JSON form (vorn-cli convert).
install(FILES ${VORN_DATA_DIR}/circuit.schema.json DESTINATION ${CMAKE_INSTALL_DATADIR}/vorn)
# The licence, in Debian's machine-readable form.
install(FILES ${VORN_DATA_DIR}/copyright DESTINATION ${VORN_DOC_DIR})
install(FILES ${VORN_DATA_DIR}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME vorn)
