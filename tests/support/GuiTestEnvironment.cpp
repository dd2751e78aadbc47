#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

// After the framework's headers: the X11 header's macros would clash with them.
#include "WindowManagerAtoms.h"

namespace
{
// One GUI initialisation for the whole binary: the framework's singletons do not survive
// being shut down and started again within one process.
class GuiTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        atoms = std::make_unique<test_support::WindowManagerAtoms>();
        gui = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    }

    void TearDown() override
    {
        gui.reset();
        atoms.reset();
    }

    // Still holding the framework only when the process ends in the middle of a test, as Xlib's
    // default error handler ends it: the framework's own statics are gone by then, and shutting
    // it down from here would free them a second time.
    ~GuiTestEnvironment() override
    {
        if (gui != nullptr)
            static_cast<void> (gui.release());
    }

private:
    std::unique_ptr<test_support::WindowManagerAtoms> atoms;
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> gui;
};

[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment (new GuiTestEnvironment);
} // namespace
