/*
 * Names the interface and class IDs. Each is built from its braced text by guidFromText and
 * declared inline constexpr, so it is a compile-time constant shared by every translation unit
 * with no start-up initialization. Interface queries compare an incoming AAX_GUID against these
 * constants by equality, as AAX_IEffectGUI and AAX_IEffectParameters do. AAXRegisterPlugin passes
 * PlugInDefinition to the host collection.
 */
#pragma once

#include "AAX_GUID.h"

// Every interface and class ID the library compares or passes. Where an interface has versions,
// they are numbered in the order in which the host-interface wrappers ask for them.
namespace AAX::IDs
{
inline constexpr AAX_GUID Unknown = guidFromText("{00000000-0000-0000-C000-000000000046}");

// Effect parameters, in the order the effect-parameters object compares them; the first is also
// what the GUI asks of its controller.
inline constexpr AAX_GUID EffectParameters = guidFromText("{964E333D-334C-533F-C2C7-3834C3C23E3E}");
// AAX_IEffectParameters::InnerQueryInterface accepts V2 to V4 alongside EffectParameters, and all
// four return the same V4 pointer. A new version added here is answered only once that check lists
// it.
inline constexpr AAX_GUID EffectParametersV2 = guidFromText("{F1F47D06-308F-4CC5-9C7C-50A83F8AB813}");
inline constexpr AAX_GUID EffectParametersV3 = guidFromText("{D2540E9D-9163-42BB-A6FD-81E10EA32498}");
inline constexpr AAX_GUID EffectParametersV4 = guidFromText("{2E485536-31A3-4697-9C16-E59BF6B28A41}");
// AAX_IEffectGUI::InnerQueryInterface answers only this ID itself; any other ID, including the
// effect-parameters ones, falls through to CACFUnknown.
inline constexpr AAX_GUID EffectGUI = guidFromText("{964E323D-424C-5E1A-2227-282423222E1E}");

inline constexpr AAX_GUID HostComponentFactory = guidFromText("{382B6A96-7FD0-11D6-BCFE-00306542A024}");
// AAXRegisterPlugin asks the host collection's interface for this ID, and the host writes its
// answer through the caller's output pointer.
inline constexpr AAX_GUID PlugInDefinition = guidFromText("{00EEF015-7FD0-11D6-8485-00306542A024}");

inline constexpr AAX_GUID HostServicesClass = guidFromText("{88882C2D-EBBC-42EF-C0AB-8981B0BD0CCA}");
inline constexpr AAX_GUID HostServicesV1 = guidFromText("{96D42C2D-EBBC-41EF-B0AB-9991A0ED0CCA}");
inline constexpr AAX_GUID HostServicesV2 = guidFromText("{A207EE9E-B442-11E4-A71E-12E3F512A338}");
inline constexpr AAX_GUID HostServicesV3 = guidFromText("{12BEA399-9A4F-4353-8098-3916FA71898D}");

inline constexpr AAX_GUID ViewContainerV1 = guidFromText("{22DA0BBC-D550-4D5E-8CC6-734483B8837F}");
inline constexpr AAX_GUID ViewContainerV2 = guidFromText("{9143A0BE-7A79-4D02-AE25-AADBA76A50B2}");

inline constexpr AAX_GUID ControllerV1 = guidFromText("{9D5E3E3D-52DC-5EFB-2018-DE1DE2E63F4E}");
inline constexpr AAX_GUID ControllerV2 = guidFromText("{4C59AA0E-D7C0-4205-8B6C-32468D42D202}");
inline constexpr AAX_GUID ControllerV3 = guidFromText("{DD6F168C-DA86-44F8-B864-D6CD221926E7}");
inline constexpr AAX_GUID ControllerV4 = guidFromText("{2E9D35FB-BACC-4B2C-B5D7-C6E851F569BD}");
inline constexpr AAX_GUID ControllerV5 = guidFromText("{06C6B83E-9D87-4938-8A38-F8E45B10A24A}");

inline constexpr AAX_GUID TransportV1 = guidFromText("{5CEE4EF4-6337-4359-B63B-FE58DC36543A}");
inline constexpr AAX_GUID TransportV2 = guidFromText("{203CBD9F-982C-4FE6-A827-07480257AEC3}");

inline constexpr AAX_GUID AutomationDelegate = guidFromText("{9D5E3D3D-42DC-5EFA-2217-EEE2E8E53E2E}");

inline constexpr AAX_GUID PageTableClass = guidFromText("{DBC22879-A24E-4AC6-9721-938B72D8E81B}");
inline constexpr AAX_GUID PageTableV1 = guidFromText("{33C9E5BE-1CE3-4085-91A7-09D6F8EE4B64}");
inline constexpr AAX_GUID PageTableV2 = guidFromText("{D0F25D1B-9C5B-4D2E-8F1F-45BC934732F7}");

inline constexpr AAX_GUID DescriptionCollectionClass = guidFromText("{89882C2D-77BC-42EF-707B-7981B7BD0CCA}");
inline constexpr AAX_GUID DescriptionCollection = guidFromText("{96D42C2D-EBBC-41DF-B1AB-9991A2EE0CCA}");
inline constexpr AAX_GUID DescriptionHost = guidFromText("{E5BC71DF-4C1F-4CC4-814A-5A7DD0E70EF5}");
inline constexpr AAX_GUID HostDefinition = guidFromText("{E51741F1-7FCF-11D6-AAC3-00306542A024}");
inline constexpr AAX_GUID FeatureInformation = guidFromText("{24545609-A7C4-44D4-ABB8-CF13EA9D0BDF}");

inline constexpr AAX_GUID EffectDescriptorClass = guidFromText("{89872C2D-75BC-423F-401B-F9A1BAAD0CCA}");
inline constexpr AAX_GUID EffectDescriptorV1 = guidFromText("{96D42C2D-EBBC-41EF-D1CB-499442E40FDA}");
inline constexpr AAX_GUID EffectDescriptorV2 = guidFromText("{41ECCC52-416B-4072-84BD-40B05210A74C}");

inline constexpr AAX_GUID ComponentDescriptorClass = guidFromText("{94872C3D-95BC-413D-D0DB-D9B12AAD0CCA}");
inline constexpr AAX_GUID ComponentDescriptorV1 = guidFromText("{96E42C2D-E2BC-51EF-61C7-48994AEB0CDA}");
inline constexpr AAX_GUID ComponentDescriptorV2 = guidFromText("{1895259E-AAA9-4F0F-A985-149837B76F89}");
inline constexpr AAX_GUID ComponentDescriptorV3 = guidFromText("{979CFCD4-2BCB-43AE-9CD0-2D0ECD2ADCD5}");

inline constexpr AAX_GUID PropertyMapClass = guidFromText("{A587AD3D-D53C-4ADC-D0DD-D9D12DDDDCDA}");
inline constexpr AAX_GUID PropertyMapV1 = guidFromText("{96EE2C2D-EECC-5EFF-E2D7-E849E3E2EEEE}");
inline constexpr AAX_GUID PropertyMapV2 = guidFromText("{7177DF80-7C9C-11E2-B92A-0800200C9A66}");
inline constexpr AAX_GUID PropertyMapV3 = guidFromText("{6D4AB208-D34B-4368-B4F1-58BC243F45C9}");
} // namespace AAX::IDs
