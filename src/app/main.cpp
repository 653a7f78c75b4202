#include "app/CommandLine.h"
#include "app/HostWindow.h"
#include "platform/InstanceGuard.h"

// Starts the game unless another instance already runs (a first argument beginning with "-2"
// starts one all the same). The exit code is 0; a missing assets.zip ends the game earlier
// with exit code 1.
int main(int argc, char** argv)
{
    verda::InstanceGuard guard("V.E.R.D.A.Mutex");
    if (!guard.mayStart(verda::allowsSecondInstance(argc > 1 ? argv[1] : nullptr)))
        return 0;
    {
        verda::HostWindow window("V.E.R.D.A");
        window.run();
    }
    return 0;
}
