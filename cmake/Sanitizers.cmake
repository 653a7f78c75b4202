# VERDA_SANITIZE=address,undefined or VERDA_SANITIZE=thread instruments every target.
if(VERDA_SANITIZE)
  add_compile_options(-fsanitize=${VERDA_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${VERDA_SANITIZE})
endif()
