#include "VexlaEffectGUI.h"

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

VexlaEffectGUI::~VexlaEffectGUI()
{
    CloseViewContainer();
    DeleteEditor();
}

int32_t VexlaEffectGUI::Disconnect()
{
    if (mViewContainer != nullptr)
        CloseViewContainer();
    DeleteEditor();
    return AAX_CEffectGUI::Disconnect();
}

void VexlaEffectGUI::BuildViewContents()
{
    auto* instance = dynamic_cast<VexlaEffectParameters*>(mEffectParameters);
    if (instance == nullptr)
        return;
    MessageThread::call([this, instance] {
        if (mEditor != nullptr)
            return;
        mEditor.reset(instance->processor().createEditorIfNeeded());
        if (mEditor == nullptr)
            return;
        mGrantedSize = mEditor->getLocalBounds();
        mEditor->addComponentListener(this);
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
    MessageThread::call([this, nativeView] {
        mEditor->setTopLeftPosition(0, 0);
        mEditor->setVisible(true);
        mEditor->addToDesktop(0, nativeView);
        AAX_ViewSize size = ViewSizeOf(*mEditor);
        mViewContainer->RequestViewSize(&size);
        mGrantedSize = mEditor->getLocalBounds();
    });
}

// Safe without an open view: the editor, if any, only leaves the desktop.
void VexlaEffectGUI::CloseViewContainer()
{
    MessageThread::call([this] {
        if (mEditor != nullptr && mEditor->isOnDesktop())
            mEditor->removeFromDesktop();
    });
}

void VexlaEffectGUI::DeleteEditor()
{
    MessageThread::call([this] {
        if (mEditor != nullptr)
            mEditor->removeComponentListener(this);
        mEditor.reset();
    });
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

// Runs on the message thread, where the view is opened and closed, so the container is there
// for as long as the window is on the desktop.
void VexlaEffectGUI::componentMovedOrResized(juce::Component& component, bool, bool wasResized)
{
    if (!wasResized || component.getLocalBounds() == mGrantedSize)
        return;
    if (!component.isOnDesktop() || mViewContainer == nullptr)
    {
        mGrantedSize = component.getLocalBounds();
        return;
    }
    AAX_ViewSize size = ViewSizeOf(component);
    if (mViewContainer->RequestViewSize(&size) == AAX_SUCCESS)
        mGrantedSize = component.getLocalBounds();
    else
        component.setSize(mGrantedSize.getWidth(), mGrantedSize.getHeight());
}
} // namespace vexla::aax
