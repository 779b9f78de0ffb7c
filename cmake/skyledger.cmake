# One static library per subsystem, made of every .cpp file in its folder
# (and in its generated/ subfolder), so that adding a source file needs no
# edit here.
function(skyledger_library name dir)
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp
       ${CMAKE_SOURCE_DIR}/src/${dir}/generated/*.cpp)
  if(NOT sources)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    if(ARGN)
      target_link_libraries(${name} INTERFACE ${ARGN})
    endif()
    return()
  endif()
  add_library(${name} STATIC ${sources})
  # Generated tables need no debug description: for the ephemeris stores of
  # a hundred years it would be as large again as the tables themselves.
  file(GLOB generated CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/generated/*.cpp)
  if(generated)
    set_source_files_properties(${generated} TARGET_DIRECTORY ${name} PROPERTIES COMPILE_OPTIONS -g0)
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  if(ARGN)
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
endfunction()

# One GoogleTest binary per test folder: every *_test.cpp in tests/<dir>,
# linked with the libraries named after it. TIMEOUT n after the libraries
# bounds each test at n seconds (default 300).
function(skyledger_test name dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "TIMEOUT" "")
  set(timeout 300)
  if(arg_TIMEOUT)
    set(timeout ${arg_TIMEOUT})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${arg_UNPARSED_ARGUMENTS} GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  # End-to-end tests find the program and the shipped data through these.
  target_compile_definitions(${name} PRIVATE
    SKYLEDGER_BINARY="$<TARGET_FILE:skyledger>"
    SKYLEDGER_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  # Only the tests that run the program wait for it; unit tests must not wait
  # for (or fail on) every other subsystem being linkable.
  if(name STREQUAL "e2e_tests" OR name STREQUAL "random_script_tests")
    add_dependencies(${name} skyledger)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${timeout})
endfunction()
