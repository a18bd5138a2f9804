/*
 * Registers the properties of three location classes and implements how a location state is
 * copied, destroyed and given its quest modules. The state owns those modules, so the three ways
 * one can arrive (a read, a copy, AddQuestModule) all call SetOwner with this state. The Notify
 * methods then pass the location's events to the modules in list order, stepping over null
 * entries.
 */
#include "game/shelter/DravonLocationStateInfo.h"

#include "core/log/GameConsole.h"
#include "game/config/DravonQuestModule.h"
#include "game/flow/GameSystemCallLog.h"
#include "reflection/ClassFactory.h"
#include "script/ScriptCallInterface.h"

static const RTTIRegistration<DravonCharacterSpawnEntry> s_characterSpawnEntryRegistration;
static const RTTIRegistration<DravonLocationCharacterInfo> s_locationCharacterInfoRegistration;
static const RTTIRegistration<DravonLocationStateInfo> s_locationStateInfoRegistration;

void DravonCharacterSpawnEntry::RegisterRTTI(RTTIClassBuilder<DravonCharacterSpawnEntry>& builder)
{
    using S = DravonCharacterSpawnEntry;
    builder.Add("SpawnerGroupName", &S::m_spawnerGroupName);
    builder.Add("CharacterEntityName", &S::m_characterEntityName);
    builder.Add("EntityGUID", &S::m_entityGUID);
}

void DravonLocationCharacterInfo::RegisterRTTI(RTTIClassBuilder<DravonLocationCharacterInfo>& builder)
{
    using I = DravonLocationCharacterInfo;
    builder.Add("Name", &I::m_name);
    builder.Add("Trader", &I::m_trader);
    builder.Add("ThreatLevel", &I::m_threatLevel);
}

// DescriptionText and CurrentTotalValue have no entry here, so a state read into a new object has
// an empty text and -1 for them until BuildDescription runs.
void DravonLocationStateInfo::RegisterRTTI(RTTIClassBuilder<DravonLocationStateInfo>& builder)
{
    using S = DravonLocationStateInfo;
    builder.SetVersion(kClassVersion);
    builder.Add("Visited", &S::m_visited);
    builder.Add("LocationVersionIndex", &S::m_locationVersionIndex);
    builder.Add("ZK1_AlternateLocationVersionIndex", &S::m_alternateLocationVersionIndex).SinceVersion(2);
    builder.Add("Group", &S::m_group);
    builder.Add("InitialTotalValue", &S::m_initialTotalValue);
    builder.Add("Config", &S::m_config);
    builder.Add("LootItemPool", &S::m_lootItemPool);
    builder.Add("CharacterSpawns", &S::m_characterSpawns);
    builder.Add("CharacterAdditionalInfo", &S::m_characterAdditionalInfo);
    builder.AddPolyPointerArray("QuestModules", &S::m_questModules, "", DravonQuestModule::kRTTIClassName);
}

// The members are at their defaults when the assignment starts, so it finds no modules to delete,
// and the copying rules stay in one place.
DravonLocationStateInfo::DravonLocationStateInfo(const DravonLocationStateInfo& other) : RTTIReflected(other)
{
    *this = other;
}

DravonLocationStateInfo& DravonLocationStateInfo::operator=(const DravonLocationStateInfo& other)
{
    // Self-assignment has to stop here: CopyQuestModules empties this state's module list before
    // it reads the other's, which would be the same list.
    if (this == &other)
        return *this;
    m_visited = other.m_visited;
    m_locationVersionIndex = other.m_locationVersionIndex;
    m_alternateLocationVersionIndex = other.m_alternateLocationVersionIndex;
    m_config = other.m_config;
    m_lootItemPool.Assign(other.m_lootItemPool);
    m_characterSpawns.Assign(other.m_characterSpawns);
    m_characterAdditionalInfo.Assign(other.m_characterAdditionalInfo);
    CopyQuestModules(other);
    m_descriptionText.Assign(other.m_descriptionText);
    m_initialTotalValue = other.m_initialTotalValue;
    m_currentTotalValue = other.m_currentTotalValue;
    m_group = other.m_group;
    return *this;
}

DravonLocationStateInfo::~DravonLocationStateInfo()
{
    // A script that kept the state (or one of its modules, released as
    // they are deleted) is left a released value.
    if (ScriptCallInterface* calls = ScriptCallInterface::GetInstalled())
        calls->ReleaseUserType(this, kRTTIClassName);
}

void DravonLocationStateInfo::OnPostDeserialize(u32 mode)
{
    (void)mode;
    for (DravonQuestModule* module : m_questModules)
    {
        if (module != nullptr)
            module->SetOwner(this);
    }
}

void DravonLocationStateInfo::DeleteQuestModules()
{
    m_questModules.Free();
}

// Leaves out null entries and modules whose creation, transfer of settings or append fails, so
// indexes can differ between the two states: from a source list of A, null, B, module B has index
// 2 there but 1 here.
void DravonLocationStateInfo::CopyQuestModules(const DravonLocationStateInfo& other)
{
    DeleteQuestModules();
    for (DravonQuestModule* module : other.m_questModules)
    {
        if (module == nullptr)
            continue;
        // Made through the class factory by the module's own class, then
        // given the module's stored settings: the copy owns it alone.
        RTTIPolyBaseClass* made = ClassFactory::Create(module->GetRTTIClass()->GetClassName());
        // A null from the factory gives a null cast too, and deleting null does nothing, so the
        // branch below serves both a failed creation and an object that is no quest module.
        auto* copy = dynamic_cast<DravonQuestModule*>(made);
        if (copy == nullptr)
        {
            delete made;
            continue;
        }
        Dynarray<u8> image;
        // The copy reads the image only when the source module has written it successfully.
        if (!module->SolidSerializeToImage(image, 0) ||
            !copy->SolidDeserializeFromImage(image.Data, static_cast<u32>(image.Size()), 0))
        {
            delete copy;
            continue;
        }
        copy->SetOwner(this);
        // A negative index means the list did not take the pointer, so the copy is still this
        // method's to delete.
        if (m_questModules.Add(copy) < 0)
            delete copy;
    }
}

i32 DravonLocationStateInfo::AddQuestModule(const char* className)
{
    DravonQuestModule* module = DravonQuestModule::Create(className);
    if (module == nullptr)
    {
        GameConsole::PrintWarningMessage(kChannelGeneral, "Quest module [%s] not found!",
                                         className != nullptr ? className : "");
        return -1;
    }
    const i32 index = m_questModules.Add(module);
    if (index < 0)
    {
        delete module;
        return -1;
    }
    // Set only after the append has succeeded, so a module deleted above was never tied to this
    // state.
    module->SetOwner(this);
    return index;
}

DravonQuestModule* DravonLocationStateInfo::GetQuestModuleByIndex(i32 index) const
{
    // With two modules, 0 and 1 are in range, while -1 and 2 give null.
    return index >= 0 && index < m_questModules.Size() ? m_questModules[index] : nullptr;
}

// A module must not add or remove modules from its callback, because the loop is walking that same
// list.
void DravonLocationStateInfo::NotifyContainerOpened(DravonGameEntity* container)
{
    for (DravonQuestModule* module : m_questModules)
    {
        if (module != nullptr)
            module->OnContainerOpened(container);
    }
}

// The caller's own flag goes to one module after another, so a change made to it by one is seen by
// the next and by the caller.
void DravonLocationStateInfo::NotifyContainerClosed(DravonGameEntity* container, bool& itemsTaken)
{
    for (DravonQuestModule* module : m_questModules)
    {
        if (module != nullptr)
            module->OnContainerClosed(container, itemsTaken);
    }
}

void DravonLocationStateInfo::NotifyLocationSaved()
{
    for (DravonQuestModule* module : m_questModules)
    {
        if (module != nullptr)
            module->OnLocationSaved();
    }
}

void DravonLocationStateInfo::RebuildContainedItems()
{
    RecordGameSystemCall("DravonLocationStateInfo::RebuildContainedItems");
}

void DravonLocationStateInfo::OnArrival()
{
    RecordGameSystemCall("DravonLocationStateInfo::OnArrival");
}
