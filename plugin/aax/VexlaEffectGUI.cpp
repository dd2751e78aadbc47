#include "VexlaEffectGUI.h"

#include "AAX_GuardedResult.h"
#include "AAX_IACFEffectParameters.h"
#include "AAX_Results.h"
#include "TolvernAudioProcessor.h"
#include "VexlaEffectParameters.h"

namespace vexla::aax
{
namespace
{
AAX_ViewSize ViewSizeOf(const juce::Component& component)
{
    return {static_cast<float>(component.getHeight()), static_cast<float>(component.getWidth())};
}
} // namespace

VexlaEffectGUI::VexlaEffectGUI() = default;

// The host's last Release runs it, and a destructor has no result to tell of a failure with: the
// host's trace is told instead. The framework's component destructor takes a window still on the
// desktop off it once the editor's own type has gone, and so makes a new accessibility handler
// for it, inside a destructor where a failure ends the process: the window leaves the view first,
// with the handler it has, and should that fail, the component's destructor tries again.
VexlaEffectGUI::~VexlaEffectGUI()
{
    GuardedResult("VexlaEffectGUI::~VexlaEffectGUI", [this]() -> int32_t {
        auto leaveTheView = [this] {
            try
            {
                LeaveTheViewHere();
            }
            catch (...)
            {
            }
            DeleteEditorHere();
        };
        mReservedCall.run(leaveTheView);
        return AAX_SUCCESS;
    });
}

int32_t VexlaEffectGUI::Connect(IACFUnknown* hostController)
{
    CloseViewContainer();
    DeleteEditor();
    const int32_t result = AAX_CEffectGUI::Connect(hostController);
    if (result == AAX_SUCCESS && mViewContainer != nullptr)
        OpenViewContainer();
    return result;
}

int32_t VexlaEffectGUI::Disconnect()
{
    if (mViewContainer != nullptr)
        CloseViewContainer();
    DeleteEditor();
    return AAX_CEffectGUI::Disconnect();
}

int32_t VexlaEffectGUI::AttachViewContainer(IACFUnknown* viewContainer)
{
    CloseViewContainer();
    return AAX_CEffectGUI::AttachViewContainer(viewContainer);
}

void VexlaEffectGUI::BuildViewContents()
{
    auto* instance = dynamic_cast<VexlaEffectParameters*>(mEffectParameters.get());
    if (instance == nullptr)
        return;
    MessageThread::call([this, instance] {
        if (mEditor != nullptr)
            return;
        mEditor.reset(instance->processor().createEditor());
        if (mEditor == nullptr)
            return;
        mGrantedSize = mEditor->getLocalBounds();
        mEditor->addComponentListener(&mWindowWatcher);
    });
}

void VexlaEffectGUI::OpenViewContainer()
{
    BuildViewContents();
    if (mEditor == nullptr || mViewContainer == nullptr)
        return;
    void* nativeView = mViewContainer->QueryNativeView();
    if (nativeView == nullptr || mViewContainer->QueryContainerType() != kNativeWindowContainer)
        return;
    MessageThread::call([this, container = mViewContainer.get(), nativeView] {
        mWindowContainer = container;
        mEditor->setTopLeftPosition(0, 0);
        mEditor->setVisible(true);
        mEditor->addToDesktop(0, nativeView);
        AAX_ViewSize size = ViewSizeOf(*mEditor);
        mWindowContainer->RequestViewSize(&size);
        mGrantedSize = mEditor->getLocalBounds();
    });
}

// Safe without an open view: the editor, if any, only leaves the desktop.
void VexlaEffectGUI::CloseViewContainer()
{
    MessageThread::call([this] { LeaveTheViewHere(); });
}

void VexlaEffectGUI::LeaveTheViewHere()
{
    mWindowContainer = nullptr;
    if (mEditor != nullptr && mEditor->isOnDesktop())
        mEditor->removeFromDesktop();
}

void VexlaEffectGUI::DeleteEditor()
{
    MessageThread::call([this] { DeleteEditorHere(); });
}

void VexlaEffectGUI::DeleteEditorHere()
{
    if (mEditor != nullptr)
        mEditor->removeComponentListener(&mWindowWatcher);
    mEditor.reset();
}

int32_t VexlaEffectGUI::QueryViewSize(AAX_ViewSize* size) const
{
    int32_t result = AAX_ERROR_NULL_OBJECT;
    MessageThread::call([this, size, &result] {
        if (mEditor == nullptr)
            return;
        *size = ViewSizeOf(*mEditor);
        result = AAX_SUCCESS;
    });
    return result;
}

void VexlaEffectGUI::FollowWindowSize(juce::Component& component, bool wasResized)
{
    if (!wasResized || component.getLocalBounds() == mGrantedSize)
        return;
    if (!component.isOnDesktop() || mWindowContainer == nullptr)
    {
        mGrantedSize = component.getLocalBounds();
        return;
    }
    // Asked from the message thread, where nothing would take what the host throws: a host that
    // throws has not granted the size.
    AAX_ViewSize size = ViewSizeOf(component);
    const int32_t granted = GuardedResult("VexlaEffectGUI::FollowWindowSize", [this, &size]() -> int32_t {
        return mWindowContainer->RequestViewSize(&size);
    });
    if (granted == AAX_SUCCESS)
        mGrantedSize = component.getLocalBounds();
    else
        component.setSize(mGrantedSize.getWidth(), mGrantedSize.getHeight());
}
} // namespace vexla::aax
