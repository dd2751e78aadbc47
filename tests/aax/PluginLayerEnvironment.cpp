// One message thread for the whole binary: the framework's GUI singletons, which an editor
// brings into being, do not survive being shut down and started again within one process.
#include "MessageThread.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class PluginLayerEnvironment : public testing::Environment
{
public:
    void SetUp() override { messageThread = std::make_unique<juce::SharedResourcePointer<vexla::aax::MessageThread>>(); }
    void TearDown() override { messageThread.reset(); }

private:
    std::unique_ptr<juce::SharedResourcePointer<vexla::aax::MessageThread>> messageThread;
};

[[maybe_unused]] auto* const environment = testing::AddGlobalTestEnvironment(new PluginLayerEnvironment);
} // namespace
