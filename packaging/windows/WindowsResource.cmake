# The version record and icon that Windows shows for each program, generated from the project's
# version and the product values of cmake/ProjectFacts.cmake.
set(KONTURIN_RC_ICON "${CMAKE_CURRENT_BINARY_DIR}/konturin.ico")
add_custom_command(
  OUTPUT ${KONTURIN_RC_ICON}
  COMMAND konturin-icon ico ${KONTURIN_ICON_SVG} ${KONTURIN_RC_ICON} 16 24 32 48 64 256
  DEPENDS konturin-icon ${KONTURIN_ICON_SVG}
  COMMENT "Packing the Windows icon"
  VERBATIM)
add_custom_target(konturin_windows_icon DEPENDS ${KONTURIN_RC_ICON})

# konturin_version_resource(<target> <description>): compiles the record into <target>.
function(konturin_version_resource target description)
  if(NOT TARGET ${target})
    return()
  endif()
  set(KONTURIN_RC_DESCRIPTION "${description}")
  set(KONTURIN_RC_INTERNAL_NAME "${target}")
  set(KONTURIN_RC_FILE_NAME "${target}.exe")
  set(rc "${CMAKE_CURRENT_BINARY_DIR}/${target}.rc")
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/windows/konturin.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  # The target lives in another folder, so the property must be set in that folder's scope.
  set_source_files_properties(${rc} TARGET_DIRECTORY ${target} PROPERTIES OBJECT_DEPENDS
                                                                         ${KONTURIN_RC_ICON})
  add_dependencies(${target} konturin_windows_icon)
endfunction()

konturin_version_resource(konturin "${KONTURIN_PRODUCT_NAME}")
konturin_version_resource(konturin-render "${KONTURIN_PRODUCT_NAME}: рисунок по сценарию в PNG")
