/*
 * Tests the controls-state chunk a hosted effect offers through its host slots for querying size,
 * filling, restoring and comparing. ChunkBuffer stands in for the host's record, prefilled with
 * hostByte so any byte the effect writes shows. AAX_CChunkDataParser builds chunks to restore and
 * decodes saved ones. A fill must follow a size query made for the same parameter set. Restoring
 * the sample effect's float parameters raises setValue automation requests rather than changing
 * values at once, and answerRequests plays those back as a host would.
 */
#include "AAX_CChunkDataParser.h"
#include "AAX_Results.h"
#include "ACFEntryPoints.h"
#include "HostChunkRecord.h"
#include "HostedEffect.h"
#include "ParameterFixtures.h"
#include "TestHost.h"
#include "ValueKindParameter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using testing::ElementsAre;
using testing::IsEmpty;
using vexla::aaxhost::AutomationRecord;
using vexla::aaxhost::AutomationRequest;
using vexla::aaxtest::HostedEffect;
using vexla::aaxtest::makeFloatParameter;
using vexla::aaxtest::SampleEffectParameters;
using vexla::aaxtest::ValueKindParameter;
namespace slot = vexla::aaxtest::effectSlot;

namespace
{
constexpr uint32_t controlsChunk = 0x656C636Bu; // "elck"
// Fresh buffers hold only this byte, so a before-and-after comparison shows what the effect wrote.
constexpr unsigned char hostByte = 0xAB;

// A chunk record as the host allocates one: the head and room for the data, every byte set to
// a value of the host's own so that what the effect writes shows.
class ChunkBuffer
{
public:
    // The record head comes first, followed by dataCapacity bytes; 256 bytes fit every chunk these
    // tests encode.
    explicit ChunkBuffer(size_t dataCapacity = 256) : mBytes(sizeof(HostChunkRecord) + dataCapacity, hostByte) {}

    // The pointer stays valid while the vector is neither resized nor destroyed; moving a
    // ChunkBuffer keeps the same storage.
    HostChunkRecord* record() { return reinterpret_cast<HostChunkRecord*>(mBytes.data()); }
    const std::vector<unsigned char>& bytes() const { return mBytes; }

private:
    std::vector<unsigned char> mBytes;
};

// A record holding the entries the parser was given.
ChunkBuffer encode(AAX_CChunkDataParser& entries, uint32_t chunkID = controlsChunk)
{
    // The chunk ID is written after GetChunkData, so the record carries the caller's identifier
    // whatever the parser wrote there.
    ChunkBuffer buffer;
    EXPECT_EQ(entries.GetChunkData(*buffer.record()), 0);
    buffer.record()->chunkID = chunkID;
    return buffer;
}

std::vector<std::pair<std::string, double>> setValueRequests(HostedEffect& hosted)
{
    // Keeps only setValue requests, in the order the effect made them, as identifier and value
    // pairs.
    std::vector<std::pair<std::string, double>> requests;
    for (const AutomationRecord& record : hosted.controller.log().automation)
        if (record.request == AutomationRequest::setValue)
            requests.emplace_back(record.identifier, record.value);
    return requests;
}

// Saves the controls state as a host does: size first, then a record of that size.
ChunkBuffer save(HostedEffect& hosted)
{
    // The size query must come first, since FillChunk refuses a record whose size was never
    // reported.
    uint32_t size = 0;
    EXPECT_EQ(hosted.call(slot::QueryChunkSize, controlsChunk, &size), AAX_SUCCESS);
    ChunkBuffer buffer(size);
    buffer.record()->chunkID = controlsChunk;
    EXPECT_EQ(hosted.call(slot::FillChunk, controlsChunk, buffer.record()), AAX_SUCCESS);
    return buffer;
}

bool compare(HostedEffect& hosted, ChunkBuffer& buffer)
{
    // Starts false so that a call that never writes the flag reads as different.
    bool equal = false;
    EXPECT_EQ(hosted.call(slot::CompareChunk, static_cast<const HostChunkRecord*>(buffer.record()), &equal),
              AAX_SUCCESS);
    return equal;
}

// The host's side of a plug-in-side change: every value the effect asked for is applied.
void answerRequests(HostedEffect& hosted)
{
    // Each request is applied through ApplyHostNormalized, and the log is then cleared so later
    // checks see only new requests.
    for (const auto& [identifier, value] : setValueRequests(hosted))
        hosted.call(slot::ApplyHostNormalized, identifier.c_str(), value, int32_t{0});
    hosted.controller.log().automation.clear();
}
} // namespace

TEST(ControlsChunk, ARefusedFillLeavesTheRecordAlone)
{
    // A refused fill must leave every byte of the record as the host set it: when no size was
    // reported, when a parameter was registered after the report, or when the chunk ID is another
    // one.
    struct Case
    {
        const char* name;
        std::function<void(HostedEffect&)> prepare;
        uint32_t chunkID;
        int32_t result;
    };
    const auto reportSize = [](HostedEffect& hosted) {
        uint32_t size = 0;
        hosted.call(slot::QueryChunkSize, controlsChunk, &size);
    };
    const std::vector<Case> cases{
        {"no size reported", [](HostedEffect&) {}, controlsChunk, AAX_ERROR_INCORRECT_CHUNK_SIZE},
        {"state grown since the size was reported",
         [&](HostedEffect& hosted) {
             reportSize(hosted);
             // The new parameter enlarges the state beyond the size reported just before.
             hosted.effect->registerParameter(makeFloatParameter("Treble"));
         },
         controlsChunk, AAX_ERROR_INCORRECT_CHUNK_SIZE},
        {"another chunk", reportSize, 0x656C636Cu, AAX_ERROR_INVALID_CHUNK_ID},
    };
    for (const Case& c : cases)
    {
        HostedEffect hosted;
        ASSERT_EQ(hosted.connect(), AAX_SUCCESS);
        c.prepare(hosted);
        ChunkBuffer buffer;
        const auto before = buffer.bytes();

        EXPECT_EQ(hosted.call(slot::FillChunk, c.chunkID, buffer.record()), c.result) << c.name;
        EXPECT_EQ(buffer.bytes(), before) << c.name;
    }
}

TEST(ControlsChunk, TwoFourCharacterParametersAndTheBypassMakeThirtySixBytes)
{
    HostedEffect hosted;
    ASSERT_EQ(hosted.connect(), AAX_SUCCESS);
    uint32_t size = 0;
    EXPECT_EQ(hosted.call(slot::QueryChunkSize, controlsChunk, &size), AAX_SUCCESS);
    EXPECT_EQ(size, 36u) << "a 4-byte header and two 16-byte entries";

    ChunkBuffer buffer(size);
    EXPECT_EQ(hosted.call(slot::FillChunk, controlsChunk, buffer.record()), AAX_SUCCESS);
    // dataSize counts only the data bytes, not the record head.
    EXPECT_EQ(buffer.record()->dataSize, 36);
}

// The layout is read byte by byte: a little-endian dataSize of 36, a version of all 0xFF bytes, 16
// untouched host bytes and a 32-byte zero-padded name. The data begins at offset 56, and its first
// four bytes are 1. The record has 8 spare bytes so that a write past the data would show.
TEST(ControlsChunk, AFilledRecordCarriesVersionNameAndDataAndNothingElse)
{
    HostedEffect hosted;
    ASSERT_EQ(hosted.connect(), AAX_SUCCESS);
    uint32_t size = 0;
    hosted.call(slot::QueryChunkSize, controlsChunk, &size);
    ChunkBuffer buffer(size + 8);
    const auto before = buffer.bytes();
    ASSERT_EQ(hosted.call(slot::FillChunk, controlsChunk, buffer.record()), AAX_SUCCESS);

    const auto& after = buffer.bytes();
    const std::vector<unsigned char> dataSize(after.begin(), after.begin() + 4);
    EXPECT_THAT(dataSize, ElementsAre(36, 0, 0, 0));
    const std::vector<unsigned char> version(after.begin() + 4, after.begin() + 8);
    EXPECT_THAT(version, ElementsAre(0xFF, 0xFF, 0xFF, 0xFF));
    EXPECT_TRUE(std::equal(after.begin() + 8, after.begin() + 24, before.begin() + 8))
        << "the host's three fields and the chunk ID stay as the host left them";
    const std::string name(reinterpret_cast<const char*>(after.data()) + 24, 32);
    EXPECT_EQ(name, std::string("Complete Controls State") + std::string(9, '\0'));
    EXPECT_TRUE(std::equal(after.begin() + 56 + 36, after.end(), before.begin() + 56 + 36))
        << "nothing is written past the data";
    const std::vector<unsigned char> header(after.begin() + 56, after.begin() + 60);
    EXPECT_THAT(header, ElementsAre(1, 1, 1, 1));
}

TEST(ControlsChunk, OtherChunkIdentifiersAreRefused)
{
    HostedEffect hosted;
    ASSERT_EQ(hosted.connect(), AAX_SUCCESS);
    const uint32_t other = 0x656C636Cu;

    // Starts at 77 to show that a refused query still sets the size to 0.
    uint32_t size = 77;
    EXPECT_EQ(hosted.call(slot::QueryChunkSize, other, &size), AAX_ERROR_INVALID_CHUNK_ID);
    EXPECT_EQ(size, 0u);

    AAX_CChunkDataParser entries;
    entries.AppendDouble("Gain", 0.5);
    ChunkBuffer chunk = encode(entries);
    EXPECT_EQ(hosted.call(slot::RestoreChunk, other, static_cast<const HostChunkRecord*>(chunk.record())),
              AAX_ERROR_INVALID_CHUNK_ID);
    EXPECT_THAT(setValueRequests(hosted), IsEmpty());
}

TEST(ControlsChunk, RestoreWritesEveryChunkedValueBackAsFloat)
{
    HostedEffect hosted;
    ASSERT_EQ(hosted.connect(), AAX_SUCCESS);
    AAX_CChunkDataParser entries;
    entries.AppendDouble("Gain", 0.1);
    entries.AppendDouble("MasterBypassID", 1.0);
    entries.AppendDouble("Bass", 0.6);
    ChunkBuffer chunk = encode(entries);

    EXPECT_EQ(hosted.call(slot::RestoreChunk, controlsChunk, static_cast<const HostChunkRecord*>(chunk.record())),
              AAX_SUCCESS);
    const auto requests = setValueRequests(hosted);
    ASSERT_EQ(requests.size(), 2u) << "the bypass is not part of the controls state";
    EXPECT_EQ(requests[0].first, "Gain");
    EXPECT_DOUBLE_EQ(requests[0].second, static_cast<double>(0.1f)) << "the double narrowed to float";
    EXPECT_NE(requests[0].second, 0.1);
    EXPECT_EQ(requests[1].first, "Bass");
    EXPECT_DOUBLE_EQ(requests[1].second, static_cast<double>(0.6f));
}

// An entry counts only when it has both the parameter's name and the double type; other parameters
// are still restored, in registry order.
TEST(ControlsChunk, EntriesThatAreMissingOrOfAnotherTypeLeaveTheirParameterAlone)
{
    struct Case
    {
        const char* name;
        std::function<void(AAX_CChunkDataParser&)> entries;
        std::vector<std::string> restored;
    };
    const std::vector<Case> cases{
        {"Bass missing", [](AAX_CChunkDataParser& e) { e.AppendDouble("Gain", 0.5); }, {"Gain"}},
        {"Gain as int32",
         [](AAX_CChunkDataParser& e) {
             e.AppendInt32("Gain", 1);
             e.AppendDouble("Bass", 0.5);
         },
         {"Bass"}},
        {"Gain as text",
         [](AAX_CChunkDataParser& e) {
             e.AppendString("Gain", AAX_CString("0.5"));
             e.AppendDouble("Bass", 0.5);
         },
         {"Bass"}},
        {"no entries", [](AAX_CChunkDataParser&) {}, {}},
    };
    for (const Case& c : cases)
    {
        HostedEffect hosted;
        ASSERT_EQ(hosted.connect(), AAX_SUCCESS);
        AAX_CChunkDataParser entries;
        c.entries(entries);
        ChunkBuffer chunk = encode(entries);

        EXPECT_EQ(hosted.call(slot::RestoreChunk, controlsChunk, static_cast<const HostChunkRecord*>(chunk.record())),
                  AAX_SUCCESS)
            << c.name;
        std::vector<std::string> restored;
        for (const auto& request : setValueRequests(hosted))
            restored.push_back(request.first);
        EXPECT_EQ(restored, c.restored) << c.name;
    }
}

TEST(ControlsChunk, DataWithoutTheHeaderRestoresNothingAndComparesDifferent)
{
    HostedEffect hosted;
    ASSERT_EQ(hosted.connect(), AAX_SUCCESS);
    ChunkBuffer chunk = save(hosted);
    // The first data byte is the header byte, 1 in every saved chunk; any other value makes
    // restore a silent success and compare a mismatch.
    chunk.record()->data()[0] = 2;

    EXPECT_EQ(hosted.call(slot::RestoreChunk, controlsChunk, static_cast<const HostChunkRecord*>(chunk.record())),
              AAX_SUCCESS);
    EXPECT_THAT(setValueRequests(hosted), IsEmpty());
    EXPECT_FALSE(compare(hosted, chunk));
}

// Gain is set to 0.3 and saved while Bass is still 0. Bass is then changed and the bypass turned
// on before restoring. After the requests are answered, Bass is back at 0, but the bypass keeps 1
// because it is not in the chunk.
TEST(ControlsChunk, SaveChangeRestoreAndCompare)
{
    HostedEffect hosted;
    ASSERT_EQ(hosted.connect(), AAX_SUCCESS);
    hosted.call(slot::ApplyHostNormalized, "Gain", 0.3, int32_t{0});
    ChunkBuffer saved = save(hosted);
    EXPECT_TRUE(compare(hosted, saved)) << "right after saving";

    hosted.call(slot::ApplyHostNormalized, "Bass", 0.8, int32_t{0});
    EXPECT_FALSE(compare(hosted, saved)) << "after one change";

    hosted.call(slot::ApplyHostNormalized, "MasterBypassID", 1.0, int32_t{0});
    ASSERT_EQ(hosted.call(slot::RestoreChunk, controlsChunk, static_cast<const HostChunkRecord*>(saved.record())),
              AAX_SUCCESS);
    answerRequests(hosted);
    EXPECT_TRUE(compare(hosted, saved)) << "after restoring";
    double bass = -1.0;
    hosted.call(slot::QueryNormalized, "Bass", &bass);
    EXPECT_DOUBLE_EQ(bass, 0.0);
    double bypass = -1.0;
    hosted.call(slot::QueryNormalized, "MasterBypassID", &bypass);
    EXPECT_DOUBLE_EQ(bypass, 1.0) << "the bypass keeps its value";
}

// A record with another chunk ID compares equal whatever it holds. The same three-byte data under
// the controls ID compares unequal until no parameter is left in the chunk.
TEST(ControlsChunk, AForeignChunkCompareEqualAndSoDoesAStateWithoutChunkedParameters)
{
    HostedEffect hosted;
    ASSERT_EQ(hosted.connect(), AAX_SUCCESS);
    ChunkBuffer malformed;
    malformed.record()->dataSize = 3;
    malformed.record()->chunkID = 0x6A756365u;
    EXPECT_TRUE(compare(hosted, malformed)) << "another chunk's identifier";

    malformed.record()->chunkID = controlsChunk;
    EXPECT_FALSE(compare(hosted, malformed));
    hosted.effect->leaveOutOfChunk("Gain");
    hosted.effect->leaveOutOfChunk("Bass");
    EXPECT_TRUE(compare(hosted, malformed)) << "every parameter left out of the chunk";
}

// Each ValueKindParameter kind maps to one entry type: int32 and boolean to int32, number to
// double and text to string, while none saves no entry. Each kind is saved, changed, compared
// unequal, restored with exactly one write and then compared equal again. The decoded chunk holds
// only Mode's entry, so the effect here has no other chunked parameter.
TEST(ControlsChunk, EveryValueKindIsSavedRestoredAndCompared)
{
    using Kind = ValueKindParameter::Kind;
    struct Case
    {
        Kind kind;
        AAX_CChunkDataParser::ChunkEntryType entryType; // kChunkEntryNone: no entry
        std::function<void(ValueKindParameter&, int)> set; // value 1 or 2 of the kind
    };
    const std::vector<Case> cases{
        {Kind::int32, AAX_CChunkDataParser::kChunkEntryInt32, [](ValueKindParameter& p, int v) { p.int32Value = -v; }},
        {Kind::boolean, AAX_CChunkDataParser::kChunkEntryInt32,
         [](ValueKindParameter& p, int v) { p.boolValue = v == 1; }},
        {Kind::number, AAX_CChunkDataParser::kChunkEntryDouble,
         [](ValueKindParameter& p, int v) { p.doubleValue = 0.25 * v; }},
        {Kind::text, AAX_CChunkDataParser::kChunkEntryString,
         [](ValueKindParameter& p, int v) { p.textValue = AAX_CString(v == 1 ? "clean" : "crunch"); }},
        {Kind::none, AAX_CChunkDataParser::kChunkEntryNone, [](ValueKindParameter&, int) {}},
    };
    for (const Case& c : cases)
    {
        const int kind = static_cast<int>(c.kind);
        HostedEffect hosted(SampleEffectParameters::withoutBypass({}));
        ASSERT_EQ(hosted.connect(), AAX_SUCCESS);
        // The raw pointer is kept after ownership passes to the effect, so the test can set values
        // and count writes.
        auto* parameter = new ValueKindParameter("Mode", c.kind);
        hosted.effect->registerParameter(std::unique_ptr<AAX_IParameter>(parameter));
        c.set(*parameter, 1);

        ChunkBuffer saved = save(hosted);
        AAX_CChunkDataParser decoded;
        decoded.ParseChunkData(*saved.record());
        if (c.entryType == AAX_CChunkDataParser::kChunkEntryNone)
        {
            EXPECT_THAT(decoded.Entries(), IsEmpty()) << kind;
            EXPECT_TRUE(compare(hosted, saved)) << kind;
            continue;
        }
        ASSERT_EQ(decoded.Entries().size(), 1u) << kind;
        EXPECT_EQ(decoded.Entries()[0].mType, c.entryType) << kind;
        EXPECT_TRUE(compare(hosted, saved)) << kind;

        c.set(*parameter, 2);
        EXPECT_FALSE(compare(hosted, saved)) << kind;
        ASSERT_EQ(hosted.call(slot::RestoreChunk, controlsChunk, static_cast<const HostChunkRecord*>(saved.record())),
                  AAX_SUCCESS);
        EXPECT_EQ(parameter->writes, 1) << kind;
        EXPECT_TRUE(compare(hosted, saved)) << kind << " after restoring";
    }
}

// "On" is set to true and "Off" is left at its default; the saved int32 entries must read 1 and 0.
TEST(ControlsChunk, BooleansAreSavedAsOneAndZero)
{
    HostedEffect hosted(SampleEffectParameters::withoutBypass({}));
    ASSERT_EQ(hosted.connect(), AAX_SUCCESS);
    auto* on = new ValueKindParameter("On", ValueKindParameter::Kind::boolean);
    auto* off = new ValueKindParameter("Off", ValueKindParameter::Kind::boolean);
    on->boolValue = true;
    hosted.effect->registerParameter(std::unique_ptr<AAX_IParameter>(on));
    hosted.effect->registerParameter(std::unique_ptr<AAX_IParameter>(off));

    ChunkBuffer saved = save(hosted);
    AAX_CChunkDataParser decoded;
    decoded.ParseChunkData(*saved.record());
    int32_t value = -1;
    EXPECT_TRUE(decoded.LookUpInt32("On", value));
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(decoded.LookUpInt32("Off", value));
    EXPECT_EQ(value, 0);
}

// Compare narrows both values to float. A 1e-12 difference at 0.5 vanishes, but 1e-6 does not,
// since floats near 0.5 are about 6e-8 apart. A NaN never matches, not even another NaN.
TEST(ControlsChunk, DoublesCompareAtSinglePrecisionAndNaNsNeverMatch)
{
    HostedEffect hosted(SampleEffectParameters::withoutBypass({}));
    ASSERT_EQ(hosted.connect(), AAX_SUCCESS);
    auto* parameter = new ValueKindParameter("Drive", ValueKindParameter::Kind::number);
    hosted.effect->registerParameter(std::unique_ptr<AAX_IParameter>(parameter));

    struct Case
    {
        double stored;
        double current;
        bool equal;
    };
    for (const Case& c : {Case{0.5, 0.5 + 1e-12, true}, Case{0.5, 0.5 + 1e-6, false},
                          Case{std::nan(""), std::nan(""), false}})
    {
        AAX_CChunkDataParser entries;
        entries.AppendDouble("Drive", c.stored);
        ChunkBuffer chunk = encode(entries);
        parameter->doubleValue = c.current;
        EXPECT_EQ(compare(hosted, chunk), c.equal) << c.stored << " against " << c.current;
    }
}

namespace
{
// Reports one parameter more than the registry holds.
class OvercountingEffect : public SampleEffectParameters
{
public:
    // Reports one more parameter than registered, so looking up the last index finds no parameter.
    int32_t CountParameters(int32_t* count) const override
    {
        SampleEffectParameters::CountParameters(count);
        ++*count;
        return AAX_SUCCESS;
    }
};
} // namespace

// Drives the effect's slots directly instead of through HostedEffect, so its reference count can
// be checked at the end. The size query asserts once for the missing parameter yet still reports
// 36. Restore skips it without asserting, and compare asserts once but still reports equal.
TEST(ControlsChunk, MissingRegistryEntriesAreAssertedWhereTheyMatterAndSkipped)
{
    vexla::aaxtest::ServicesInstalled services;
    vexla::aaxhost::TestController controller;
    auto* effect = new OvercountingEffect;
    void* object = effect->hostPointer();
    // This AddRef is balanced by the Release at the end, after which the controller must report no
    // imbalance.
    vexla::aaxhost::callSlot<uint32_t>(object, slot::AddRef);
    ASSERT_EQ(vexla::aaxtest::hostCall(object, slot::Connect, controller.unknown()), AAX_SUCCESS);
    auto& asserts = services.host.log().asserts;
    asserts.clear();

    uint32_t size = 0;
    EXPECT_EQ(vexla::aaxtest::hostCall(object, slot::QueryChunkSize, controlsChunk, &size), AAX_SUCCESS);
    EXPECT_EQ(size, 36u);
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].condition, "NULL != parameter");
    EXPECT_EQ(asserts[0].line, 815);

    ChunkBuffer buffer(size);
    buffer.record()->chunkID = controlsChunk;
    ASSERT_EQ(vexla::aaxtest::hostCall(object, slot::FillChunk, controlsChunk, buffer.record()), AAX_SUCCESS);
    asserts.clear();
    EXPECT_EQ(vexla::aaxtest::hostCall(object, slot::RestoreChunk, controlsChunk,
                                       static_cast<const HostChunkRecord*>(buffer.record())),
              AAX_SUCCESS);
    EXPECT_THAT(asserts, IsEmpty()) << "restoring skips silently";

    bool equal = false;
    EXPECT_EQ(vexla::aaxtest::hostCall(object, slot::CompareChunk, static_cast<const HostChunkRecord*>(buffer.record()),
                                       &equal),
              AAX_SUCCESS);
    EXPECT_TRUE(equal);
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].line, 667);

    vexla::aaxhost::callSlot<uint32_t>(object, slot::Release);
    EXPECT_THAT(controller.referenceImbalances(), IsEmpty());
}
