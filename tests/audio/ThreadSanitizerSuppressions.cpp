// OpenAL Soft hands sources and buffers to its mixer thread through atomics inside its own,
// uninstrumented library; ThreadSanitizer sees only the memory copies on either side and
// reports them as races. Our own locking (the music player's) stays checked.
extern "C" const char* __tsan_default_suppressions();

extern "C" const char* __tsan_default_suppressions()
{
    return "race:libopenal.so.1\n";
}
