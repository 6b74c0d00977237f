# Warnings and sanitizers for every target of ours (not for the libraries we use).
add_compile_options(-Wall -Wextra)
if(STORMWING_WERROR)
  add_compile_options(-Werror)
endif()
if(STORMWING_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
