// The dsp module plans its FFTW transforms estimated, in place and for arrays of any alignment,
// and executes them on the audio thread. For such plans FFTW picks algorithms that allocate
// working memory on every execution at most sizes from 64 points up, and it cannot use its
// vector code. The link redirects the module's FFTW calls here (-Wl,--wrap): each plan instead
// owns two arrays aligned for FFTW's vector code and transforms out of place between them,
// without FFTW's buffered algorithms. Executing copies the caller's input in and the result out,
// which costs far less than the transform saves, and never allocates.
//
// The plan's own arrays make concurrent executions of one plan unsafe; each of the module's FFT
// objects is driven by one thread at a time.
#include <fftw3.h>

#include <algorithm>
#include <cstddef>
#include <memory>

extern "C"
{
fftwf_plan __real_fftwf_plan_dft_1d (int, fftwf_complex*, fftwf_complex*, int, unsigned);
fftwf_plan __real_fftwf_plan_dft_r2c_1d (int, float*, fftwf_complex*, unsigned);
fftwf_plan __real_fftwf_plan_dft_c2r_1d (int, fftwf_complex*, float*, unsigned);
void __real_fftwf_destroy_plan (fftwf_plan);
}

namespace
{
struct FreeAligned
{
    void operator() (float* memory) const { fftwf_free (memory); }
};

using AlignedFloats = std::unique_ptr<float[], FreeAligned>;

AlignedFloats allocateFloats (std::size_t size)
{
    return AlignedFloats (fftwf_alloc_real (size));
}

struct Plan
{
    Plan (std::size_t inputFloats, std::size_t outputFloats)
        : inputSize (inputFloats), outputSize (outputFloats),
          input (allocateFloats (inputFloats)), output (allocateFloats (outputFloats))
    {
    }

    fftwf_complex* complexInput() const { return reinterpret_cast<fftwf_complex*> (input.get()); }
    fftwf_complex* complexOutput() const { return reinterpret_cast<fftwf_complex*> (output.get()); }

    void execute (const float* from, float* to) const
    {
        std::copy_n (from, inputSize, input.get());
        fftwf_execute (plan);
        std::copy_n (output.get(), outputSize, to);
    }

    std::size_t inputSize, outputSize;
    AlignedFloats input, output;
    fftwf_plan plan = nullptr;
};

std::size_t complexFloats (int n) { return 2 * static_cast<std::size_t> (n); }
std::size_t halfSpectrumFloats (int n) { return 2 * static_cast<std::size_t> (n / 2 + 1); }
std::size_t realFloats (int n) { return static_cast<std::size_t> (n); }

// The caller's flags ask for in-place use of arbitrarily aligned arrays, which no longer applies.
unsigned planFlags (unsigned flags)
{
    return (flags & ~static_cast<unsigned> (FFTW_UNALIGNED)) | FFTW_NO_BUFFERING;
}

void* adopt (std::unique_ptr<Plan> plan)
{
    return plan->plan != nullptr ? plan.release() : nullptr;
}

const Plan& planOf (void* handle)
{
    return *static_cast<const Plan*> (handle);
}
} // namespace

extern "C"
{
void* __wrap_fftwf_plan_dft_1d (int n, fftwf_complex*, fftwf_complex*, int sign, unsigned flags)
{
    auto plan = std::make_unique<Plan> (complexFloats (n), complexFloats (n));
    plan->plan = __real_fftwf_plan_dft_1d (n, plan->complexInput(), plan->complexOutput(), sign, planFlags (flags));
    return adopt (std::move (plan));
}

void* __wrap_fftwf_plan_dft_r2c_1d (int n, float*, fftwf_complex*, unsigned flags)
{
    auto plan = std::make_unique<Plan> (realFloats (n), halfSpectrumFloats (n));
    plan->plan = __real_fftwf_plan_dft_r2c_1d (n, plan->input.get(), plan->complexOutput(), planFlags (flags));
    return adopt (std::move (plan));
}

void* __wrap_fftwf_plan_dft_c2r_1d (int n, fftwf_complex*, float*, unsigned flags)
{
    auto plan = std::make_unique<Plan> (halfSpectrumFloats (n), realFloats (n));
    plan->plan = __real_fftwf_plan_dft_c2r_1d (n, plan->complexInput(), plan->output.get(), planFlags (flags));
    return adopt (std::move (plan));
}

void __wrap_fftwf_destroy_plan (void* handle)
{
    if (handle == nullptr)
        return;

    const std::unique_ptr<const Plan> plan (&planOf (handle));
    __real_fftwf_destroy_plan (plan->plan);
}

void __wrap_fftwf_execute_dft (void* handle, fftwf_complex* in, fftwf_complex* out)
{
    planOf (handle).execute (reinterpret_cast<const float*> (in), reinterpret_cast<float*> (out));
}

void __wrap_fftwf_execute_dft_r2c (void* handle, float* in, fftwf_complex* out)
{
    planOf (handle).execute (in, reinterpret_cast<float*> (out));
}

void __wrap_fftwf_execute_dft_c2r (void* handle, fftwf_complex* in, float* out)
{
    planOf (handle).execute (reinterpret_cast<const float*> (in), out);
}
}
