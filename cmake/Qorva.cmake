# Build conventions shared by every folder.

set(QORVA_WARNINGS -Wall -Wextra -Wshadow=local -Wnon-virtual-dtor -Woverloaded-virtual
    -Wno-unused-parameter)

# Adds every direct sub-folder of PARENT that has a CMakeLists.txt, in name order.
function(qorva_add_subdirectories parent)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR}/${parent}
       ${CMAKE_SOURCE_DIR}/${parent}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(EXISTS ${CMAKE_SOURCE_DIR}/${parent}/${child}/CMakeLists.txt)
      add_subdirectory(${CMAKE_SOURCE_DIR}/${parent}/${child} ${CMAKE_BINARY_DIR}/${parent}/${child})
    endif()
  endforeach()
endfunction()

# qorva_library(NAME SOURCES ... [LIBS ...] [QT])
# A static library of our own code: warnings on, its folder is the include root.
function(qorva_library name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${QORVA_WARNINGS})
  set_target_properties(${name} PROPERTIES AUTOMOC ON AUTOUIC ON POSITION_INDEPENDENT_CODE ON)
  if(ARG_LIBS)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  endif()
endfunction()

# qorva_test(NAME SOURCES ... LIBS ...)
# One GoogleTest executable; each case runs as its own CTest test on the offscreen platform.
function(qorva_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${QORVA_WARNINGS})
  set_target_properties(${name} PROPERTIES AUTOMOC ON AUTOUIC ON)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} qorva_test_main)
  add_dependencies(${name} qorva_dist)
  gtest_discover_tests(${name}
    TEST_PREFIX "${name}."
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QORVA_DIST_DIR=${QORVA_DIST_DIR};QORVA_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
               TIMEOUT 300)
endfunction()

include(GoogleTest)

# qorva_benchmark(NAME SOURCES ... LIBS ...): a Google Benchmark executable (not run by the tests);
# its main is benchtargets::run (bench/common/Targets.h), so that it prints its verdicts.
function(qorva_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${QORVA_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  # Targets.h: the shared main that repeats each case and prints the verdicts.
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/bench/common)
  add_dependencies(${name} qorva_dist)
endfunction()
