// The module's own message thread, as the plug-in layer uses it where no framework program runs
// a message loop.
#include "MessageThread.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

using vexla::aax::MessageThread;

TEST(MessageThread, CarriesAnExceptionBackToTheCallerAndGoesOnServingCalls)
{
    ASSERT_EQ(juce::MessageManager::getInstanceWithoutCreating(), nullptr);
    juce::SharedResourcePointer<MessageThread> messageThread;

    std::thread::id thrownOn;
    try
    {
        MessageThread::call([&] {
            thrownOn = std::this_thread::get_id();
            throw std::runtime_error("no editor");
        });
        ADD_FAILURE() << "the exception did not come back";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "no editor");
    }
    EXPECT_NE(thrownOn, std::this_thread::get_id());

    bool ranAgain = false;
    MessageThread::call([&] { ranAgain = true; });
    EXPECT_TRUE(ranAgain);
}
