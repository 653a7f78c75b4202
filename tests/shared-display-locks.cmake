# Read by ctest once the tests are known. The GL tests that map windows of their own on the
# shared X display take the end-to-end tests' lock: a window mapped over the game's takes the
# keyboard from it or hides it, and a level being played pauses.
foreach(test IN LISTS verda-gl-tests_TESTS)
  if(test MATCHES "^(WindowPlacement|SharedMemoryPresent)\\.")
    set_tests_properties("${test}" PROPERTIES RESOURCE_LOCK verda-display)
  endif()
endforeach()
