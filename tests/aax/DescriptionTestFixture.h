#pragma once

#include "ACFEntryPoints.h"
#include "DescriptionTestHost.h"
#include "TestDescription.h"
#include "TestHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace vexla::aaxtest
{
// Each test describes to hosts of its own, while a separate host's services take the traces and
// assertions. After the services are shut down every host must have all its references back.
class DescriptionTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(ACFStartup(static_cast<IACFUnknown*>(services.unknown())), 0); }

    void TearDown() override
    {
        testDescription = nullptr;
        EXPECT_EQ(ACFShutdown(nullptr), 0);
        EXPECT_THAT(services.referenceImbalances(), testing::IsEmpty());
        for (const auto& host : hosts)
            EXPECT_THAT(host->referenceImbalances(), testing::IsEmpty());
    }

    aaxhost::DescriptionTestHost& makeHost(aaxhost::DescriptionOptions options = {},
                                           aaxhost::HostOptions hostOptions = {})
    {
        return *hosts.emplace_back(
            std::make_unique<aaxhost::DescriptionTestHost>(std::move(options), std::move(hostOptions)));
    }

    static IACFUnknown* unknownOf(aaxhost::DescriptionTestHost& host)
    {
        return static_cast<IACFUnknown*>(host.unknown());
    }

    aaxhost::TestHost services;

private:
    std::vector<std::unique_ptr<aaxhost::DescriptionTestHost>> hosts;
};

// Objects whose addresses the host writes by name: stand-ins for procedures, texts and
// pass-through arguments.
struct Sentinels
{
    explicit Sentinels(aaxhost::HostCallLog& log)
    {
        log.name(&argument, "argument");
        log.name(&processProc, "processProc");
        log.name(&instanceInit, "instanceInit");
        log.name(&background, "background");
        log.name(&dllFileName, "dllFileName");
        log.name(&tiProcessProc, "tiProcessProc");
        log.name(&tiInstanceInit, "tiInstanceInit");
        log.name(&tiBackground, "tiBackground");
    }

    int argument = 0;
    int processProc = 0;
    int instanceInit = 0;
    int background = 0;
    int dllFileName = 0;
    int tiProcessProc = 0;
    int tiInstanceInit = 0;
    int tiBackground = 0;
};
} // namespace vexla::aaxtest
