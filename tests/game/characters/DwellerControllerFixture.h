/*
 * Builds commanded characters for the controller tests: an item entity that carries a
 * CharacterBody and then a real controller created from m_config. What the controller asks or
 * commands reaches the body as game events; the body answers from fields the test sets and writes
 * the commands into the character's call list, which tests compare as a whole. The fixture
 * prepares the global scene, entity manager, game delegate and tuning values before each test and
 * puts them back afterwards. It owns the characters and destroys them first, while those globals
 * still exist.
 */
#pragma once
#include "app/game/Game.h"
#include "game/characters/DravonDwellerControllerComponent.h"
#include "game/characters/DravonDwellerControllerConfig.h"
#include "game/characters/DravonDwellerOrderVariables.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/characters/DravonSpeechRequest.h"
#include "game/characters/DravonStimulantsInfo.h"
#include "game/config/DravonMainParams.h"
#include "game/config/DravonNameStringConstants.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DelegateTestSupport.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemUseRequest.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/DravonItemActionState.h"
#include "game/movement/DravonMoveRequest.h"
#include "game/movement/DravonMovementStateInfo.h"
#include "game/shelter/DravonComfortConfig.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/items/DravonItemElementConfig.h"
#include "scene/EntityManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace controllertest
{
using Calls = std::vector<std::string>;

// The rest of a commanded character as far as its controller asks: its
// movement (42) and item action (10) states, its stimulant habits (253) and
// its name (84) come from the fields below; what the controller raises on
// it is written into the shared call list ("start:<item>:<now|later>" with
// the item's name, else its definition's,
// "say:<key>", "stop", "place", "solve", "joined", "shutup", "canbreak").
class CharacterBody : public DravonComponent
{
public:
    // Keeps a reference to the list, which must therefore outlive the body.
    explicit CharacterBody(Calls& calls) : m_calls(calls)
    {
        // Each id here has its case in HandleGameEvent. A new event needs both: without the
        // subscription it never arrives, and without the case it is dropped silently.
        for (const i32 id :
             {DRAVON_EVENT_ISDURINGMOVEMENT, DRAVON_EVENT_ISRUNNINGITEMACTION, DRAVON_EVENT_GET_STIMULANTS_INFO,
              DRAVON_EVENT_GETPERSONALINFO_SIMPLE, DRAVON_EVENT_START_ACTION, DRAVON_EVENT_SPEAK,
              DRAVON_EVENT_STOPCURRENTACTION, DRAVON_EVENT_PLACE_IN_RANDOM_POSITION,
              DRAVON_EVENT_SOLVEPARAMETERDEPENDENCY, DRAVON_EVENT_ONJOINSHELTER, DRAVON_EVENT_SHUTUP,
              DRAVON_EVENT_SETCANBREAKMOVEMENTTOACTION})
            SubscribeTo(id);
    }

    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload,
                         void* result) override
    {
        switch (eventId)
        {
        case DRAVON_EVENT_ISDURINGMOVEMENT:
            // The movement state is the one answer given through `result`. Raise passes no result,
            // so the pointer may be null here.
            if (result != nullptr)
                *static_cast<DravonMovementStateInfo*>(result) = m_movement;
            return;
        case DRAVON_EVENT_ISRUNNINGITEMACTION:
            *static_cast<DravonItemActionState*>(payload) = m_actionState;
            return;
        case DRAVON_EVENT_GET_STIMULANTS_INFO:
            // When switched off, the payload is left untouched and the sender keeps the values it
            // started with.
            if (m_answersStimulants)
                *static_cast<DravonStimulantsInfo*>(payload) = m_stimulants;
            return;
        case DRAVON_EVENT_GETPERSONALINFO_SIMPLE:
            static_cast<DravonPersonalInfo*>(payload)->m_name.Set(m_name.c_str());
            return;
        case DRAVON_EVENT_START_ACTION:
        {
            const auto* request = static_cast<const DravonItemUseRequest*>(payload);
            // Kept beside the text record so that a test can check which action was started and
            // not just on which item.
            m_started = request->Action;
            m_calls.push_back("start:" + ItemLabel(request->Item) + (request->StartImmediately ? ":now" : ":later"));
            return;
        }
        case DRAVON_EVENT_SPEAK:
        {
            const auto* request = static_cast<const DravonSpeechRequest*>(payload);
            // Only the first text is recorded; a request without texts gives plain "say:".
            m_calls.push_back("say:" + std::string(request->Texts.IsEmpty() ? "" : request->Texts[0].c_str()));
            return;
        }
        case DRAVON_EVENT_STOPCURRENTACTION:
            m_calls.push_back("stop");
            return;
        case DRAVON_EVENT_PLACE_IN_RANDOM_POSITION:
            m_calls.push_back("place");
            return;
        case DRAVON_EVENT_SOLVEPARAMETERDEPENDENCY:
            m_calls.push_back("solve");
            return;
        case DRAVON_EVENT_ONJOINSHELTER:
            m_calls.push_back("joined");
            return;
        case DRAVON_EVENT_SHUTUP:
            m_calls.push_back("shutup");
            return;
        case DRAVON_EVENT_SETCANBREAKMOVEMENTTOACTION:
            m_calls.push_back("canbreak");
            return;
        default:
            return;
        }
    }

    // An item by the name a test gave it, else by its item definition's
    // (the entity manager names what it creates "<template>*<number>").
    static std::string ItemLabel(const DravonItemEntity* item)
    {
        // A request without an item is still recorded, as "start:-:now" for example.
        if (item == nullptr)
            return "-";
        const std::string name = item->GetName().IsEmpty() ? "" : item->GetName().c_str();
        // The asterisk marks a name made by the entity manager, whose number could differ from run
        // to run. An item named "Bed*12" is therefore labelled by its definition's name.
        if (!name.empty() && name.find('*') == std::string::npos)
            return name;
        const DravonItemElementConfig* definition = item->GetShelterItemDefinition();
        // "?" marks an item with neither a given name nor a definition.
        return definition != nullptr ? definition->m_name.c_str() : "?";
    }

    DravonMovementStateInfo m_movement;
    DravonItemActionState m_actionState;
    DravonStimulantsInfo m_stimulants;
    // Off by default, so a test has to ask for stimulant habits before they can influence
    // anything.
    bool m_answersStimulants = false;
    std::string m_name = "Name/Ilse";
    // A safe pointer, because the item that holds the action may go before the test reads it.
    SafePointer<VCDravonItemAction> m_started;

private:
    Calls& m_calls;
};

// One commanded character: an item entity with its body and its controller
// (attached in that order).
struct Character
{
    // First: the body writes into it until the entity is gone.
    Calls calls;
    std::unique_ptr<DravonItemEntity> entity;
    // This pointer and the next refer to components attached to the entity. They must not be used
    // after RemoveAllComponents.
    CharacterBody* body = nullptr;
    DravonDwellerControllerComponent* controller = nullptr;

    // Gives the variable on the entity's blackboard itself, so a test can both read the
    // controller's order and change it in place.
    DravonMoveRequest& Destination() { return *GetForcedDestinationVariable(entity->GetAIBlackboard()); }
    i32 BlackboardDays() { return entity->GetAIBlackboard().GetInt(kBlackboardDaysSinceJoin); }
    // Works in both directions: tests pass the address of a local and read the answer straight
    // afterwards, so the event has to be handled before this returns.
    void Raise(i32 eventId, void* payload = nullptr) { entity->SendGameEvent(eventId, payload, true); }
    // Value and level are set independently, so a test can ask for level 4 at a value of 0.
    void SetLevel(const char* parameter, float value, i32 level)
    {
        entity->SetParameterValue(NameString(parameter), value, level);
    }
};

// A running scene, the program's entity manager, the bed tag, the day state
// outside a scavenge, a gameplay clock that moves only when a test ticks
// it, the mouse as input (m_input), and the tuning values and configurations the
// controller reads, put back afterwards.
class DwellerControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // If this fails, the test body is skipped but TearDown still runs.
        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f),
                                            Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        DravonScene::StartNew();
        // Must be read before Fill, since afterwards it could no longer be told whether the
        // constants were there already.
        m_constantsWereEmpty = GetDravonNameStringConstants().SleepInBedTag.IsEmpty();
        GetDravonNameStringConstants().Fill();
        GetGame().GetGameplayTimer().ResetTime(Time());
        GetDravonGameDelegate().SetScavengeForTesting(false);
        GetDravonGameDelegate().SetDayForTesting(true);
        GetDravonGameDelegate().GetFocusData().SetFocusedDweller(nullptr, false);
        m_input.inputMode = 1;
        GetDravonGameDelegate().SetInput(&m_input);
        DravonMainParams& params = GetDravonMainParams();
        // The tuning values are saved before anything changes them, here or in a test.
        m_runningTagDuration = params.m_dwellerRunningTagDuration;
        m_textsContainer = params.m_textsContainer;
        m_tagsToRemove.Assign(params.m_dwellerTagsToRemove);
        // As the sample: a character falls asleep at "Tired" level 3.
        m_instantSleepLevel = params.m_instantSleepLevelTired;
        params.m_instantSleepLevelTired = 3;
        GetDravonComfortConfig().Reset();
        GetDravonScenariosConfig().Reset();
        GetDravonDiary().Clear();
        ClearGameSystemCalls();
    }
    void TearDown() override
    {
        // First of all: a controller being detached takes its character out of the running scene's
        // list, so the scene and the entity manager must still be there.
        m_characters.clear();
        GetEntityManager().Close();
        // A fresh scene, so that comfort and dwellers of this test do not reach the next one.
        DravonScene::StartNew();
        GetDravonGameDelegate().SetScavengeForTesting(false);
        GetDravonGameDelegate().SetDayForTesting(true);
        GetDravonGameDelegate().GetFocusData().SetFocusedDweller(nullptr, false);
        // The delegate holds the address of m_input, which disappears with the fixture.
        GetDravonGameDelegate().SetInput(nullptr);
        // Cleared only if they were empty before, so constants filled by someone else stay.
        if (m_constantsWereEmpty)
            GetDravonNameStringConstants().Clear();
        DravonMainParams& params = GetDravonMainParams();
        params.m_dwellerRunningTagDuration = m_runningTagDuration;
        params.m_textsContainer = m_textsContainer;
        params.m_dwellerTagsToRemove.Assign(m_tagsToRemove);
        params.m_instantSleepLevelTired = m_instantSleepLevel;
        GetDravonComfortConfig().Reset();
        GetDravonScenariosConfig().Reset();
        GetDravonDiary().Clear();
        ClearGameSystemCalls();
    }

    // A character carrying `tags` before its controller attaches.
    Character& MakeCharacter(std::initializer_list<const char*> tags = {})
    {
        // Each character has its own allocation, so the returned reference and the body's
        // reference to the call list stay valid when the vector grows.
        m_characters.push_back(std::make_unique<Character>());
        Character& character = *m_characters.back();
        character.entity = std::make_unique<DravonItemEntity>();
        // The tags come first because the controller looks at them as it attaches: with "Guest"
        // the character does not enter the dweller list.
        for (const char* tag : tags)
            character.entity->AddTag(NameString(tag));
        // The body is attached before the controller so that it can already answer what the
        // controller asks while attaching.
        character.body = new CharacterBody(character.calls);
        character.entity->AddComponent(character.body);
        // Uses m_config as it stands now; a test has to change it before this call.
        character.controller = static_cast<DravonDwellerControllerComponent*>(m_config.CreateComponent(0));
        character.entity->AddComponent(character.controller);
        // Forgets the calls made while attaching, so every test starts from an empty list.
        character.calls.clear();
        return character;
    }

    // One game frame of `seconds` for `character`.
    static void Step(Character& character, float seconds)
    {
        // The clock moves before the update, so the controller sees the new time. It is shared by
        // all characters: stepping two of them advances it twice.
        GetGame().GetGameplayTimer().Tick(seconds);
        character.Raise(DRAVON_EVENT_UPDATE);
    }

    DravonDwellerControllerConfig m_config;
    std::vector<std::unique_ptr<Character>> m_characters;
    delegatetest::ScriptedInput m_input;

private:
    bool m_constantsWereEmpty = true;
    float m_runningTagDuration = 0.0f;
    i32 m_instantSleepLevel = 0;
    NameString m_textsContainer;
    DynarraySafe<NameString> m_tagsToRemove;
};
} // namespace controllertest
