# konturin_warnings(<target>): the project's warning set, errors when KONTURIN_WERROR is on.
function(konturin_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 /utf-8)
    if(KONTURIN_WERROR)
      target_compile_options(${target} PRIVATE /WX)
    endif()
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
                                             -Wnon-virtual-dtor -Wold-style-cast)
    if(KONTURIN_WERROR)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endif()
endfunction()

# konturin_sources(<var> <dir>): the .cpp files of one folder. Each layer is one folder, so a new
# file joins its layer by being put there.
function(konturin_sources var dir)
  file(GLOB found CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(${var} ${found} PARENT_SCOPE)
endfunction()
