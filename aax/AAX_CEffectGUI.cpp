/*
 * Keeps the host objects an effect's view relies on and drives the subclass's build, open and
 * close hooks. Connect wraps the controller, fetches the effect-parameters object and the
 * transport, then builds the view contents. AttachViewContainer opens the view in a container and
 * refreshes the parameters, closing the view again if that throws. Disconnect closes any open view
 * before letting go of everything. Most host hooks here simply answer success.
 */
#include "AAX_CEffectGUI.h"

#include "AAX_CString.h"
#include "AAX_GuardedResult.h"
#include "AAX_HostInterfaceQuery.h"
#include "AAX_IACFEffectParameters.h"
#include "AAX_IDs.h"
#include "AAX_Results.h"

AAX_CEffectGUI::AAX_CEffectGUI() = default;

AAX_CEffectGUI::~AAX_CEffectGUI()
{
    // No close is made here: by the time this runs, the subclass part of the object is gone.
    mViewContainer.reset();
    mEffectParameters.Release();
    mHostController.reset();
    mHostTransport.reset();
}

int32_t AAX_CEffectGUI::Connect(IACFUnknown* hostController)
{
    // The wrapper is made even for a null controller, so mHostController is set after any Connect.
    mHostController = std::make_unique<AAX_VController>(hostController);
    if (hostController == nullptr)
        return AAX_ERROR_NOT_INITIALIZED;

    // The result is not checked; RefreshAllParameters tests mEffectParameters before using it.
    QueryHostInterface(hostController, AAX::IDs::EffectParameters, mEffectParameters);
    mHostTransport = std::make_unique<AAX_VTransport>(hostController);
    BuildViewContents();
    return AAX_SUCCESS;
}

int32_t AAX_CEffectGUI::Disconnect()
{
    if (mViewContainer != nullptr)
    {
        CloseViewContainer();
        mViewContainer.reset();
    }
    mEffectParameters.Release();
    mHostController.reset();
    mHostTransport.reset();
    return AAX_SUCCESS;
}

int32_t AAX_CEffectGUI::GUIHookA(const void*)
{
    return AAX_SUCCESS;
}

int32_t AAX_CEffectGUI::AttachViewContainer(IACFUnknown* viewContainer)
{
    if (viewContainer == nullptr)
    {
        // The open view is closed before the container it sits in is dropped.
        CloseViewContainer();
        mViewContainer.reset();
        return AAX_SUCCESS;
    }
    try
    {
        // Assigning drops any previous container without calling CloseViewContainer.
        mViewContainer = std::make_unique<AAX_VViewContainer>(viewContainer);
        OpenViewContainer();
        RefreshAllParameters();
    }
    catch (...)
    {
        // The host takes a view whose attachment failed as unattached: the view is closed and the
        // container given back, and a failure to close does not replace the one being answered.
        TracedIfItThrows("AAX_CEffectGUI::AttachViewContainer", [this] { CloseViewContainer(); });
        mViewContainer.reset();
        // Rethrows the original failure once the view is closed and the container released.
        throw;
    }
    return AAX_SUCCESS;
}

int32_t AAX_CEffectGUI::QueryViewSize(AAX_ViewSize*) const
{
    return AAX_SUCCESS;
}

int32_t AAX_CEffectGUI::GUIHookB(const void*)
{
    return AAX_SUCCESS;
}

int32_t AAX_CEffectGUI::GUIHookC(const void*)
{
    return AAX_SUCCESS;
}

int32_t AAX_CEffectGUI::GUIHookD(const void*)
{
    return AAX_SUCCESS;
}

int32_t AAX_CEffectGUI::QueryCustomLabel(const char*, void*) const
{
    // There are no custom labels: hostLabel is left untouched.
    return AAX_ERROR_NULL_OBJECT;
}

int32_t AAX_CEffectGUI::SetParameterHighlight(const char*, bool, int32_t)
{
    return AAX_SUCCESS;
}

void AAX_CEffectGUI::RefreshAllParameters()
{
    if (!mEffectParameters)
        return;
    int32_t count = 0;
    // A failed or negative count leaves nothing to fetch.
    if (mEffectParameters->CountParameters(&count) != AAX_SUCCESS || count < 0)
        return;
    for (int32_t index = 0; index < count; ++index)
    {
        AAX_CString identifier;
        // Each identifier is fetched and then discarded; the result is not checked.
        mEffectParameters->QueryIDAtIndex(index, &identifier);
    }
}
