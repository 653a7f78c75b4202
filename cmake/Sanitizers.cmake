# VERDA_SANITIZE=address,undefined or VERDA_SANITIZE=thread instruments every target. The
# standard library checks its own preconditions there too: an index past the end of a
# container aborts instead of reading a neighbour's memory.
if(VERDA_SANITIZE)
  add_compile_options(-fsanitize=${VERDA_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=${VERDA_SANITIZE})
endif()

# VERDA_FUZZ=ON (with clang) builds the libFuzzer targets of tests/fuzz; every object is
# instrumented for them, with AddressSanitizer and UndefinedBehaviorSanitizer.
option(VERDA_FUZZ "Build the libFuzzer targets (clang only)" OFF)
if(VERDA_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=all)
  # clang warns of private fields no member function reads, which gcc (the game's compiler)
  # does not: the fuzz build looks for faults, not for style.
  set(VERDA_WARNING_EXCEPTIONS -Wno-unused-private-field)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=address,undefined)
endif()
