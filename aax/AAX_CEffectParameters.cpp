/*
 * Implements the host-facing effect-parameters object over a registry of parameters and a packet
 * dispatcher. Connect wraps the host's controller, automation and transport, hooks the registry
 * and dispatcher to them, runs InitializeEffect and counts the parameters that go into the
 * controls chunk. Disconnect and the destructor undo this through ReleaseConnection. Most
 * per-parameter calls look the identifier up in mRegistry and go through WithParameter.
 * Host-applied changes mark packets dirty for DispatchPackets and move mChangeCount.
 */
#include "AAX_CEffectParameters.h"

#include "AAX_CString.h"
#include "AAX_HostServices.h"
#include "AAX_IParameter.h"
#include "AAX_Results.h"
#include "AAX_VPageTable.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

namespace
{
// HandleNotification reacts only to this type and answers success to any other.
constexpr uint32_t kPreviewNotification = 0x41535076u; // "ASPv"
// Registry identifiers: the bypass parameter, which is kept out of the controls chunk, and the
// flag the preview notification sets.
constexpr const char* kMasterBypassID = "MasterBypassID";
constexpr const char* kPreviewID = "PreviewID";
// QueryShortParameterName searches no more than this many characters of a short name for variants.
constexpr size_t kMaxShortNameScan = 255;

// The longest newline-separated variant of at most maxLength characters (at least one), the
// first of equal ones; empty when none fits.
std::string LongestFittingVariant(const std::string& names, int32_t maxLength)
{
    std::string best;
    size_t start = 0;
    // The <= test lets the text after the last newline be visited; start then passes the size and
    // the loop ends. With "Gain\nGn\nG" and maxLength 2: "Gain" is too long, "Gn" fits, and "G" is
    // not longer, so the result is "Gn".
    while (start <= names.size())
    {
        size_t end = names.find('\n', start);
        if (end == std::string::npos)
            end = names.size();
        const size_t length = end - start;
        // A maxLength of 0 or less admits no variant.
        if (length >= 1 && static_cast<int64_t>(length) <= maxLength && length > best.size())
            best = names.substr(start, length);
        start = end + 1;
    }
    return best;
}

// Runs the step on the parameter the host named, or answers AAX_ERROR_INVALID_PARAMETER_ID
// without running it when no parameter has that identifier. A step without a result succeeds.
template <typename Step>
int32_t WithParameter(AAX_IParameter* parameter, Step&& step)
{
    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    // Decided at compile time from the step's return type, so one helper serves lambdas that
    // return a result and lambdas that only write an output.
    if constexpr (std::is_void_v<decltype(step(*parameter))>)
    {
        step(*parameter);
        return AAX_SUCCESS;
    }
    else
        return step(*parameter);
}

// Upper bound first, so a NaN sum passes through unchanged.
double ClampToUnitRange(double value)
{
    // For example, 0.8 + 0.5 gives 1.0 and 0.2 - 0.5 gives 0.0.
    if (value > 1.0)
        value = 1.0;
    if (value < 0.0)
        value = 0.0;
    return value;
}
} // namespace

AAX_CEffectParameters::AAX_CEffectParameters() = default;

AAX_CEffectParameters::~AAX_CEffectParameters()
{
    ReleaseConnection();
}

void AAX_CEffectParameters::ReleaseConnection()
{
    // The registry is cleared while the automation delegate it was attached to still exists. The
    // dispatcher's pointer into mHostController is nulled before the wrapper is destroyed.
    mRegistry.Clear();
    mDispatcher.mController = nullptr;
    mHostController.reset();
    mHostAutomation.reset();
    mHostTransport.reset();
}

int32_t AAX_CEffectParameters::Connect(IACFUnknown* hostController)
{
    // mHostController being set marks a connection, and a second Connect is refused until
    // Disconnect.
    if (mHostController != nullptr)
        return AAX_ERROR_ACF_ERROR;

    mHostController = std::make_unique<AAX_VController>(hostController);
    mHostAutomation = std::make_unique<AAX_VAutomationDelegate>(hostController);
    mHostTransport = std::make_unique<AAX_VTransport>(hostController);
    mRegistry.AttachAutomationDelegate(mHostAutomation.get());
    // This pointer into mHostController stays valid until ReleaseConnection nulls it.
    mDispatcher.mController = mHostController.get();
    mDispatcher.mEffect = this;

    // A failed InitializeEffect returns with the wrappers still held, so only Disconnect allows
    // another Connect.
    const int32_t initialized = InitializeEffect();
    if (initialized != AAX_SUCCESS)
        return initialized;

    // A query that failed leaves no identifier to trust: the chunk would then carry the bypass.
    AAX_CString masterBypassID;
    const int32_t queried = QueryMasterBypassID(&masterBypassID);
    if (queried != AAX_SUCCESS)
        return queried;
    mUnchunkedParameterIDs.insert(masterBypassID.Text());

    int32_t count = 0;
    CountParameters(&count);
    // With no parameters, the chunked count keeps its previous value.
    if (count > 0)
    {
        // For example, 10 parameters with one identifier in the set give 9 chunked parameters.
        mNumChunkedParameters = count - static_cast<int32_t>(mUnchunkedParameterIDs.size());
        // Fires when the set names more identifiers than there are parameters.
        if (mNumChunkedParameters < 0)
            hostAssert("mNumChunkedParameters >= 0", kAssertionSource, 128);
    }
    return AAX_SUCCESS;
}

int32_t AAX_CEffectParameters::Disconnect()
{
    ReleaseConnection();
    return AAX_SUCCESS;
}

int32_t AAX_CEffectParameters::HandleNotification(uint32_t notificationType, const void* data, uint32_t)
{
    if (notificationType != kPreviewNotification)
        return AAX_SUCCESS;
    AAX_IParameter* preview = mRegistry.Find(kPreviewID);
    // Without a flag to read there is nothing to preview.
    if (preview == nullptr || data == nullptr)
        return AAX_SUCCESS;
    int32_t flag = 0;
    // memcpy reads the flag without assuming int32_t alignment. The size argument is not
    // consulted, so data must hold at least sizeof(int32_t) bytes.
    std::memcpy(&flag, data, sizeof(flag));
    // Any nonzero flag turns the preview on.
    preview->WriteBool(flag != 0);
    return AAX_SUCCESS;
}

int32_t AAX_CEffectParameters::CountParameters(int32_t* count) const
{
    *count = mRegistry.Count();
    return AAX_SUCCESS;
}

int32_t AAX_CEffectParameters::QueryMasterBypassID(AAX_IString* identifier) const
{
    // The bypass identifier is named only when a parameter with it is registered.
    identifier->AssignText(mRegistry.Find(kMasterBypassID) != nullptr ? kMasterBypassID : "");
    return AAX_SUCCESS;
}

int32_t AAX_CEffectParameters::QueryAutomatable(const char* identifier, bool* automatable) const
{
    *automatable = false;
    return WithParameter(mRegistry.Find(identifier), [&](AAX_IParameter& parameter) {
        *automatable = parameter.IsAutomatable();
    });
}

int32_t AAX_CEffectParameters::QueryStepCount(const char* identifier, int32_t* stepCount) const
{
    return WithParameter(mRegistry.Find(identifier), [&](AAX_IParameter& parameter) -> int32_t {
        const uint32_t steps = parameter.GetStepCount();
        // A count above INT32_MAX cannot be expressed in the output; for example, 0x80000000 steps
        // gives AAX_ERROR_SIGNED_INT_OVERFLOW and leaves stepCount untouched.
        if (steps > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
            return AAX_ERROR_SIGNED_INT_OVERFLOW;
        *stepCount = static_cast<int32_t>(steps);
        return AAX_SUCCESS;
    });
}

int32_t AAX_CEffectParameters::QueryParameterName(const char* identifier, AAX_IString* name) const
{
    const AAX_IParameter* parameter = mRegistry.Find(identifier);
    // An unknown identifier gets an empty name and still succeeds, unlike the queries that go
    // through WithParameter.
    name->AssignText(parameter != nullptr ? parameter->GetName().Text() : "");
    return AAX_SUCCESS;
}

int32_t AAX_CEffectParameters::QueryShortParameterName(const char* identifier, AAX_IString* name,
                                                       int32_t length) const
{
    if (name == nullptr)
        return AAX_ERROR_INVALID_STRING_CONVERSION;
    const AAX_IParameter* parameter = mRegistry.Find(identifier);
    if (parameter == nullptr)
    {
        name->AssignText("");
        return AAX_SUCCESS;
    }

    // The short name may hold several newline-separated variants; the longest that fits length
    // within the first kMaxShortNameScan characters wins.
    const std::string candidate = parameter->GetShortName(length).Text();
    const std::string variant = LongestFittingVariant(candidate.substr(0, kMaxShortNameScan), length);
    // When no variant fits, an empty candidate leaves name untouched, a non-positive length gives
    // an empty name, and otherwise the candidate is cut to length. For example, "Frequency" with
    // length 4 gives "Freq".
    if (!variant.empty())
        name->AssignText(variant.c_str());
    else if (candidate.empty())
        return AAX_SUCCESS;
    else if (length <= 0)
        name->AssignText("");
    else
        name->AssignText(candidate.substr(0, static_cast<size_t>(length)).c_str());
    return AAX_SUCCESS;
}

int32_t AAX_CEffectParameters::QueryDefaultNormalized(const char* identifier, double* value) const
{
    return WithParameter(mRegistry.Find(identifier), [&](AAX_IParameter& parameter) {
        *value = parameter.GetDefaultNormalized();
    });
}

int32_t AAX_CEffectParameters::AssignDefaultNormalized(const char* identifier, double value)
{
    return WithParameter(mRegistry.Find(identifier), [&](AAX_IParameter& parameter) {
        parameter.SetDefaultNormalized(value);
    });
}

int32_t AAX_CEffectParameters::QueryParameterType(const char* identifier, int32_t* type) const
{
    return WithParameter(mRegistry.Find(identifier), [&](AAX_IParameter& parameter) {
        *type = parameter.GetParameterType();
    });
}

int32_t AAX_CEffectParameters::QueryOrientation(const char* identifier, int32_t* orientation) const
{
    return WithParameter(mRegistry.Find(identifier), [&](AAX_IParameter& parameter) {
        *orientation = parameter.GetOrientation();
    });
}

int32_t AAX_CEffectParameters::QueryParameterObject(const char* identifier, AAX_IParameter** parameter)
{
    *parameter = mRegistry.Find(identifier);
    return *parameter != nullptr ? AAX_SUCCESS : AAX_ERROR_INVALID_PARAMETER_ID;
}

int32_t AAX_CEffectParameters::QueryParameterIndex(const char* identifier, int32_t* index) const
{
    *index = mRegistry.IndexOf(identifier);
    return *index < 0 ? AAX_ERROR_INVALID_PARAMETER_ID : AAX_SUCCESS;
}

int32_t AAX_CEffectParameters::QueryIDAtIndex(int32_t index, AAX_IString* identifier) const
{
    // An index that RegisteredAt does not resolve gives an empty identifier along with the error.
    const AAX_IParameter* parameter = RegisteredAt(index);
    if (parameter == nullptr)
    {
        identifier->AssignText("");
        return AAX_ERROR_INVALID_PARAMETER_ID;
    }
    identifier->AssignText(parameter->GetIdentifier());
    return AAX_SUCCESS;
}

int32_t AAX_CEffectParameters::HostHookI(const void*, uint32_t, int32_t* result) const
{
    // The output is zeroed when given, even though the call reports it is unimplemented.
    if (result != nullptr)
        *result = 0;
    return AAX_ERROR_UNIMPLEMENTED;
}

int32_t AAX_CEffectParameters::ParseValueText(const char* identifier, double* value, const AAX_IString& text) const
{
    return WithParameter(mRegistry.Find(identifier), [&](AAX_IParameter& parameter) -> int32_t {
        double normalized = 0.0;
        // The parameter does the parsing; on failure value is left untouched.
        if (!parameter.NormalizedFromText(AAX_CString(text), normalized))
            return AAX_ERROR_INVALID_STRING_CONVERSION;
        *value = normalized;
        return AAX_SUCCESS;
    });
}

int32_t AAX_CEffectParameters::FormatNormalizedValue(const char* identifier, double value, AAX_IString* text,
                                                     int32_t maxCharacters) const
{
    return WithParameter(mRegistry.Find(identifier), [&](AAX_IParameter& parameter) -> int32_t {
        AAX_CString formatted;
        // On failure text is left untouched.
        if (!parameter.TextFromNormalizedLimited(value, maxCharacters, formatted))
            return AAX_ERROR_INVALID_STRING_CONVERSION;
        text->AssignFrom(formatted);
        return AAX_SUCCESS;
    });
}

int32_t AAX_CEffectParameters::QueryValueText(const char* identifier, AAX_IString* text,
                                              int32_t maxCharacters) const
{
    return WithParameter(mRegistry.Find(identifier), [&](AAX_IParameter& parameter) {
        AAX_CString formatted;
        // The formatting result is not checked, so text is always assigned and the call succeeds.
        parameter.FormatValueLimited(maxCharacters, formatted);
        text->AssignFrom(formatted);
    });
}

int32_t AAX_CEffectParameters::QueryNormalized(const char* identifier, double* value) const
{
    return WithParameter(mRegistry.Find(identifier), [&](AAX_IParameter& parameter) {
        *value = parameter.GetNormalized();
    });
}

int32_t AAX_CEffectParameters::AssignNormalized(const char* identifier, double value)
{
    return WithParameter(mRegistry.Find(identifier), [&](AAX_IParameter& parameter) {
        // This method itself neither marks a packet dirty nor counts a change; ApplyHostNormalized
        // does both.
        parameter.SetNormalized(value);
    });
}

int32_t AAX_CEffectParameters::NudgeNormalized(const char* identifier, double delta)
{
    // For example, a current value of 0.9 with a delta of 0.25 stores 1.0.
    double current = 0.0;
    const int32_t queried = QueryNormalized(identifier, &current);
    if (queried != AAX_SUCCESS)
        return queried;
    return AssignNormalized(identifier, ClampToUnitRange(current + delta));
}

int32_t AAX_CEffectParameters::BeginEdit(const char* identifier)
{
    return WithParameter(mRegistry.Find(identifier), [&](AAX_IParameter& parameter) {
        // Paired with EndEdit, which ends the touch through EndTouch.
        parameter.BeginTouch();
    });
}

int32_t AAX_CEffectParameters::EndEdit(const char* identifier)
{
    return WithParameter(mRegistry.Find(identifier), [&](AAX_IParameter& parameter) {
        parameter.EndTouch();
    });
}

int32_t AAX_CEffectParameters::HostHookG(const void*)
{
    return AAX_SUCCESS;
}

// A value that is no finite number is refused: nothing is stored, marked or counted.
int32_t AAX_CEffectParameters::ApplyHostNormalized(const char* identifier, double value, int32_t)
{
    return WithParameter(mRegistry.Find(identifier), [&](AAX_IParameter& parameter) {
        // The cast makes both returns int32_t, which lambda return-type deduction requires.
        if (!std::isfinite(value))
            return static_cast<int32_t>(AAX_ERROR_INVALID_ARGUMENT);
        // Read before applying, so an unchanged value is still marked dirty but not counted.
        const double previous = parameter.GetNormalized();
        parameter.ApplyNormalizedValue(value);
        // The dispatcher's result becomes the call's result.
        const int32_t marked = mDispatcher.MarkDirty(identifier);
        if (previous != value)
            CountChange();
        return marked;
    });
}

// After the greatest count comes 0, so the count a host reads keeps changing with every change.
void AAX_CEffectParameters::CountChange()
{
    mChangeCount = mChangeCount < std::numeric_limits<int32_t>::max() ? mChangeCount + 1 : 0;
}

int32_t AAX_CEffectParameters::ApplyHostRelative(const char* identifier, double delta)
{
    double current = 0.0;
    const int32_t queried = QueryNormalized(identifier, &current);
    if (queried != AAX_SUCCESS)
        return queried;
    // Clamped first, then applied as a host value, so it is checked, marked dirty and counted like
    // any other.
    return ApplyHostNormalized(identifier, ClampToUnitRange(current + delta), 0);
}

int32_t AAX_CEffectParameters::DispatchPackets()
{
    return mDispatcher.DispatchDirty();
}

int32_t AAX_CEffectParameters::ClearFieldData(uint32_t, void* data, uint32_t size) const
{
    // With null data nothing is written; size is taken as given.
    if (data != nullptr)
        std::memset(data, 0, size);
    return AAX_SUCCESS;
}

int32_t AAX_CEffectParameters::CountChunks(int32_t* count) const
{
    *count = 1;
    return AAX_SUCCESS;
}

int32_t AAX_CEffectParameters::QueryChunkIDAtIndex(int32_t index, uint32_t* chunkID) const
{
    // Any index but 0 gets chunk ID 0 and an error.
    if (index != 0)
    {
        *chunkID = 0;
        return AAX_ERROR_INVALID_CHUNK_INDEX;
    }
    *chunkID = kControlsChunkID;
    return AAX_SUCCESS;
}

int32_t AAX_CEffectParameters::QueryChangeCount(int32_t* changeCount) const
{
    // A negative count leaves changeCount untouched, though success is still answered.
    if (mChangeCount >= 0)
        *changeCount = mChangeCount;
    return AAX_SUCCESS;
}

int32_t AAX_CEffectParameters::HostHookA(const void*)
{
    return AAX_SUCCESS;
}

int32_t AAX_CEffectParameters::QueryCurveValues(uint32_t, const float*, uint32_t, float*) const
{
    return AAX_ERROR_UNIMPLEMENTED;
}

int32_t AAX_CEffectParameters::HostHookH(const void*, uint32_t, void*, uint32_t* count) const
{
    // The count is zeroed when given; nothing else is produced.
    if (count != nullptr)
        *count = 0;
    return AAX_SUCCESS;
}

int32_t AAX_CEffectParameters::HostHookB(const void*)
{
    return AAX_SUCCESS;
}

int32_t AAX_CEffectParameters::HostHookC(const void*)
{
    return AAX_SUCCESS;
}

int32_t AAX_CEffectParameters::HostHookD(const void*)
{
    return AAX_ERROR_UNIMPLEMENTED;
}

int32_t AAX_CEffectParameters::HostHookE(const void*)
{
    return AAX_SUCCESS;
}

int32_t AAX_CEffectParameters::HostHookF(const void*)
{
    return AAX_SUCCESS;
}

int32_t AAX_CEffectParameters::QueryCurveMeterIDs(uint32_t, uint32_t*, uint32_t*) const
{
    return AAX_ERROR_UNIMPLEMENTED;
}

int32_t AAX_CEffectParameters::QueryCurveDisplayRange(uint32_t, float*, float*, float*, float*) const
{
    return AAX_ERROR_UNIMPLEMENTED;
}

int32_t AAX_CEffectParameters::RefreshPageTable(uint32_t tableType, int32_t pageSize, IACFUnknown*,
                                                IACFUnknown* pageTable)
{
    AAX_VPageTable table(pageTable);
    // A page table without version 1 gets nothing filled and still answers success.
    if (!table.HasVersion1())
        return AAX_SUCCESS;
    return FillPageTable(tableType, pageSize, table);
}

int32_t AAX_CEffectParameters::FillPageTable(uint32_t, int32_t, AAX_IPageTable&)
{
    // This version fills nothing and reports AAX_ERROR_UNIMPLEMENTED.
    return AAX_ERROR_UNIMPLEMENTED;
}

int32_t AAX_CEffectParameters::InitializeEffect()
{
    // With this version, Connect always proceeds to the bypass query.
    return AAX_SUCCESS;
}
