# Every outside library, found once here. All come from Debian packages (scripts/setup).
find_package(Threads REQUIRED)
find_package(Boost 1.81 REQUIRED COMPONENTS json regex program_options)
find_package(OpenSSL REQUIRED)
find_package(CURL REQUIRED)               # FindCURL: libcurl ships no CMake config
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(XXHASH REQUIRED IMPORTED_TARGET libxxhash)
pkg_check_modules(LIBPQ REQUIRED IMPORTED_TARGET libpq)   # the server's PostgreSQL store

if(VELMOR_BUILD_CLIENT)
  find_package(SDL2 REQUIRED)
  pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
  pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
  pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
  pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)   # GL function loading
  # Where SDL plays through ALSA, alsa-lib's own error lines are routed into the log.
  find_package(ALSA)
endif()

if(VELMOR_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(VELMOR_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
