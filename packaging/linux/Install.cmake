# Installs the desktop integration under the GNUInstallDirs paths, where desktops, AppStream
# and man look for it.
set(doc_dir "${CMAKE_INSTALL_DATADIR}/doc/konturin")

# The files that name the version, the release date, the author or the home page, filled in from
# cmake/ProjectFacts.cmake.
include(${PROJECT_SOURCE_DIR}/cmake/Rfc2822Date.cmake)
konturin_rfc2822_date(${KONTURIN_RELEASE_DATE} KONTURIN_RELEASE_DATE_RFC2822)  # the changelog's
set(generated "${CMAKE_CURRENT_BINARY_DIR}/linux")
foreach(file konturin.1 konturin-render.1 changelog copyright)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/linux/${file}.in ${generated}/${file} @ONLY)
endforeach()
foreach(kind desktop metainfo.xml)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/linux/konturin.${kind}.in
                 ${generated}/${KONTURIN_APP_ID}.${kind} @ONLY)
endforeach()

install(FILES ${generated}/${KONTURIN_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${generated}/${KONTURIN_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon: the SVG for desktops that scale it, and PNGs for those (and for AppStream catalogue
# tools) that only take fixed sizes.
install(FILES ${KONTURIN_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
set(icon_pngs)
foreach(size 16 22 24 32 48 64 128 256)
  set(png "${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}/konturin.png")
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}
    COMMAND konturin-icon png ${KONTURIN_ICON_SVG} ${size} ${png}
    DEPENDS konturin-icon ${KONTURIN_ICON_SVG}
    COMMENT "Drawing the ${size}x${size} icon"
    VERBATIM)
  list(APPEND icon_pngs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Debian wants manual pages and changelogs compressed, and gzip -n keeps the bytes free of
# time stamps so that two builds give the same package.
find_program(KONTURIN_GZIP gzip REQUIRED)
function(konturin_gzip source output)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${KONTURIN_GZIP} -9 -n -c ${source} > ${output}
    DEPENDS ${source}
    VERBATIM)
endfunction()
set(compressed)
foreach(page konturin.1 konturin-render.1)
  konturin_gzip(${generated}/${page} ${CMAKE_CURRENT_BINARY_DIR}/${page}.gz)
  list(APPEND compressed ${CMAKE_CURRENT_BINARY_DIR}/${page}.gz)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
konturin_gzip(${generated}/changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
list(APPEND compressed ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)

add_custom_target(konturin_desktop_files ALL DEPENDS ${icon_pngs} ${compressed})

install(FILES ${generated}/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
        DESTINATION ${doc_dir})
file(GLOB example_scripts CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/examples/*.txt")
install(FILES ${example_scripts} DESTINATION ${doc_dir}/examples)

# Debian links its programs with full RELRO so the dynamic relocations are read-only after the
# start; ours follow.
foreach(program konturin konturin-render)
  if(TARGET ${program})
    target_link_options(${program} PRIVATE "LINKER:-z,relro,-z,now")
  endif()
endforeach()
