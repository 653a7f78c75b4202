# Read by ctest once the threaded tests are known. The music tests time a fade against the
# clock, and the searches on two threads keep both cores busy: the two take turns, or a starved
# music thread would fade in jumps.
foreach(test IN LISTS verda_unit_thread_tests verda_audio_thread_tests)
  if(test MATCHES "^(MusicPlayerThreads|GameMusicThreads|AISplitRootThreads)\\.")
    set_tests_properties("${test}" PROPERTIES RESOURCE_LOCK both-cores)
  endif()
endforeach()
