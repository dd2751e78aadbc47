#include "AAX_GUID.h"
#include "AAX_RegisterPlugin.h"
#include "AAX_Results.h"
#include "AlgorithmContext.h"
#include "CreateProcedures.h"
#include "ProcessProcedure.h"
#include "ProductInfo.h"

#include <cstdint>
#include <memory>

// What the host learns of Vexla when it registers the module: one effect whose components are the
// channel configurations that both the host and the processor accept.
namespace
{
using namespace vexla::aax;

constexpr uint32_t effectCategory = 64;
constexpr uint32_t effectParametersProcedureID = 0;
constexpr uint32_t effectGUIProcedureID = 1;

constexpr AAX_GUID stemFormatFeature = guidFromText("{729DD3E6-D3DC-484C-9169-F064A012601D}");
constexpr int32_t featureDescribedByProperties = 4;
constexpr int32_t stemFormatAccepted = 2;
// Without word from the host, the formats up to index 12 and the special values count as known.
constexpr int32_t firstStemFormatOfNewerHosts = 0x000D0000;

// Component properties.
constexpr int32_t manufacturerCodeProperty = 11;
constexpr int32_t plugInCodeProperty = 12;
constexpr int32_t firstTypeIDProperty = 13;
constexpr int32_t secondTypeIDProperty = 14;
constexpr int32_t inputStemFormatProperty = 51;
constexpr int32_t outputStemFormatProperty = 52;
// Two flags every component sets.
constexpr int32_t flagProperty60 = 60;
constexpr int32_t flagProperty304 = 304;

constexpr uint32_t fourCharCode(const char* code)
{
    return static_cast<uint32_t>(static_cast<unsigned char>(code[0])) << 24
           | static_cast<uint32_t>(static_cast<unsigned char>(code[1])) << 16
           | static_cast<uint32_t>(static_cast<unsigned char>(code[2])) << 8
           | static_cast<uint32_t>(static_cast<unsigned char>(code[3]));
}

// "major.minor.patch" as 0xMMMMmmpp.
constexpr uint32_t versionCode(const char* version)
{
    uint32_t parts[3] = {0, 0, 0};
    for (int part = 0; *version != '\0'; ++version)
    {
        if (*version == '.')
            ++part;
        else
            parts[part] = parts[part] * 10 + static_cast<uint32_t>(*version - '0');
    }
    return parts[0] << 16 | parts[1] << 8 | parts[2];
}

// Hosts tell the components of different makers apart by this code, and stored sessions refer to
// it, so it stays what the components have always carried rather than the project's own code.
constexpr uint32_t manufacturerCode = fourCharCode("Manu");
constexpr uint32_t plugInCode = fourCharCode(VEXLA_PLUGIN_CODE);

struct StemFormat
{
    uint32_t code;
    int channels;
};

// The channel layouts the processor can be given, in the host's order of formats.
constexpr StemFormat stemFormats[] = {{0x00000001, 1}, {0x00010002, 2}};

struct ChannelConfiguration
{
    int inputs;
    int outputs;
};

constexpr ChannelConfiguration processorConfigurations[] = {VEXLA_CHANNEL_CONFIGURATIONS};

bool hostAccepts(const AAX_IFeatureInfo* stemFormatSupport, uint32_t format)
{
    int32_t level = 0;
    if (stemFormatSupport != nullptr && stemFormatSupport->GetSupportLevel(&level) == AAX_SUCCESS
        && level == featureDescribedByProperties)
    {
        const std::unique_ptr<AAX_IPropertyMap> formats(stemFormatSupport->CreateFeatureProperties());
        int32_t answer = 0;
        if (formats != nullptr && formats->ReadProperty(static_cast<int32_t>(format), &answer))
            return answer == stemFormatAccepted;
    }
    return static_cast<int32_t>(format) < firstStemFormatOfNewerHosts;
}

bool processorSupports(const StemFormat& input, const StemFormat& output)
{
    for (const auto& configuration : processorConfigurations)
        if (configuration.inputs == input.channels && configuration.outputs == output.channels)
            return true;
    return false;
}

// Each component needs type identifiers of its own: the plug-in code's first two characters,
// then the input and the output channel count as digits; the second identifier differs from the
// first in the case of its first letter.
uint32_t typeID(const StemFormat& input, const StemFormat& output)
{
    return (plugInCode & 0xFFFF0000u) | static_cast<uint32_t>('0' + input.channels) << 8
           | static_cast<uint32_t>('0' + output.channels);
}

uint32_t secondTypeID(const StemFormat& input, const StemFormat& output)
{
    return typeID(input, output) ^ 0x20000000u;
}

void declareFields(AAX_IComponentDescriptor& component)
{
    component.DeclareAudioInput(inputsField);
    component.DeclareAudioOutput(outputsField);
    component.DeclareBufferLength(bufferLengthField);
    component.DeclareDataInput(bypassField, sizeof(float), 1);
    component.DeclareDataField(processorField, 8, 0);
    component.DeclareDataField(reservedField, 4, 0);
    component.DeclareDataField(metersField, 8, 0);
}

void writeProperties(AAX_IPropertyMap& properties, const StemFormat& input, const StemFormat& output)
{
    properties.WriteProperty(manufacturerCodeProperty, static_cast<int32_t>(manufacturerCode));
    properties.WriteProperty(plugInCodeProperty, static_cast<int32_t>(plugInCode));
    properties.WriteProperty(flagProperty60, 1);
    properties.WriteProperty(inputStemFormatProperty, static_cast<int32_t>(input.code));
    properties.WriteProperty(outputStemFormatProperty, static_cast<int32_t>(output.code));
    properties.WriteProperty(firstTypeIDProperty, static_cast<int32_t>(typeID(input, output)));
    properties.WriteProperty(secondTypeIDProperty, static_cast<int32_t>(secondTypeID(input, output)));
    properties.WriteProperty(flagProperty304, 1);
}

// Components pair formats of one channel count, so the output's count is the input's too.
ProcessProcedure processProcedureFor(const StemFormat& output)
{
    return output.channels == 1 ? &processAlgorithm<1> : &processAlgorithm<2>;
}

void describeComponent(AAX_IComponentDescriptor& component, const StemFormat& input, const StemFormat& output)
{
    declareFields(component);
    AAX_IPropertyMap* properties = component.CreatePropertyMap();
    if (properties != nullptr)
        writeProperties(*properties, input, output);
    component.DeclareDataField(sideChainField, 8, 0);
    component.RegisterNativeProcessProc(reinterpret_cast<const void*>(processProcedureFor(output)), properties,
                                        nullptr, nullptr, nullptr);
}

void describeComponents(AAX_IEffectDescriptor& effect, const AAX_IFeatureInfo* stemFormatSupport)
{
    for (const auto& input : stemFormats)
        for (const auto& output : stemFormats)
            if (hostAccepts(stemFormatSupport, input.code) && hostAccepts(stemFormatSupport, output.code)
                && processorSupports(input, output))
            {
                AAX_IComponentDescriptor* component = effect.CreateComponentDescriptor();
                describeComponent(*component, input, output);
                effect.AttachComponent(component);
            }
}

void describeEffect(AAX_IEffectDescriptor& effect, const AAX_IFeatureInfo* stemFormatSupport)
{
    effect.AppendName(vexla::productName);
    effect.AppendCategory(effectCategory);
    effect.RegisterProcPointer(reinterpret_cast<const void*>(&createEffectGUI), effectGUIProcedureID);
    effect.RegisterProcPointer(reinterpret_cast<const void*>(&createEffectParameters), effectParametersProcedureID);
    describeComponents(effect, stemFormatSupport);
}

std::unique_ptr<AAX_IFeatureInfo> stemFormatSupportOf(AAX_ICollection& collection)
{
    const AAX_IDescriptionHost* descriptionHost = collection.GetDescriptionHost();
    if (descriptionHost == nullptr)
        return nullptr;
    return std::unique_ptr<AAX_IFeatureInfo>(descriptionHost->GetFeatureInfo(&stemFormatFeature));
}
} // namespace

int32_t DescribeEffects(AAX_ICollection* collection)
{
    const auto stemFormatSupport = stemFormatSupportOf(*collection);
    AAX_IEffectDescriptor* effect = collection->CreateEffectDescriptor();
    if (effect == nullptr)
        return AAX_ERROR_NULL_OBJECT;

    describeEffect(*effect, stemFormatSupport.get());

    collection->RegisterEffect(VEXLA_BUNDLE_ID, effect);
    collection->SetManufacturer(vexla::companyName);
    collection->AppendPackageName(vexla::productName);
    collection->AppendPackageName(vexla::productName);
    collection->StorePackageVersion(versionCode(vexla::versionString));
    return AAX_SUCCESS;
}
