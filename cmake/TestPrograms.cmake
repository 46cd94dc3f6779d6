# konturin_test_code(<target> [<header>...]): how the test programs' own code is compiled.
# Their code arranges and checks; the code under test, in the layers' libraries, keeps the
# build's optimisation. At -O1 with line tables only, the tests compile in about two thirds of
# the time, and the sanitizers' stack traces still name every line. The headers, if given, are
# precompiled once for the target instead of being read again by each of its files: worth it
# where every file reads the same large headers (Qt's widgets and GoogleTest).
function(konturin_test_code target)
  if(NOT MSVC)
    target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O1 -g1>)
  endif()
  if(ARGN)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()
