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
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# clang 14 cannot emit -fsanitize=function's prologue data in some coroutines ("Cannot represent
# a difference across sections"; the server's sessions, and any with the fuzzer's coverage
# counters), so that one check of UBSan's is left out under clang. It comes after the switches
# above: a later -fsanitize=undefined would bring the check back.
if((VELMOR_SANITIZE OR VELMOR_FUZZ) AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_compile_options(-fno-sanitize=function)
endif()
