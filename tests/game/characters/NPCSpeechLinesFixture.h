#pragma once
// A conversation between a non-player character (the owner, carrying the
// gate tag and the speech component) and a dweller (the user), for the
// tests of its lines: the conversations' services are a spy (the player's
// skip input among them), the string manager is a real one over scratch
// folders, the visits system is the game's stand-in (its report is read from
// the game-system call list), and "Time per character" and the speeches
// configuration's presets are the test's. Each character records, in one
// shared list in order, what it is asked to say, the silencing events it
// gets and the simple animations it is sent. The action time is given by
// the test (a manual clock). Every global the tests change is put back.
#include "NPCDialogueServicesSpy.h"
#include "game/ScratchStringManager.h"
#include "game/characters/DravonNPCSpeechComponent.h"
#include "game/characters/DravonNPCSpeechComponentConfig.h"
#include "game/characters/DravonSpeechRequest.h"
#include "game/config/DravonMainParams.h"
#include "game/config/DravonSpeechesConfig.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemEntity.h"
#include "game/movement/DravonSimpleAnimationRequest.h"
#include "scene/EntityManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace npcspeechlines
{
// What one character was asked, as text:
//   "<who> says <text> #<priority> <min visible time> loc|raw to <listener>"
//   "<who> shuts up"
//   "<who> plays <animation>" ("<who> plays -" for the empty reset name)
// and, for the animations, the whole request as it arrived.
struct CharacterLog
{
    std::vector<std::string> events;
    std::vector<DravonSimpleAnimationRequest> animations;
};

class CharacterRecorder : public DravonComponent
{
public:
    CharacterRecorder(const char* who, CharacterLog& log) : m_who(who), m_log(log)
    {
        SubscribeTo(DRAVON_EVENT_SPEAK);
        SubscribeTo(DRAVON_EVENT_SHUTUP);
        SubscribeTo(DRAVON_EVENT_PLAYSIMPLEANIMATION);
    }
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        if (eventId == DRAVON_EVENT_SHUTUP)
        {
            m_log.events.push_back(m_who + " shuts up");
        }
        else if (eventId == DRAVON_EVENT_SPEAK)
        {
            const auto& request = *static_cast<const DravonSpeechRequest*>(payload);
            const DravonGameEntity* target = request.Target.Get();
            char text[256];
            std::snprintf(text, sizeof(text), "%s says %s #%d %g %s to %s", m_who.c_str(),
                          request.Texts.Size() > 0 ? request.Texts[0].c_str() : "?", request.Priority,
                          static_cast<double>(request.MinVisibleTime), request.Localized ? "loc" : "raw",
                          target != nullptr ? target->GetName().c_str() : "nobody");
            m_log.events.push_back(text);
        }
        else
        {
            const auto& request = *static_cast<const DravonSimpleAnimationRequest*>(payload);
            m_log.events.push_back(m_who + " plays " + (request.Name.IsEmpty() ? "-" : request.Name.c_str()));
            m_log.animations.push_back(request);
        }
    }

private:
    std::string m_who;
    CharacterLog& m_log;
};

class NPCSpeechLinesTest : public ::testing::Test
{
protected:
    static constexpr float kTimePerCharacter = 0.1f;

    void SetUp() override
    {
        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f),
                                            Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        m_savedTimePerCharacter = GetDravonMainParams().m_timePerCharacter;
        GetDravonMainParams().m_timePerCharacter = kTimePerCharacter;
        DravonSpeechAnimationsPresetsConfig& presets = GetDravonSpeechesConfig().m_animationPresets;
        m_savedDefaultListener = presets.m_defaultListenerPreset;
        m_savedDefaultSpeaker = presets.m_defaultSpeakerPreset;
        m_savedPresets = std::move(presets.m_presets);
        presets.m_presets.Free();
        presets.m_defaultListenerPreset = NameString();
        presets.m_defaultSpeakerPreset = NameString();
        // The test program records the stand-ins' calls throughout.
        ClearGameSystemCalls();
        m_owner = &MakeCharacter("Visitor", true);
        m_user = &MakeCharacter("Dweller", false);
    }
    void TearDown() override
    {
        GetEntityManager().Close();
        ClearGameSystemCalls();
        DravonSpeechAnimationsPresetsConfig& presets = GetDravonSpeechesConfig().m_animationPresets;
        presets.m_defaultListenerPreset = m_savedDefaultListener;
        presets.m_defaultSpeakerPreset = m_savedDefaultSpeaker;
        presets.m_presets = std::move(m_savedPresets);
        GetDravonMainParams().m_timePerCharacter = m_savedTimePerCharacter;
    }

    // A character of the world; `gateTagged` gives it the tag that lets its
    // conversations run.
    DravonItemEntity& MakeCharacter(const char* name, bool gateTagged)
    {
        auto* entity = new DravonItemEntity();
        entity->SetName(name);
        entity->SetParent(GetEntityManager().GetRootEntity());
        if (gateTagged)
            entity->AddTag(NameString(DravonNPCSpeechComponent::kSpeechActionTag));
        entity->AddComponent(new CharacterRecorder(gateTagged ? "owner" : "user", m_log));
        return *entity;
    }

    // A line said by the owner (or the user) with a set duration (negative:
    // computed from the text).
    static DravonSpeechDataEntry Line(const char* text, float seconds, bool byOwner = true,
                                      bool localized = false)
    {
        DravonSpeechDataEntry line;
        line.m_speechText = NameString(text);
        line.m_duractionSeconds = seconds;
        line.m_isOwner = byOwner;
        line.m_isLocalized = localized;
        return line;
    }
    // A conversation configuration of `id` holding `lines`; it lives as long
    // as the test.
    DravonNPCSpeechComponentConfig& MakeConfig(i32 id, std::initializer_list<DravonSpeechDataEntry> lines)
    {
        m_configs.push_back(std::make_unique<DravonNPCSpeechComponentConfig>());
        DravonNPCSpeechComponentConfig& config = *m_configs.back();
        config.m_componentId = id;
        for (const DravonSpeechDataEntry& line : lines)
            config.m_dialogue.Add(line);
        return config;
    }
    // The configuration's component, added to `host` (the owner unless
    // given).
    DravonNPCSpeechComponent& Attach(DravonNPCSpeechComponentConfig& config, DravonItemEntity* host = nullptr)
    {
        auto* component = static_cast<DravonNPCSpeechComponent*>(config.CreateComponent(0));
        (host != nullptr ? *host : *m_owner).AddComponent(component);
        return *component;
    }

    // The action's script: the user starts the dialogue, then the action
    // time runs; the recorded events start with what the start sent.
    void Start(i32 id)
    {
        m_owner->RaportActionUser(id, m_user);
        m_log.events.clear();
        m_log.animations.clear();
    }
    void Update(i32 id, float actionTime) { m_owner->UpdateAction(id, actionTime); }

    // The events recorded since the last call, which forgets them.
    std::vector<std::string> TakeEvents()
    {
        std::vector<std::string> events;
        events.swap(m_log.events);
        m_log.animations.clear();
        return events;
    }
    static int VisitsReports()
    {
        int count = 0;
        for (const char* call : GetGameSystemCalls())
            count += std::strcmp(call, "DravonVisitsSystem::OnDialogueFinish") == 0 ? 1 : 0;
        return count;
    }
    static void AddPreset(const char* name, std::initializer_list<const char*> animations)
    {
        DynarraySafe<DravonSpeechAnimationPresetConfig>& presets =
            GetDravonSpeechesConfig().m_animationPresets.m_presets;
        DravonSpeechAnimationPresetConfig& preset = presets[presets.Grow(1, true)];
        preset.m_name = NameString(name);
        for (const char* animation : animations)
            preset.m_animations.Add(NameString(animation));
    }

    NPCDialogueServicesSpy m_spy;
    ScopedNPCDialogueServicesSpy m_installSpy{m_spy};
    ScratchStringManager m_strings;
    CharacterLog m_log;
    std::vector<std::unique_ptr<DravonNPCSpeechComponentConfig>> m_configs;
    DravonItemEntity* m_owner = nullptr;
    DravonItemEntity* m_user = nullptr;

private:
    float m_savedTimePerCharacter = 0.0f;
    NameString m_savedDefaultListener;
    NameString m_savedDefaultSpeaker;
    DynarraySafe<DravonSpeechAnimationPresetConfig> m_savedPresets;
};
} // namespace npcspeechlines
