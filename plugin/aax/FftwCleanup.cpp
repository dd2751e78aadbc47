// FFTW keeps its planner's state (the algorithms it knows, the tables it has computed) in memory
// that it allocates itself and holds in statics of its own. The module links FFTW in, so once a
// host unloads the module nothing refers to that memory any more: every load would lose it
// again. When the module unloads after its last instance has gone, no plan is left, and FFTW
// gives its state back. A process that ends with instances still alive (their audio may still
// be running) leaves FFTW alone.
#include "ACFEntryPoints.h"

#include <fftw3.h>

namespace
{
struct FftwStateReleasedOnUnload
{
    ~FftwStateReleasedOnUnload()
    {
        if (ACFCanUnloadNow(nullptr) == 0)
            fftwf_cleanup();
    }
} fftwStateReleasedOnUnload;
} // namespace
