# Adds every direct sub-folder of DIR that has a CMakeLists.txt, in name order, so that a new
# module is picked up without touching a shared list.
function(velmor_add_subdirs dir)
  if(EXISTS ${dir}/CMakeLists.txt AND NOT dir STREQUAL CMAKE_CURRENT_SOURCE_DIR)
    add_subdirectory(${dir})
    return()
  endif()
  file(GLOB children LIST_DIRECTORIES true ${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# velmor_library(NAME DIRS d1 d2 ... LINKS l1 l2 ...): a static library of every .cpp under the
# given folders (relative to the current source dir), public include root src/.
function(velmor_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LINKS" ${ARGN})
  set(sources)
  foreach(d ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE velmor_warnings)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_LINKS})
  endif()
endfunction()

# velmor_test(NAME SOURCES... LINKS ...): one GoogleTest program, its tests registered with CTest.
function(velmor_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gtest_main GTest::gmock velmor_warnings)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  # The tests' environment comes through `env` as the test launcher: a list in the ENVIRONMENT
  # property of discovered tests loses every variable after the first.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
    "/usr/bin/env;SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen;VELMOR_SOURCE_DIR=${PROJECT_SOURCE_DIR};VELMOR_BUILD_DIR=${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}")
  set_property(GLOBAL APPEND PROPERTY VELMOR_TEST_TARGETS ${name})
endfunction()

# velmor_tests: every test program and what they need to run (their dependencies: the programs
# and bundles they start or read), and nothing else. The sanitizer pass builds only this.
function(velmor_add_test_aggregate)
  get_property(tests GLOBAL PROPERTY VELMOR_TEST_TARGETS)
  add_custom_target(velmor_tests)
  if(tests)
    add_dependencies(velmor_tests ${tests})
  endif()
endfunction()
