# VERDA_SANITIZE=address,undefined or VERDA_SANITIZE=thread instruments every target. The
# standard library checks its own preconditions there too: an index past the end of a
# container aborts instead of reading a neighbour's memory.
if(VERDA_SANITIZE)
  add_compile_options(-fsanitize=${VERDA_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=${VERDA_SANITIZE})
endif()
