# Common compile settings for every target of the project.
add_library(plovik_options INTERFACE)
target_compile_options(plovik_options INTERFACE
  -Wall -Wextra -Wpedantic -Wno-missing-field-initializers
  -ffp-contract=off)
if(PLOVIK_WERROR)
  target_compile_options(plovik_options INTERFACE -Werror)
endif()
if(PLOVIK_SANITIZE)
  target_compile_options(plovik_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(plovik_options INTERFACE -fsanitize=address,undefined)
endif()
find_program(LLD ld.lld)
if(LLD)
  target_link_options(plovik_options INTERFACE -fuse-ld=lld)
endif()
