// The module's own message thread, as the plug-in layer uses it where no framework program runs
// a message loop.
#include "MessageThread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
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

// Once the loop has been told to quit it takes no more messages: what an object's teardown still
// has to do on the message thread (its last release coming after that) runs where it is and
// returns. Here the loop is a framework program's own, which it has told to quit while the
// plug-in layer's objects live on. A caller left waiting for a message that is never delivered
// fails the deadline instead of hanging the test.
TEST(MessageThread, AReservedCallAfterTheLoopWasToldToQuitRunsInPlaceAndReturns)
{
    ASSERT_EQ(juce::MessageManager::getInstanceWithoutCreating(), nullptr);
    juce::MessageManager::getInstance();
    {
        juce::SharedResourcePointer<MessageThread> messageThread;
        auto reserved = std::make_unique<MessageThread::ReservedCall>();
        juce::MessageManager::getInstance()->stopDispatchLoop();

        std::promise<std::thread::id> ranOn;
        auto ran = ranOn.get_future();
        auto returned = std::async(std::launch::async, [&reserved, &ranOn] {
            auto deleteHere = [&ranOn] { ranOn.set_value(std::this_thread::get_id()); };
            reserved->run(deleteHere);
            return std::this_thread::get_id();
        });
        if (returned.wait_for(std::chrono::seconds(60)) != std::future_status::ready)
        {
            // The caller still waits on the reserved call's message: both stay behind, on purpose.
            reserved.release();
            new auto(std::move(returned));
            FAIL() << "the reserved call waited for a loop that had been told to quit";
        }
        EXPECT_EQ(ran.get(), returned.get()) << "it ran on the calling thread";
    }
    juce::MessageManager::deleteInstance();
}
