# Our own code builds with every common warning, and a warning fails the build (a build may
# name warnings it leaves out in VERDA_WARNING_EXCEPTIONS).
function(verda_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror ${VERDA_WARNING_EXCEPTIONS})
endfunction()
