#include "game/content/DravonCustomContentManager.h"

#include "game/content/DravonWorkshopHelper.h"
#include "game/flow/GameSystemCallLog.h"

#include <new>
#include <utility>

DravonCustomContentManager::DravonCustomContentManager() : DravonCustomContentManager(nullptr) {}

DravonCustomContentManager::DravonCustomContentManager(std::unique_ptr<DravonWorkshopHelper> workshopHelper)
    : m_workshopHelper(std::move(workshopHelper))
{
    if (!m_workshopHelper)
        m_workshopHelper.reset(new (std::nothrow) NullWorkshopHelper());
}

DravonCustomContentManager::~DravonCustomContentManager() = default;

void DravonCustomContentManager::Clear()
{
    RecordGameSystemCall("DravonCustomContentManager::Clear");
    m_dwellers.Clear();
    m_scenarios.Clear();
    m_locationPacks.Clear();
    m_portraits.Clear();
}

void DravonCustomContentManager::Init()
{
    RecordGameSystemCall("DravonCustomContentManager::Init");
}

void DravonCustomContentManager::LoadAll()
{
    RecordGameSystemCall("DravonCustomContentManager::LoadAll");
}

void DravonCustomContentManager::StoreDweller(const DravonCustomContentDweller& dweller)
{
    if (FindDwellerByGuid(dweller.m_contentGUID) == nullptr)
        m_dwellers.Add(dweller);
}

void DravonCustomContentManager::StoreScenario(const DravonCustomContentScenario& scenario)
{
    (void)scenario;
}

void DravonCustomContentManager::StoreLocationPack(const DravonCustomContentLocationPack& pack)
{
    (void)pack;
}

void DravonCustomContentManager::WriteContentFile(const DravonCustomContentBase& record)
{
    (void)record;
}

void DravonCustomContentManager::DeleteContent(const DravonCustomContentBase& record)
{
    (void)record;
}

DravonCustomContentBase* DravonCustomContentManager::GetContent(u32 fileTag, i32 index)
{
    (void)fileTag;
    (void)index;
    return nullptr;
}

DravonCustomContentDweller* DravonCustomContentManager::FindDwellerByGuid(const SimpleGUID& guid)
{
    for (DravonCustomContentDweller& dweller : m_dwellers)
    {
        if (dweller.m_contentGUID == guid)
            return &dweller;
    }
    return nullptr;
}

const DravonCustomContentDweller* DravonCustomContentManager::FindDwellerByGuid(const SimpleGUID& guid) const
{
    return const_cast<DravonCustomContentManager*>(this)->FindDwellerByGuid(guid);
}

i32 DravonCustomContentManager::FindDwellerIndexByGuid(const SimpleGUID& guid) const
{
    (void)guid;
    return -1;
}

DravonCustomContentDweller* DravonCustomContentManager::FindDwellerByName(const u16* name)
{
    (void)name;
    return nullptr;
}

DravonCustomContentScenario* DravonCustomContentManager::FindScenarioByName(const u16* name)
{
    (void)name;
    return nullptr;
}

DravonCustomContentLocationPack* DravonCustomContentManager::FindLocationPackByName(const u16* name)
{
    (void)name;
    return nullptr;
}

bool DravonCustomContentManager::ReadContentFile(const char* fileName, const char* directory, u32& fileTag,
                                                 Dynarray<u8>& payload)
{
    (void)fileName;
    (void)directory;
    fileTag = 0;
    payload.Clear();
    return false;
}

void DravonCustomContentManager::StoreData(BaseThread* thread, u32 value, CommandBuffer& ring)
{
    (void)thread;
    (void)value;
    (void)ring;
}

void DravonCustomContentManager::ReleaseCustomPortraits()
{
    RecordGameSystemCall("DravonCustomContentManager::ReleaseCustomPortraits");
}
