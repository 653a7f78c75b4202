// Preloaded into the end-to-end tests of the AddressSanitizer build: a library, once loaded,
// stays mapped until the process ends.
//
// Mesa unloads its DRI driver (and libdrm, libpciaccess, libsensors, libelf and libzstd with
// it) in eglTerminate. Blocks those libraries still hold then hang from memory that is gone,
// and LeakSanitizer reports them as leaks under a library it can no longer name (libasan), with
// no frame of ours and nothing a suppression could match. With the driver left in place they
// are reachable, as they would be in a process that never unloads it, and every leak reported
// is a real one.
extern "C" int dlclose(void*)
{
    return 0;
}
