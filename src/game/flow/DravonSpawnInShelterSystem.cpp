/*
 * Creates a new game's characters at random free spawn points and hands out their initial
 * parameters. The constructor collects the points, SpawnAll draws on them for the initial dweller
 * set and then for the custom characters, and each character made is registered with the scene and
 * in m_spawned. ApplyInitialParameters works on m_spawned, so it has to come after the spawning.
 * The point list shrinks as points are taken but keeps its last entry, so a list that started with
 * a point never runs empty.
 */
#include "game/flow/DravonSpawnInShelterSystem.h"

#include "core/containers/Dynarray.h"
#include "core/random/Rand.h"
#include "core/random/RandomMWC.h"
#include "game/characters/DravonSleepRequest.h"
#include "game/config/DravonNameStringConstants.h"
#include "game/content/DravonCustomContentConfig.h"
#include "game/content/DravonCustomContentDweller.h"
#include "game/content/DravonCustomContentManager.h"
#include "game/content/DravonGameSetup.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/entities/DravonComponentConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "reflection/ClassFactory.h"
#include "reflection/RTTIClass.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"

#include <cstdio>
#include <cstring>

namespace
{
const DravonGameSetup& SpawnInShelterSetup()
{
    return GetDravonGlobalState().GetGameSetup();
}

// Fills `beds` with the running scene's beds and answers the index of the
// first whose use-item action exists and is not in use; -1 when none is
// free.
i32 SpawnInShelterFreeBed(DynarraySafe<DravonItemEntity*>& beds)
{
    // The index refers to the order in which GetBeds filled the list, so null entries are skipped
    // but still counted. A bed counts as free only when its action is neither running nor held by
    // a user.
    const DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return -1;
    scene->GetBeds(beds);
    const NameString& useTag = GetDravonNameStringConstants().UseItemTag;
    for (i32 i = 0; i < beds.Size(); ++i)
    {
        if (beds[i] == nullptr)
            continue;
        const VCDravonItemAction* use = beds[i]->GetActionWithTag(useTag);
        if (use != nullptr && !use->GetIsRunning() && use->GetUser() == nullptr)
            return i;
    }
    return -1;
}

// A fresh configuration of the class of `pattern`, holding its settings;
// null when the class cannot be made or the settings do not carry over.
// Writing the settings out runs the pattern's serialisation hooks, hence
// not const.
DravonComponentConfig* SpawnInShelterCopyConfig(DravonComponentConfig& pattern)
{
    // The settings travel through a serialised image, so the copy shares the pattern's class and
    // the caller can change it without touching the pattern. The caller receives the new object;
    // on failure it is deleted here.
    RTTIPolyBaseClass* made = ClassFactory::Create(pattern.GetRTTIClass()->GetClassName());
    auto* copy = dynamic_cast<DravonComponentConfig*>(made);
    if (copy == nullptr)
    {
        // Reached with a null `made` when the class could not be created, for which delete does
        // nothing, or with an object that is no component configuration.
        delete made;
        return nullptr;
    }
    Dynarray<u8> image;
    if (!pattern.SolidSerializeToImage(image, 0) ||
        !copy->SolidDeserializeFromImage(image.Data, static_cast<u32>(image.Size()), 0))
    {
        delete copy;
        return nullptr;
    }
    return copy;
}

// The personality of a custom character is the player's: its identity, sex
// and portraits replace the pattern's. Set by key, so that the personality's
// configuration keeps its own forms.
void SpawnInShelterPersonalize(DravonComponentConfig& config, const DravonCustomContentDweller& dweller)
{
    // Zero-filled and one longer than the GUID's text, which leaves room for the terminating zero.
    char guid[SimpleGUID::kTextLength + 1] = {};
    dweller.m_contentGUID.ToString(guid, sizeof(guid));
    config.SetPropertyFromString("Name", guid);
    char sex[16];
    std::snprintf(sex, sizeof(sex), "%u", dweller.m_gender);
    config.SetPropertyFromString("Sex", sex);
    config.SetPropertyFromString("PortraitTextureName", dweller.m_portraitTextureData.m_textureName.c_str());
    config.SetPropertyFromString("PortraitEyesClosedTextureName",
                                 dweller.m_portraitEyesClosedTextureData.m_textureName.c_str());
}
} // namespace

DravonSpawnInShelterSystem::DravonSpawnInShelterSystem()
{
    for (const NameString& name : GetDravonScenariosConfig().m_shelterSpawnPoints)
    {
        // A name without an entity is skipped. The flag test leaves out points that an earlier
        // system has already taken in this scene.
        Entity* point = GetEntityManager().FindEntityByName(name.c_str());
        // A point named twice is still one point.
        if (point != nullptr && point->CheckFlag(kSpawnPointTakenFlag) == 0 && m_spawnPoints.Find(point) < 0)
            m_spawnPoints.Add(point);
    }
}

void DravonSpawnInShelterSystem::SpawnAll()
{
    SpawnAll(GetCurrentCustomContentManager());
}

void DravonSpawnInShelterSystem::SpawnAll(const DravonCustomContentManager* customContent)
{
    SpawnInitialDwellerSet();
    // Without a spawn point nothing can be placed, and the custom characters are passed over
    // before any lookup.
    if (!m_spawnPoints.IsEmpty())
    {
        const DravonGameSetup& setup = SpawnInShelterSetup();
        for (const SimpleGUID& guid : setup.m_customDwellerGuids)
        {
            // A GUID that the manager does not know, or any GUID when there is no manager, is
            // skipped without taking a point.
            const DravonCustomContentDweller* dweller =
                customContent != nullptr ? customContent->FindDwellerByGuid(guid) : nullptr;
            if (dweller != nullptr)
                SpawnCustomDweller(*dweller);
        }
        for (const DravonCustomContentDweller& dweller : setup.m_customDwellers)
            SpawnCustomDweller(dweller);
    }
    ApplyInitialParameters();
}

i32 DravonSpawnInShelterSystem::PickSpawnPoint() const
{
    // The list must not be empty, or this divides by zero; both callers check that first.
    return Rand() % m_spawnPoints.Size();
}

void DravonSpawnInShelterSystem::TakeSpawnPoint(i32 index)
{
    // With two points and four characters taking points, the first character uses up one point and
    // the other three share the second. The last point is flagged too, although it stays in this
    // list.
    m_spawnPoints[index]->SetFlags(kSpawnPointTakenFlag);
    // The last point is never given up: every later character stands there.
    if (m_spawnPoints.Size() > 1)
        m_spawnPoints.RemoveAtSwappingLast(index);
}

DravonGameEntity* DravonSpawnInShelterSystem::CreateCharacter(const NameString& templateName, i32 pointIndex)
{
    Entity* created = GetEntityManager().CreateEntityInGame(
        templateName.c_str(), nullptr, m_spawnPoints[pointIndex]->GetGlobalLocationMatrix(), 0);
    return DravonGameEntity::From(created);
}

void DravonSpawnInShelterSystem::Register(DravonGameEntity& character)
{
    if (DravonScene* scene = GetRunningDravonScene())
        scene->AddEntity(&character);
    // Being in this list is what lets a character take part in ApplyInitialParameters.
    m_spawned.Add(&character);
}

bool DravonSpawnInShelterSystem::PutInBed(DravonGameEntity& character)
{
    DynarraySafe<DravonItemEntity*> beds;
    const i32 bed = SpawnInShelterFreeBed(beds);
    if (bed < 0)
        return false;
    // The character was created at a spawn point and is moved to the bed before it is asked to
    // sleep. BedIndex counts in the scene's bed order, as returned by SpawnInShelterFreeBed.
    character.SetGlobalPosition(beds[bed]->GetGlobalPosition());
    DravonSleepRequest request;
    request.BedIndex = bed;
    character.SendGameEvent(DRAVON_EVENT_REQUEST_SLEEP, &request, true);
    return true;
}

void DravonSpawnInShelterSystem::SpawnInitialDwellerSet()
{
    if (m_spawnPoints.IsEmpty())
        return;
    for (const NameString& templateName : SpawnInShelterSetup().GetInitialDwellerSet().m_dwellerTemplates)
    {
        const i32 point = PickSpawnPoint();
        DravonGameEntity* character = CreateCharacter(templateName, point);
        // The point has not been taken yet, so a template that makes no character leaves it free
        // for the next one.
        if (character == nullptr)
            continue;
        // Registration precedes the bed attempt, so a bedridden character is in the scene and in
        // m_spawned either way. If no bed is free, the character stays at the spawn point and
        // takes it like the others.
        Register(*character);
        // The bedridden character starts in bed and leaves the point free.
        if (character->HasTag(kBedriddenTag) && PutInBed(*character))
            continue;
        TakeSpawnPoint(point);
    }
}

void DravonSpawnInShelterSystem::SpawnCustomDweller(const DravonCustomContentDweller& dweller)
{
    const DravonCustomDwellerPatternDef* pattern =
        GetDravonCustomContentConfig().FindCustomDwellerPattern(dweller.m_patternName);
    // An unknown pattern name means no character at all, and no point is taken.
    if (pattern == nullptr || m_spawnPoints.IsEmpty())
        return;
    const i32 point = PickSpawnPoint();
    if (DravonGameEntity* character = CreateCharacter(dweller.m_templateName, point))
    {
        for (DravonComponentConfig* part : pattern->m_components)
        {
            // Each character gets its own copies, because the pattern's parts serve every
            // character that names the pattern and the personality is overwritten below. A part
            // that is null or cannot be copied is left out, and the rest still go in.
            DravonComponentConfig* copy = part != nullptr ? SpawnInShelterCopyConfig(*part) : nullptr;
            if (copy == nullptr)
                continue;
            // The player's identity is written before the copy is handed to the character.
            if (std::strcmp(copy->GetRTTIClass()->GetClassName(), kPersonalityConfigClass) == 0)
                SpawnInShelterPersonalize(*copy, dweller);
            character->AddAdditionalComponentConfig(copy);
        }
        Register(*character);
    }
    TakeSpawnPoint(point);
}

void DravonSpawnInShelterSystem::ApplyInitialParameters()
{
    // Holds indices into m_spawned of the characters that have not drawn an entry yet, so no
    // character receives two.
    Dynarray<i32> unchosen;
    for (i32 i = 0; i < m_spawned.Size(); ++i)
        unchosen.Add(i);
    for (const DravonInitialCharacterParameterEntry& entry :
         SpawnInShelterSetup().GetInitialShelterSetup().m_initialParameters)
    {
        // Entries beyond the number of characters are dropped.
        if (unchosen.IsEmpty())
            break;
        // With three characters the list is 0, 1, 2. A pick of 1 gives the entry to character 1
        // and leaves 0, 2, so another pick of 1 reaches character 2.
        const i32 pick = static_cast<i32>(RandomMWC() % static_cast<u32>(unchosen.Size()));
        if (auto* character = dynamic_cast<DravonItemEntity*>(m_spawned[unchosen[pick]]))
            character->SetParameterLevel(entry.m_parameterName, entry.m_parameterLevel);
        unchosen.RemoveAtSwappingLast(pick);
    }
    // Runs after all levels are set, so the stored day-begin values include them. Characters that
    // drew no entry are stored as well.
    for (Entity* spawned : m_spawned)
    {
        if (auto* character = dynamic_cast<DravonItemEntity*>(spawned))
            character->StoreParametersOnDayBegin();
    }
}
