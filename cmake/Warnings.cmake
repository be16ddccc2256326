# Common compile settings for every target of the project.
add_library(plovik_options INTERFACE)
target_compile_options(plovik_options INTERFACE
  -Wall -Wextra -Wpedantic -Wno-missing-field-initializers
  -ffp-contract=off)
# GCC 12 reports overlaps inside its own std::string at -O2 that cannot
# happen (its bug 105329); the warning says nothing about our code there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(plovik_options INTERFACE -Wno-restrict)
endif()
if(PLOVIK_WERROR)
  target_compile_options(plovik_options INTERFACE -Werror)
endif()
if(PLOVIK_SANITIZE)
  target_compile_options(plovik_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(plovik_options INTERFACE -fsanitize=address,undefined)
endif()
# Fuzzing (clang): coverage for libFuzzer everywhere, with the sanitizers.
if(PLOVIK_FUZZ)
  target_compile_options(plovik_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(plovik_options INTERFACE -fsanitize=address,undefined)
endif()
find_program(LLD ld.lld)
if(LLD)
  target_link_options(plovik_options INTERFACE -fuse-ld=lld)
endif()
