#pragma once

#include "AAX_CEffectGUI.h"
#include "MessageThread.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace vexla::aax
{
// The effect-GUI object of one Vexla instance: it builds an editor of its own for the instance it
// is connected to and places its window inside the host's native view, and tells the host each
// new size of the window, which goes back to the size it had when the host refuses. Every
// framework call runs on the message thread; the host calls come on its own. The host holds it
// through AAX_CGuardedEffectGUI, which answers what its operations throw, here or on the message
// thread, with a result code.
class VexlaEffectGUI : public AAX_CEffectGUI
{
public:
    VexlaEffectGUI();
    ~VexlaEffectGUI() override;

    // Connected again, to another instance, it deletes the editor of the first before the base
    // lets go of that instance, and shows the new instance's editor in the view it holds.
    int32_t Connect(IACFUnknown* hostController) override;
    // The editor refers to the instance's processor, so it goes before the base lets go of the
    // instance.
    int32_t Disconnect() override;
    // The window leaves the current container before the base replaces or removes it.
    int32_t AttachViewContainer(IACFUnknown* viewContainer) override;
    // AAX_ERROR_NULL_OBJECT while there is no editor.
    int32_t QueryViewSize(AAX_ViewSize* size) const override;

    void BuildViewContents() override;
    void OpenViewContainer() override;
    void CloseViewContainer() override;

private:
    // What the host calls a native window handle: here an X11 window.
    static constexpr int32_t kNativeWindowContainer = 3;

    void DeleteEditor();
    // On the message thread.
    void LeaveTheViewHere();
    void DeleteEditorHere();
    // On the message thread, after the window was moved or resized.
    void FollowWindowSize(juce::Component& window, bool wasResized);

    // Watches the window for this object. A member rather than a base, so that the message thread
    // never calls into this object once its destructor has begun: the member goes on until the
    // destructor has taken it off the window there.
    class WindowWatcher final : public juce::ComponentListener
    {
    public:
        explicit WindowWatcher(VexlaEffectGUI& owner) : mOwner(owner) {}

    private:
        void componentMovedOrResized(juce::Component& window, bool, bool wasResized) override
        {
            mOwner.FollowWindowSize(window, wasResized);
        }

        VexlaEffectGUI& mOwner;
    };

    juce::SharedResourcePointer<MessageThread> mMessageThread;
    // Deletes the editor on the message thread when this object goes, memory or not.
    MessageThread::ReservedCall mReservedCall;
    // Outlives the editor, which tells its listeners when it goes.
    WindowWatcher mWindowWatcher{*this};
    // This object's own, even when another GUI object shows the same instance: each owner
    // deletes what it made.
    std::unique_ptr<juce::AudioProcessorEditor> mEditor;
    // The container the window sits in, as the message thread sees it: set and cleared on that
    // thread only, so a size request never goes through a container the host has replaced.
    AAX_IViewContainer* mWindowContainer = nullptr;
    // The window's size as the host last accepted it.
    juce::Rectangle<int> mGrantedSize;
};
} // namespace vexla::aax
