// Our host showing the built Vexla module's window: the GUI object made through its registered
// procedure, connected to the instance's controller, its window placed inside a plain X11 window
// of the host's, clicked, resized by dragging its corner with the host granting or refusing the
// new size, moved into another view, then taken away, disconnected and released. The host's
// display runs no window manager, and every X error the process gets is counted.
#include "HostGuid.h"
#include "KeptPicture.h"
#include "TemporaryHome.h"
#include "TestViewContainer.h"
#include "VexlaModuleFixture.h"
#include "XErrorLog.h"

#include <juce_graphics/juce_graphics.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

// After the framework's headers: the X11 header's macros would clash with them.
#include "HostWindow.h"

using namespace vexla::aaxtest;
using testing::IsEmpty;

namespace
{
constexpr int32_t sizeRefused = -20032;

// Waits for the module's message thread to have done its part; false when it never does.
bool eventually(const std::function<bool()>& condition)
{
    for (int attempt = 0; attempt < 400; ++attempt)
    {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}

struct ViewSize
{
    float height = -1.0f;
    float width = -1.0f;
};

ViewSize viewSizeOf(void* gui)
{
    ViewSize size;
    EXPECT_EQ(hostCall(gui, guiSlot::QueryViewSize, &size), 0);
    return size;
}

// The sizes the window asked the host for, as (height, width).
std::vector<std::pair<int64_t, int64_t>> requestedSizes(const vexla::aaxhost::TestViewContainer& container)
{
    std::vector<std::pair<int64_t, int64_t>> sizes;
    for (const auto& call : const_cast<vexla::aaxhost::TestViewContainer&>(container).log().callsSoFar())
        if (call.position == 6)
            sizes.emplace_back(call.arguments[1], call.arguments[2]);
    return sizes;
}

// Drags the window's resize corner with real pointer events, from just inside the corner.
void dragCorner(int width, int height, int dx, int dy)
{
    const auto x = std::to_string(width - 4);
    const auto y = std::to_string(height - 4);
    const std::string command = "xdotool mousemove " + x + " " + y + " sleep 0.2 mousedown 1 sleep 0.2 mousemove "
                                + std::to_string(width - 4 + dx / 2) + " " + std::to_string(height - 4 + dy / 2)
                                + " sleep 0.2 mousemove " + std::to_string(width - 4 + dx) + " "
                                + std::to_string(height - 4 + dy) + " sleep 0.2 mouseup 1";
    ASSERT_EQ(std::system(command.c_str()), 0);
}

int distinctColours(const juce::Image& image, int width, int height)
{
    std::set<juce::uint32> colours;
    for (int y = 0; y < height; y += 2)
        for (int x = 0; x < width; x += 2)
            colours.insert(image.getPixelAt(x, y).getARGB());
    return static_cast<int>(colours.size());
}

// Whether the amp panel shows in the host's window, waiting for it to be drawn.
bool panelShowsIn(const HostWindow& window)
{
    return eventually([&] { return distinctColours(window.capture(), 922, 518) > 200; });
}

vexla::aaxhost::ViewContainerOptions nativeViewOf(const HostWindow& window)
{
    vexla::aaxhost::ViewContainerOptions options;
    options.nativeView = window.nativeView();
    return options;
}

// A GUI object made through the registered procedure and connected to the instance's controller.
void* connectedGUI(void* createProcedure, ModuleInstance& instance)
{
    void* gui = createAndQuery(createProcedure, vexla::aaxhost::ids::effectGUI);
    if (gui != nullptr)
    {
        EXPECT_EQ(hostCall(gui, guiSlot::Connect, instance.controller.unknown()), 0);
    }
    return gui;
}

using Request = vexla::aaxhost::AutomationRequest;

// What the instance asked its host to do with the parameter, other than registering it.
std::vector<std::pair<Request, double>> requestsFor(ModuleInstance& instance, const std::string& identifier)
{
    std::vector<std::pair<Request, double>> requests;
    for (const auto& record : instance.controller.log().automationSoFar())
        if (record.identifier == identifier && record.request != Request::registerParameter)
            requests.emplace_back(record.request, record.value);
    return requests;
}

// A click on the stomp switch of a window at the screen's origin.
void clickStomp()
{
    ASSERT_EQ(std::system("xdotool mousemove 320 494 sleep 0.2 click 1"), 0);
}

// Connects the instance to its controller, which then offers it to the GUI objects connected
// there.
void connectOffering(ModuleInstance& instance)
{
    ASSERT_EQ(instance.connect(), 0);
    instance.controller.offerEffectParameters(instance.object);
}
} // namespace

// Hosts that show several windows: each test has a home of its own and counts the X errors.
class VexlaWindows : public VexlaModule
{
protected:
    test_support::TemporaryHome home;
    test_support::XErrorLog xErrors;
    HostWindow firstWindow;
    HostWindow secondWindow;
};

TEST_F(VexlaModule, ItsWindowOpensInsideTheHostsNativeViewAndFollowsTheHostsSizeAnswers)
{
    test_support::TemporaryHome home;
    test_support::XErrorLog xErrors;
    HostWindow window;
    ASSERT_TRUE(window.isOpen());

    {
        ModuleInstance instance(createProcedure(effectParametersProcedure), stereo);
        ASSERT_EQ(instance.connect(), 0);
        instance.controller.offerEffectParameters(instance.object);
        void* gui = createAndQuery(createProcedure(effectGUIProcedure), vexla::aaxhost::ids::effectGUI);
        ASSERT_NE(gui, nullptr);

        // Before it is connected the GUI has no window to measure.
        ViewSize none;
        EXPECT_EQ(hostCall(gui, guiSlot::QueryViewSize, &none), -20004);
        ASSERT_EQ(hostCall(gui, guiSlot::Connect, instance.controller.unknown()), 0);
        const ViewSize designSize = viewSizeOf(gui);
        EXPECT_EQ(designSize.width, 922.0f);
        EXPECT_EQ(designSize.height, 518.0f);

        vexla::aaxhost::TestViewContainer container(nativeViewOf(window));
        ASSERT_EQ(hostCall(gui, guiSlot::AttachViewContainer, container.unknown()), 0);

        // The editor's window is now the host window's child, and the panel shows in it.
        ASSERT_TRUE(eventually([&] { return window.childCount() == 1; }));
        juce::Image shown;
        ASSERT_TRUE(eventually([&] {
            shown = window.capture();
            return distinctColours(shown, 922, 518) > 200;
        }));
        test_support::keepPicture(shown, "aax-window.png");
        // Outside the editor the host's own background stays.
        EXPECT_EQ(shown.getPixelAt(1100, 700).getARGB() & 0xFFFFFFu, hostBackground);
        EXPECT_THAT(requestedSizes(container), testing::ElementsAre(std::pair<int64_t, int64_t>{518, 922}));

        // A click on the stomp switch goes to the host as a request, which the host grants.
        clickStomp();
        ASSERT_TRUE(eventually([&] { return requestsFor(instance, "paramScream").size() == 3; }));
        EXPECT_THAT(requestsFor(instance, "paramScream"), testing::ElementsAre(std::pair{Request::touch, 0.0},
                                                                               std::pair{Request::setValue, 1.0},
                                                                               std::pair{Request::release, 0.0}));
        ASSERT_EQ(instance.call(effectSlot::ApplyHostNormalized, "paramScream", 1.0, 0), 0);
        EXPECT_EQ(instance.normalized("paramScream"), 1.0);

        // The pointer over the gate knob opens its value bubble, a window of its own on the desktop.
        const int desktopWindows = window.shownDesktopWindows();
        ASSERT_EQ(std::system("xdotool mousemove 107 496"), 0);
        EXPECT_TRUE(eventually([&] { return window.shownDesktopWindows() > desktopWindows; }));

        // The host grants a larger window, as wide as the drag reaches once the window has caught
        // up with every step of it.
        dragCorner(922, 518, 178, 100);
        ASSERT_TRUE(eventually([&] { return viewSizeOf(gui).width == 922.0f + 178.0f; }));
        const ViewSize granted = viewSizeOf(gui);
        ASSERT_TRUE(eventually([&] {
            const auto sizes = requestedSizes(container);
            return sizes.back() == std::pair<int64_t, int64_t>(static_cast<int64_t>(granted.height),
                                                               static_cast<int64_t>(granted.width));
        }));

        // The host refuses any other size: the window goes back to the one it granted.
        {
            const std::lock_guard<std::mutex> lock(container.log().callsLock);
            container.log().result = sizeRefused;
        }
        const size_t requestsBefore = requestedSizes(container).size();
        dragCorner(static_cast<int>(granted.width), static_cast<int>(granted.height), -200, -120);
        ASSERT_TRUE(eventually([&] { return requestedSizes(container).size() > requestsBefore; }));
        EXPECT_LT(requestedSizes(container).back().second, static_cast<int64_t>(granted.width));
        EXPECT_TRUE(eventually([&] {
            const ViewSize now = viewSizeOf(gui);
            return now.width == granted.width && now.height == granted.height;
        }));

        // A host whose size request throws has not granted the size either, and the module's
        // message thread, which asked, goes on.
        std::atomic<int> thrown{0};
        {
            const std::lock_guard<std::mutex> lock(container.log().callsLock);
            container.log().result = 0;
            container.log().failing = [&thrown](const std::string& object, int position) {
                if (object != "view container v1" || position != 6)
                    return;
                ++thrown;
                throw std::bad_alloc();
            };
        }
        dragCorner(static_cast<int>(granted.width), static_cast<int>(granted.height), -150, -90);
        ASSERT_TRUE(eventually([&] { return thrown > 0; }));
        EXPECT_TRUE(eventually([&] {
            const ViewSize now = viewSizeOf(gui);
            return now.width == granted.width && now.height == granted.height;
        }));
        {
            const std::lock_guard<std::mutex> lock(container.log().callsLock);
            container.log().failing = nullptr;
        }

        // Taking the container away removes the window from the host's view.
        ASSERT_EQ(hostCall(gui, guiSlot::AttachViewContainer, static_cast<void*>(nullptr)), 0);
        EXPECT_TRUE(eventually([&] { return window.childCount() == 0; }));
        EXPECT_EQ(services.log().traces.back().text,
                  "VexlaEffectGUI::FollowWindowSize exception caught: std::bad_alloc");
        EXPECT_EQ(hostCall(gui, guiSlot::Disconnect), 0);
        EXPECT_EQ(vexla::aaxhost::callSlot<uint32_t>(gui, guiSlot::Release), 0u);
        EXPECT_EQ(container.wrongSlotCalls(), 0);
        EXPECT_EQ(container.versionReferences(1) + container.versionReferences(2), 0) << "all given back";
    }
    // The module's message thread has stopped and closed its display, so every error it caused
    // has arrived. The host's own connection is left out: a window it asks about may be gone.
    EXPECT_THAT(xErrors.errorsNotOn(window.connection()), IsEmpty());
}

TEST_F(VexlaWindows, TwoGUIsOfOneInstanceEachShowAnEditorOfTheirOwn)
{
    ASSERT_TRUE(firstWindow.isOpen() && secondWindow.isOpen());
    {
        ModuleInstance instance(createProcedure(effectParametersProcedure), stereo);
        connectOffering(instance);
        void* firstGUI = connectedGUI(createProcedure(effectGUIProcedure), instance);
        void* secondGUI = connectedGUI(createProcedure(effectGUIProcedure), instance);
        ASSERT_NE(firstGUI, nullptr);
        ASSERT_NE(secondGUI, nullptr);

        vexla::aaxhost::TestViewContainer firstContainer(nativeViewOf(firstWindow));
        vexla::aaxhost::TestViewContainer secondContainer(nativeViewOf(secondWindow));
        ASSERT_EQ(hostCall(firstGUI, guiSlot::AttachViewContainer, firstContainer.unknown()), 0);
        ASSERT_EQ(hostCall(secondGUI, guiSlot::AttachViewContainer, secondContainer.unknown()), 0);
        EXPECT_TRUE(eventually([&] { return firstWindow.childCount() == 1 && secondWindow.childCount() == 1; }));

        // The first GUI goes without being disconnected, and its window with it; the second one
        // still shows its own.
        EXPECT_EQ(vexla::aaxhost::callSlot<uint32_t>(firstGUI, guiSlot::Release), 0u);
        EXPECT_TRUE(eventually([&] { return firstWindow.childCount() == 0; }));
        EXPECT_EQ(secondWindow.childCount(), 1);
        const ViewSize size = viewSizeOf(secondGUI);
        EXPECT_EQ(size.width, 922.0f);
        EXPECT_EQ(size.height, 518.0f);

        EXPECT_EQ(hostCall(secondGUI, guiSlot::Disconnect), 0);
        EXPECT_EQ(vexla::aaxhost::callSlot<uint32_t>(secondGUI, guiSlot::Release), 0u);
        EXPECT_TRUE(eventually([&] { return secondWindow.childCount() == 0; }));
    }
    EXPECT_THAT(xErrors.errors(), IsEmpty());
}

TEST_F(VexlaWindows, AGUIConnectedToAnotherInstanceShowsThatInstanceAndOutlivesTheFirst)
{
    // Made last, it lies above the first one, where the screen shows it and the pointer clicks.
    HostWindow& window = secondWindow;
    ASSERT_TRUE(window.isOpen());
    {
        ModuleInstance second(createProcedure(effectParametersProcedure), stereo);
        connectOffering(second);
        std::optional<ModuleInstance> first;
        first.emplace(createProcedure(effectParametersProcedure), stereo);
        connectOffering(*first);

        void* gui = connectedGUI(createProcedure(effectGUIProcedure), *first);
        ASSERT_NE(gui, nullptr);
        vexla::aaxhost::TestViewContainer container(nativeViewOf(window));
        ASSERT_EQ(hostCall(gui, guiSlot::AttachViewContainer, container.unknown()), 0);
        ASSERT_TRUE(panelShowsIn(window));

        // Connected to the second instance, the view shows the second instance's editor.
        ASSERT_EQ(hostCall(gui, guiSlot::Connect, second.controller.unknown()), 0);
        EXPECT_EQ(window.childCount(), 1);
        ASSERT_TRUE(panelShowsIn(window));
        clickStomp();
        ASSERT_TRUE(eventually([&] { return requestsFor(second, "paramScream").size() == 3; }));
        EXPECT_THAT(requestsFor(*first, "paramScream"), IsEmpty());

        // The first instance goes while the GUI lives on.
        first.reset();
        EXPECT_EQ(viewSizeOf(gui).width, 922.0f);
        EXPECT_EQ(hostCall(gui, guiSlot::Disconnect), 0);
        EXPECT_EQ(vexla::aaxhost::callSlot<uint32_t>(gui, guiSlot::Release), 0u);
    }
    EXPECT_THAT(xErrors.errors(), IsEmpty());
}

TEST_F(VexlaWindows, ANewViewContainerTakesTheWindowAndItsSizeRequestsFromTheOneBefore)
{
    ASSERT_TRUE(firstWindow.isOpen() && secondWindow.isOpen());
    {
        ModuleInstance instance(createProcedure(effectParametersProcedure), stereo);
        connectOffering(instance);
        void* gui = connectedGUI(createProcedure(effectGUIProcedure), instance);
        ASSERT_NE(gui, nullptr);

        // In the window on top, dragged larger, with the host granting the size.
        vexla::aaxhost::TestViewContainer upper(nativeViewOf(secondWindow));
        ASSERT_EQ(hostCall(gui, guiSlot::AttachViewContainer, upper.unknown()), 0);
        ASSERT_TRUE(panelShowsIn(secondWindow));
        dragCorner(922, 518, 178, 100);
        ASSERT_TRUE(eventually([&] { return viewSizeOf(gui).width == 922.0f + 178.0f; }));
        const ViewSize granted = viewSizeOf(gui);

        // A new container while that one is set: the window moves into its view at that size.
        vexla::aaxhost::TestViewContainer lower(nativeViewOf(firstWindow));
        ASSERT_EQ(hostCall(gui, guiSlot::AttachViewContainer, lower.unknown()), 0);
        EXPECT_TRUE(eventually([&] { return firstWindow.childCount() == 1 && secondWindow.childCount() == 0; }));
        EXPECT_THAT(requestedSizes(lower),
                    testing::ElementsAre(std::pair<int64_t, int64_t>{static_cast<int64_t>(granted.height),
                                                                     static_cast<int64_t>(granted.width)}));

        // Dragged again, it asks the new container only.
        firstWindow.raise();
        ASSERT_TRUE(panelShowsIn(firstWindow));
        const size_t upperRequests = requestedSizes(upper).size();
        dragCorner(static_cast<int>(granted.width), static_cast<int>(granted.height), -200, -120);
        EXPECT_TRUE(eventually([&] { return requestedSizes(lower).size() > 1; }));
        EXPECT_EQ(requestedSizes(upper).size(), upperRequests);

        // A container with no native view to offer takes the window out of the last one.
        vexla::aaxhost::TestViewContainer viewless;
        ASSERT_EQ(hostCall(gui, guiSlot::AttachViewContainer, viewless.unknown()), 0);
        EXPECT_TRUE(eventually([&] { return firstWindow.childCount() == 0; }));
        EXPECT_EQ(secondWindow.childCount(), 0);

        EXPECT_EQ(hostCall(gui, guiSlot::Disconnect), 0);
        EXPECT_EQ(vexla::aaxhost::callSlot<uint32_t>(gui, guiSlot::Release), 0u);
        EXPECT_EQ(upper.wrongSlotCalls() + lower.wrongSlotCalls() + viewless.wrongSlotCalls(), 0);
    }
    EXPECT_THAT(xErrors.errors(), IsEmpty());
}

// The host takes a view whose attaching failed as unattached: a window must stay in a host's view
// only after an attach that succeeded.
TEST_F(VexlaWindows, AViewWhoseSizeRequestThrowsKeepsNoWindowAndTheNextViewShowsIt)
{
    ASSERT_TRUE(firstWindow.isOpen() && secondWindow.isOpen());
    {
        ModuleInstance instance(createProcedure(effectParametersProcedure), stereo);
        connectOffering(instance);
        void* gui = connectedGUI(createProcedure(effectGUIProcedure), instance);
        ASSERT_NE(gui, nullptr);

        vexla::aaxhost::TestViewContainer failing(nativeViewOf(firstWindow));
        {
            const std::lock_guard<std::mutex> lock(failing.log().callsLock);
            failing.log().failing = [](const std::string& object, int position) {
                if (object == "view container v1" && position == 6)
                    throw std::bad_alloc();
            };
        }
        EXPECT_EQ(hostCall(gui, guiSlot::AttachViewContainer, failing.unknown()), -20042);
        EXPECT_EQ(firstWindow.childCount(), 0) << "an error answer leaves no window in the view";
        EXPECT_EQ(failing.versionReferences(1) + failing.versionReferences(2), 0) << "the container is not kept";

        vexla::aaxhost::TestViewContainer working(nativeViewOf(secondWindow));
        ASSERT_EQ(hostCall(gui, guiSlot::AttachViewContainer, working.unknown()), 0);
        EXPECT_TRUE(eventually([&] { return secondWindow.childCount() == 1; }));
        EXPECT_EQ(firstWindow.childCount(), 0);

        EXPECT_EQ(hostCall(gui, guiSlot::Disconnect), 0);
        EXPECT_EQ(vexla::aaxhost::callSlot<uint32_t>(gui, guiSlot::Release), 0u);
        EXPECT_EQ(failing.wrongSlotCalls() + working.wrongSlotCalls(), 0);
    }
    EXPECT_THAT(xErrors.errors(), IsEmpty());
}

TEST_F(VexlaModule, ItsGUIWithoutAViewIsReleasedWithoutBeingDisconnected)
{
    test_support::TemporaryHome home;
    ModuleInstance instance(createProcedure(effectParametersProcedure), mono);
    ASSERT_EQ(instance.connect(), 0);
    instance.controller.offerEffectParameters(instance.object);
    void* gui = createAndQuery(createProcedure(effectGUIProcedure), vexla::aaxhost::ids::effectGUI);
    ASSERT_NE(gui, nullptr);
    ASSERT_EQ(hostCall(gui, guiSlot::Connect, instance.controller.unknown()), 0);
    EXPECT_EQ(module.canUnloadNow(nullptr), 2);

    // Taking away a container that was never given closes nothing and fails nothing.
    EXPECT_EQ(hostCall(gui, guiSlot::AttachViewContainer, static_cast<void*>(nullptr)), 0);
    ViewSize size;
    EXPECT_EQ(hostCall(gui, guiSlot::QueryViewSize, &size), 0);
    EXPECT_EQ(size.width, 922.0f);

    // The last release of a connected GUI deletes its editor and gives the instance back.
    EXPECT_EQ(vexla::aaxhost::callSlot<uint32_t>(gui, guiSlot::Release), 0u);
    EXPECT_EQ(module.canUnloadNow(nullptr), 1);
}
