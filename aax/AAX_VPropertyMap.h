#pragma once

#include "AAX_DescriptionInterfaces.h"
#include "AAX_HostInterfaces.h"
#include "AAX_HostReference.h"
#include "AAX_IPropertyMap.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

// The pointer properties a map keeps itself on hosts whose maps cannot hold pointers; built once,
// on first use, and only read afterwards.
const std::set<int32_t>& kLocalPointerPropertyIds();

class AAX_VPropertyMap;

// The maps a wrapper made and owns, deleted with it in the order made.
using AAX_PropertyMapSet = std::vector<std::unique_ptr<AAX_VPropertyMap>>;

// A host property map, versions 1 to 3.
class AAX_VPropertyMap : public AAX_IPropertyMap
{
public:
    AAX_VPropertyMap() = default;
    ~AAX_VPropertyMap() override;

    AAX_VPropertyMap(const AAX_VPropertyMap&) = delete;
    AAX_VPropertyMap& operator=(const AAX_VPropertyMap&) = delete;

    // A map made by the host's component factory; null without a host or without a factory.
    static std::unique_ptr<AAX_VPropertyMap> CreateFromHost(IACFUnknown* hostUnknown);
    // A map made by the host, added to the owner's set; null as CreateFromHost.
    static AAX_VPropertyMap* CreateOwned(IACFUnknown* hostUnknown, AAX_PropertyMapSet& owner);
    void ConnectToHost(AAX_IACFComponentFactory* factory, IACFUnknown* hostUnknown);
    // Wraps a map that the host made itself; the host object is lent, not referenced.
    void ConnectToHostMap(IACFUnknown& hostMap);

    bool ReadProperty(int32_t id, int32_t* value) const override;
    bool ReadPointerProperty(int32_t id, const void** value) const override;
    int32_t WriteProperty(int32_t id, int32_t value) override;
    int32_t WritePointerProperty(int32_t id, const void* value, uint32_t size) override;
    int32_t WritePointerProperty(int32_t id, const void* value) override;
    int32_t EraseProperty(int32_t id) override;
    int32_t HostOperation6(const void* argument) override;
    bool HostOperation7(const void* argument) override;
    IACFUnknown* GetHostInterface() const override;

private:
    void QueryVersions();
    void FindDescriptionHost(IACFUnknown* hostUnknown, AAX_IACFComponentFactory* factory);
    bool RefusesStemFormat(int32_t id, int32_t value) const;

    AAX_HostReference<AAX_IACFPropertyMap> mPropertyMapV1;
    AAX_HostReference<AAX_IACFPropertyMap_V2> mPropertyMapV2;
    AAX_HostReference<AAX_IACFPropertyMap_V3> mPropertyMapV3;
    // Its presence tells that the host knows every stem format.
    AAX_HostReference<IACFUnknown> mDescriptionHostInterface;
    std::map<int32_t, const void*> mLocalPointerProperties;
};
