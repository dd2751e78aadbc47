#pragma once

#include "AAX_HostReference.h"
#include "AAX_IEffectGUI.h"
#include "AAX_VController.h"
#include "AAX_VTransport.h"
#include "AAX_VViewContainer.h"

#include <cstdint>
#include <memory>

class AAX_IACFEffectParameters;

// The effect-GUI object of one effect instance. It keeps the host objects the view needs (the
// controller, the instance's effect-parameters object, the view container and the transport) and
// has its subclass build, open and close the view. A subclass's destructor closes its view first:
// the base's destructor only lets go of what it holds.
class AAX_CEffectGUI : public AAX_IEffectGUI
{
public:
    AAX_CEffectGUI();
    ~AAX_CEffectGUI() override;

    // With a null controller only an empty controller wrapper is made and AAX_ERROR_NOT_INITIALIZED
    // comes back. A second Connect replaces what the first one set up.
    int32_t Connect(IACFUnknown* hostController) override;
    int32_t Disconnect() override;
    int32_t GUIHookA(const void* hostData) override;
    // A null container takes the current one away; another one replaces it without closing it.
    // One whose view cannot be opened leaves no view open and is not kept, nor is the one before.
    int32_t AttachViewContainer(IACFUnknown* viewContainer) override;
    int32_t QueryViewSize(AAX_ViewSize* size) const override;
    int32_t GUIHookB(const void* hostData) override;
    int32_t GUIHookC(const void* hostData) override;
    int32_t GUIHookD(const void* hostData) override;
    int32_t QueryCustomLabel(const char* identifier, void* hostLabel) const override;
    int32_t SetParameterHighlight(const char* identifier, bool highlighted, int32_t colour) override;

    // Creates the view's contents once; later calls find them there.
    virtual void BuildViewContents() = 0;
    // Places the view in mViewContainer.
    virtual void OpenViewContainer() = 0;
    // Must be safe to call when no view is open.
    virtual void CloseViewContainer() = 0;
    // Fetches the identifier of every parameter of the instance.
    virtual void RefreshAllParameters();

protected:
    std::unique_ptr<AAX_VController> mHostController;
    AAX_HostReference<AAX_IACFEffectParameters> mEffectParameters;
    std::unique_ptr<AAX_VViewContainer> mViewContainer;
    std::unique_ptr<AAX_VTransport> mHostTransport;
};
