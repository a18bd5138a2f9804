#pragma once
#include "../GameScriptHost.h"
#include "audio/SoundEntriesContainer.h"
#include "audio/SoundEntry.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/movement/DravonRepositionRequest.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/story/ambience/DravonSoundParams.h"
#include "scene/CompoundEntity.h"
#include "scene/EntityManager.h"
#include "support/SoundSourceTestEngine.h"

#include <cstdio>
#include <string>
#include <vector>

// A character's stand-in components: it answers the personal information
// with its name, and writes every placing request it gets into `placings`
// as "<name> to <x> facing <x> turn <walk> value <keep>".
class SceneCharacterComponent : public DravonComponent
{
public:
    SceneCharacterComponent(std::vector<std::string>& placings, const char* name)
        : DravonComponent("SceneCharacterComponent", nullptr), m_placings(placings), m_name(name)
    {
        SubscribeTo(DRAVON_EVENT_GETPERSONALINFO_SIMPLE);
        SubscribeTo(DRAVON_EVENT_REPOSITION);
    }

    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        if (eventId == DRAVON_EVENT_GETPERSONALINFO_SIMPLE)
        {
            static_cast<DravonPersonalInfo*>(payload)->m_name = NameString(m_name.c_str());
            return;
        }
        const auto* request = static_cast<const DravonRepositionRequest*>(payload);
        char line[160];
        std::snprintf(line, sizeof(line), "%s to %g facing %g turn %d value %d", m_name.c_str(),
                      request->To.x, request->Facing.x, request->WalkThere, request->KeepAction);
        m_placings.push_back(line);
    }

private:
    std::vector<std::string>& m_placings;
    std::string m_name;
};

// The real script host with the game's package (GameScriptHost) over the
// real running scene (DravonScene::StartNew, global "gDravonScene"), the
// program's entity manager and a sound engine that records what plays.
// AddDweller makes item entities of the scene and its dweller list, each
// stored in the script global of its name.
class SceneScriptHost : public GameScriptHost
{
protected:
    void SetUp() override
    {
        GameScriptHost::SetUp();
        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f),
                                            Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        m_template.SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);
        GetDravonGameDelegate().SetScavengeForTesting(false);
        GetDravonDiary().Clear();
        SoundEntriesContainer::RemoveAllSoundEntries();
        m_scene = &DravonScene::StartNew();
    }
    void TearDown() override
    {
        GetDravonGameDelegate().GetFocusData().SetFocusedDweller(nullptr, false);
        DravonScene::DestroyRunning();
        GetEntityManager().Close();
        GetDravonDiary().Clear();
        GetDravonSoundParams().m_entries.Free();
        SoundEntriesContainer::RemoveAllSoundEntries();
        m_sounds.HandleQueued();
        GameScriptHost::TearDown();
    }

    // An item entity of the scene at (x, 0, 0), tagged `tag` (when given),
    // on the dweller list when `dweller`.
    DravonItemEntity* AddDweller(const char* name, const char* tag = nullptr, float x = 0.0f,
                                 bool dweller = true)
    {
        auto* entity = new DravonItemEntity();
        entity->InitFromTemplate(&m_template, CompoundEntity::kCreationFlagNoParts);
        entity->SetName(name);
        entity->SetGroup(dweller ? DRAVON_GROUP_DWELLER : 0);
        entity->SetParent(GetEntityManager().GetRootEntity());
        entity->SetGlobalPosition(Vector(x, 0.0f, 0.0f, 1.0f));
        entity->AddComponent(new SceneCharacterComponent(m_placings, name));
        if (tag != nullptr)
            entity->AddTag(NameString(tag));
        m_scene->AddEntity(entity);
        if (dweller)
            m_scene->AddDweller(entity);
        g_luaWrapper.PushObject(entity);
        lua_setglobal(g_luaWrapper.GetState(), name);
        return entity;
    }

    // The diary's entries as "<kind>:<dweller>", oldest first.
    static std::vector<std::string> DiaryLines()
    {
        std::vector<std::string> lines;
        for (const DravonDiaryEntry* entry : GetDravonDiary().GetEntries())
            lines.push_back(std::string(entry->GetEventGroup()) + ":" + entry->m_dwellerName.c_str());
        return lines;
    }

    // Declared first: the entities' sound sources still find it at the end.
    SoundSourceTestEngine m_sounds;
    DravonItemEntityTemplate m_template;
    DravonScene* m_scene = nullptr;
    std::vector<std::string> m_placings;
};
