#pragma once

#include "ACFEntryPoints.h"
#include "EffectSlots.h"
#include "SampleEffectParameters.h"
#include "TestController.h"
#include "TestHost.h"

#include <utility>

namespace vexla::aaxtest
{
// One effect instance as a host holds it: created by its create procedure, referenced once by
// the host and driven by slot, with the host's controller for it.
struct HostedEffect
{
    explicit HostedEffect(SampleEffectParameters::Options options = {},
                          vexla::aaxhost::ControllerOptions controllerOptions = {})
        : controller(std::move(controllerOptions)), effect(new SampleEffectParameters(std::move(options)))
    {
        vexla::aaxhost::callSlot<uint32_t>(object, effectSlot::AddRef);
    }

    ~HostedEffect()
    {
        if (object != nullptr)
            release();
    }

    HostedEffect(const HostedEffect&) = delete;
    HostedEffect& operator=(const HostedEffect&) = delete;

    template <typename... Arguments>
    int32_t call(int slot, Arguments... arguments)
    {
        return hostCall(object, slot, arguments...);
    }

    int32_t connect() { return call(effectSlot::Connect, controller.unknown()); }

    // The host's last release, which deletes the instance.
    uint32_t release()
    {
        const auto remaining = vexla::aaxhost::callSlot<uint32_t>(object, effectSlot::Release);
        object = nullptr;
        effect = nullptr;
        return remaining;
    }

    vexla::aaxhost::TestController controller;
    SampleEffectParameters* effect;
    void* object = effect->hostPointer();
};

// The module's host services while it lives, so that the library's assertions reach a host log.
struct ServicesInstalled
{
    ServicesInstalled() { ACFStartup(static_cast<IACFUnknown*>(host.unknown())); }
    ~ServicesInstalled() { ACFShutdown(nullptr); }

    vexla::aaxhost::TestHost host;
};
} // namespace vexla::aaxtest
