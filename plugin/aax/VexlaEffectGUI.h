#pragma once

#include "AAX_CEffectGUI.h"
#include "MessageThread.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace vexla::aax
{
// The effect-GUI object of one Vexla instance: it builds the instance's editor and places its
// window inside the host's native view, and tells the host each new size of the window, which
// goes back to the size it had when the host refuses. Every framework call runs on the message
// thread; the host calls come on its own.
class VexlaEffectGUI final : public AAX_CEffectGUI, private juce::ComponentListener
{
public:
    VexlaEffectGUI();
    ~VexlaEffectGUI() override;

    // The editor refers to the instance's processor, so it goes before the base lets go of the
    // instance.
    int32_t Disconnect() override;
    // AAX_ERROR_NULL_OBJECT while there is no editor.
    int32_t QueryViewSize(AAX_ViewSize* size) const override;

    void BuildViewContents() override;
    void OpenViewContainer() override;
    void CloseViewContainer() override;

private:
    // What the host calls a native window handle: here an X11 window.
    static constexpr int32_t kNativeWindowContainer = 3;

    void DeleteEditor();
    void componentMovedOrResized(juce::Component& component, bool wasMoved, bool wasResized) override;

    juce::SharedResourcePointer<MessageThread> mMessageThread;
    // Made by the processor on demand and deleted before the processor's owner can go.
    std::unique_ptr<juce::AudioProcessorEditor> mEditor;
    // The window's size as the host last accepted it.
    juce::Rectangle<int> mGrantedSize;
};
} // namespace vexla::aax
