#pragma once

#include "AAX_CEffectGUI.h"

#include <cstdint>

namespace vexla::aaxtest
{
// What a GUI was asked to do, kept outside it so that it can be read after the GUI is gone.
struct ViewCalls
{
    int build = 0;
    int open = 0;
    int close = 0;
    // What the container reported when the view was last opened.
    int32_t containerType = -1;
    void* nativeView = nullptr;
};

// A GUI as the framework's wrapper builds one on the effect-GUI base: it counts the view calls,
// opens its view by asking the container where to go, and closes its view in its own destructor.
class SampleEffectGUI : public AAX_CEffectGUI
{
public:
    explicit SampleEffectGUI(ViewCalls& calls) : mCalls(calls) {}
    ~SampleEffectGUI() override { CloseViewContainer(); }

    // The pointer the host holds.
    void* hostPointer() { return static_cast<AAX_IACFEffectGUI*>(this); }
    bool hasContainer() const { return mViewContainer != nullptr; }
    bool hasHostWrappers() const { return mHostController != nullptr || mHostTransport != nullptr; }

    void BuildViewContents() override { ++mCalls.build; }
    void OpenViewContainer() override
    {
        ++mCalls.open;
        mCalls.containerType = mViewContainer->QueryContainerType();
        mCalls.nativeView = mViewContainer->QueryNativeView();
    }
    void CloseViewContainer() override { ++mCalls.close; }

private:
    ViewCalls& mCalls;
};
} // namespace vexla::aaxtest
