/*
 * Registers the plug-in with the host. It wraps the host's unknown in a collection, lets
 * DescribeEffects fill it, and then obtains the plug-in definition from the host's collection
 * interface. All of this runs inside a guard named after the entry point. ACFRegisterPlugin runs
 * the same entry point through a second guard.
 */
#include "AAX_RegisterPlugin.h"

#include "AAX_CheckedResult.h"
#include "AAX_GuardedResult.h"
#include "AAX_IDs.h"
#include "AAX_Results.h"
#include "AAX_VCollection.h"
#include "ACFGuard.h"

namespace
{
// A host collection that cannot be asked for the definition is reported like one that refuses it.
int32_t QueryPlugInDefinition(const AAX_VCollection& collection, IACFUnknown** plugInDefinition)
{
    IACFUnknown* hostCollection = collection.GetCollectionInterface();
    if (hostCollection == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    if (hostCollection->QueryInterface(AAX::IDs::PlugInDefinition, reinterpret_cast<void**>(plugInDefinition)) != 0)
        return AAX_ERROR_NULL_OBJECT;
    return AAX_SUCCESS;
}
} // namespace

int32_t AAXRegisterPlugin(IACFUnknown* hostUnknown, IACFUnknown** plugInDefinition)
{
    return GuardedResult("AAXRegisterPlugin", [&]() -> int32_t {
        AAX_VCollection collection(hostUnknown);
        // The checked result is given AAX_SUCCESS as its only listed value; effects are described
        // into the collection before the definition is asked for.
        AAX_CheckedResult result(DescribeEffects(&collection), {AAX_SUCCESS});
        if (plugInDefinition == nullptr)
            result = AAX_ERROR_NULL_ARGUMENT;
        *plugInDefinition = nullptr;
        result = QueryPlugInDefinition(collection, plugInDefinition);
        return AAX_SUCCESS;
    });
}

int32_t ACFRegisterPlugin(IACFUnknown* hostUnknown, IACFUnknown** plugInDefinition)
{
    // Forwards unchanged to AAXRegisterPlugin inside runGuarded.
    return runGuarded([&] { return AAXRegisterPlugin(hostUnknown, plugInDefinition); });
}
