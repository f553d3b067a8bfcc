# Compiler warnings and the sanitizer/fuzz switches, applied to every target of the project.
add_library(velmor_warnings INTERFACE)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(velmor_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(velmor_warnings INTERFACE -Wshadow=local)
  endif()
  if(VELMOR_WERROR)
    target_compile_options(velmor_warnings INTERFACE -Werror)
  endif()
endif()

if(VELMOR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # With the sanitizers' instrumentation at -O1, g++ 12 reports uninitialised reads inside
  # libstdc++'s own std::function and std::regex that do not exist; the normal build keeps the
  # warning.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(velmor_warnings INTERFACE -Wno-maybe-uninitialized)
  endif()
endif()

if(VELMOR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VELMOR_FUZZ needs clang (libFuzzer)")
  endif()
  # -fno-sanitize=function: clang 14 cannot emit that check's prologue data in coroutines that
  # also carry the fuzzer's coverage counters ("Cannot represent a difference across sections").
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
    -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
