/*
 * Test fixtures that connect a packet dispatcher to a test host's controller and to an effect
 * whose parameter lookup is answered from a parameter registry. ConnectedDispatcher builds
 * everything and then points the dispatcher at the controller and the effect. A test then only
 * registers parameters in effect->registry, registers packets and dispatches, and the host's log
 * shows what was sent.
 */
#pragma once

#include "AAX_CPacketDispatcher.h"
#include "AAX_CParameterRegistry.h"
#include "AAX_Results.h"
#include "AAX_VController.h"
#include "ParameterFixtures.h"
#include "TestController.h"
#include "TestEffectObjects.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vexla::aaxtest
{
// An effect whose parameter lookup goes to a registry, as the effect-parameters base's does.
class RegistryEffect : public TestEffectParameters
{
public:
    // Answers lookups from registry, so a dispatcher reading a value through the effect sees
    // exactly what a test registered; an unknown identifier gives a null pointer and an error.
    int32_t QueryParameterObject(const char* identifier, AAX_IParameter** parameter) override
    {
        *parameter = registry.Find(identifier);
        return *parameter != nullptr ? AAX_SUCCESS : AAX_ERROR_INVALID_PARAMETER_ID;
    }

    AAX_CParameterRegistry registry;
};

// A dispatcher connected to a test host's controller and to an effect.
struct ConnectedDispatcher
{
    explicit ConnectedDispatcher(AAX_CPacketDispatcher::MutexCreator createMutex = AAX::Platform::CreateMutex)
        : dispatcher(createMutex)
    {
        dispatcher.mController = &controller;
        dispatcher.mEffect = effect.get();
    }

    void registerDefault(const char* identifier, int32_t fieldIndex)
    {
        dispatcher.RegisterPacket(identifier, fieldIndex,
                                  AAX_CPacketHandler<AAX_CPacketDispatcher>(&dispatcher,
                                                                            &AAX_CPacketDispatcher::PostSingleValue));
    }

    // Declared before controller, which is built from host.unknown(), so the members' declaration
    // order makes the host exist first.
    vexla::aaxhost::TestController host{{{1}, {}, false, false, false, {}}};
    AAX_VController controller{static_cast<IACFUnknown*>(host.unknown())};
    std::unique_ptr<RegistryEffect> effect = std::make_unique<RegistryEffect>();
    AAX_CPacketDispatcher dispatcher;
};
} // namespace vexla::aaxtest
