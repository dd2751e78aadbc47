// The dsp module plans its FFTW transforms in place, estimated, and executes them on the audio
// thread. For such plans FFTW picks buffered algorithms at most sizes from 64 points up, and those
// allocate working memory on every execution. The link redirects the module's FFTW calls here
// (-Wl,--wrap), where every plan is made without buffered algorithms. Even then FFTW runs an
// in-place complex-to-real transform of 1024 or 16384 points through a heap buffer, so that
// transform runs out of place instead, from a copy of the spectrum kept in the plan.
//
// A plan's spectrum copy makes concurrent executions of one complex-to-real plan unsafe; each of
// the module's FFT objects is driven by one thread at a time.
#include <fftw3.h>

#include <algorithm>
#include <memory>
#include <vector>

extern "C"
{
fftwf_plan __real_fftwf_plan_dft_1d (int, fftwf_complex*, fftwf_complex*, int, unsigned);
fftwf_plan __real_fftwf_plan_dft_r2c_1d (int, float*, fftwf_complex*, unsigned);
fftwf_plan __real_fftwf_plan_dft_c2r_1d (int, fftwf_complex*, float*, unsigned);
void __real_fftwf_destroy_plan (fftwf_plan);
void __real_fftwf_execute_dft (fftwf_plan, fftwf_complex*, fftwf_complex*);
void __real_fftwf_execute_dft_r2c (fftwf_plan, float*, fftwf_complex*);
void __real_fftwf_execute_dft_c2r (fftwf_plan, fftwf_complex*, float*);
}

namespace
{
struct Plan
{
    fftwf_plan plan = nullptr;
    // Complex-to-real plans only: the spectrum's bins, interleaved.
    std::vector<float> spectrum;

    fftwf_complex* spectrumBins() { return reinterpret_cast<fftwf_complex*> (spectrum.data()); }
};

Plan* adopt (std::unique_ptr<Plan> plan)
{
    return plan->plan != nullptr ? plan.release() : nullptr;
}

Plan* adopt (fftwf_plan plan)
{
    return adopt (std::make_unique<Plan> (Plan { plan, {} }));
}

Plan& planOf (void* handle)
{
    return *static_cast<Plan*> (handle);
}

unsigned withoutBuffering (unsigned flags)
{
    return flags | FFTW_NO_BUFFERING;
}
} // namespace

extern "C"
{
void* __wrap_fftwf_plan_dft_1d (int n, fftwf_complex* in, fftwf_complex* out, int sign, unsigned flags)
{
    return adopt (__real_fftwf_plan_dft_1d (n, in, out, sign, withoutBuffering (flags)));
}

void* __wrap_fftwf_plan_dft_r2c_1d (int n, float* in, fftwf_complex* out, unsigned flags)
{
    return adopt (__real_fftwf_plan_dft_r2c_1d (n, in, out, withoutBuffering (flags)));
}

void* __wrap_fftwf_plan_dft_c2r_1d (int n, fftwf_complex*, float* out, unsigned flags)
{
    auto plan = std::make_unique<Plan>();
    plan->spectrum.resize (2 * static_cast<size_t> (n / 2 + 1));
    plan->plan = __real_fftwf_plan_dft_c2r_1d (n, plan->spectrumBins(), out, withoutBuffering (flags));
    return adopt (std::move (plan));
}

void __wrap_fftwf_destroy_plan (void* handle)
{
    if (handle == nullptr)
        return;

    std::unique_ptr<Plan> plan (&planOf (handle));
    __real_fftwf_destroy_plan (plan->plan);
}

void __wrap_fftwf_execute_dft (void* handle, fftwf_complex* in, fftwf_complex* out)
{
    __real_fftwf_execute_dft (planOf (handle).plan, in, out);
}

void __wrap_fftwf_execute_dft_r2c (void* handle, float* in, fftwf_complex* out)
{
    __real_fftwf_execute_dft_r2c (planOf (handle).plan, in, out);
}

void __wrap_fftwf_execute_dft_c2r (void* handle, fftwf_complex* in, float* out)
{
    auto& plan = planOf (handle);
    const auto* bins = reinterpret_cast<const float*> (in);
    std::copy (bins, bins + plan.spectrum.size(), plan.spectrum.begin());
    __real_fftwf_execute_dft_c2r (plan.plan, plan.spectrumBins(), out);
}
}
