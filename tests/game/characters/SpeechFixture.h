#pragma once
#include "../flow/DelegateTestSupport.h"
#include "app/game/Game.h"
#include "core/random/RandomMWC.h"
#include "core/time/Time.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/characters/DravonSpeechComponent.h"
#include "game/characters/DravonSpeechComponentConfig.h"
#include "game/config/DravonMainParams.h"
#include "game/config/DravonSpeechesConfig.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/movement/DravonSimpleAnimationRequest.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "localization/StringManager.h"
#include "rendercore/RenderTaskStream.h"
#include "localization/tree/GameString.h"
#include "localization/tree/GameStringGroup.h"
#include "rendercore/RenderTaskStream.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"
#include "text/LanguageTable.h"
#include "ui/elements/UITextBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace speechtest
{
// The rest of a character as far as its speech asks: its form (personal
// information) and the animations it is told to play.
class SpeechBody : public DravonComponent
{
public:
    explicit SpeechBody(bool male) : m_male(male)
    {
        SubscribeTo(DRAVON_EVENT_GETPERSONALINFO_SIMPLE);
        SubscribeTo(DRAVON_EVENT_PLAYSIMPLEANIMATION);
    }
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        if (eventId == DRAVON_EVENT_GETPERSONALINFO_SIMPLE)
        {
            static_cast<DravonPersonalInfo*>(payload)->m_isMale = m_male;
            static_cast<DravonPersonalInfo*>(payload)->m_name = nameKey;
        }
        else
        {
            requests.push_back(*static_cast<DravonSimpleAnimationRequest*>(payload));
            animations.push_back(requests.back().Name.c_str());
        }
    }

    bool m_male;
    // Its name, the key of the name shown.
    NameString nameKey;
    std::vector<std::string> animations;
    std::vector<DravonSimpleAnimationRequest> requests;
};

// One speaker: an item entity with its body and a speech component made by
// its configuration.
struct Speaker
{
    Speaker(std::vector<const char*> speechTags, const char* variant, bool male)
    {
        for (const char* tag : speechTags)
            config.m_speechTags.Add(NameString(tag));
        config.m_speechVariant = NameString(variant);
        body = new SpeechBody(male);
        entity.AddComponent(body);
        speech = static_cast<DravonSpeechComponent*>(config.CreateComponent(0));
        entity.AddComponent(speech);
    }
    ~Speaker() { entity.RemoveAllComponents(); }

    DravonSpeechComponentConfig config;
    DravonItemEntity entity;
    SpeechBody* body = nullptr;
    DravonSpeechComponent* speech = nullptr;
};

// The in-game state as far as the speech asks: its HUD screen.
class SpeechState : public DravonGameStateBase
{
public:
    SpeechState() : DravonGameStateBase("SpeechGame") {}
    DravonUIScreenInGame* GetInGameScreen() const override { return screen; }
    DravonUIScreenInGame* screen = nullptr;
};

// Speakers over the sample's built data (the "UI/Speech_Box" recipe) with
// a string tree of the test's own, an in-game screen, a running scene and a
// gameplay clock at 1000 s; the speeches configuration, the main
// parameters' speech values, the generator and the globals come back
// afterwards.
class SpeechTest : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        BuildAndMount(testsupport::DataSourceDir());
        m_savedStrings = g_stringManager;
        m_strings = std::make_unique<StringManager>(false);
        g_stringManager = m_strings.get();
        m_screen = new DravonUIScreenInGame();
        m_watchScreen = m_screen;
        m_state.screen = m_screen;
        m_scope = std::make_unique<delegatetest::ScopedCurrentState>(&m_state);
        DravonScene::StartNew();
        GetGame().GetGameTimer().Reset();
        GetGame().GetGameTimer().ResetTime(Time::FromSeconds(1000.0));
        m_savedClasses.Assign(GetDravonSpeechesConfig().m_classes);
        GetDravonSpeechesConfig().m_classes.Clear();
        DravonMainParams& params = GetDravonMainParams();
        m_savedTimePerCharacter = params.m_timePerCharacter;
        m_savedCooldown = params.m_blockingSpeechCooldown;
        params.m_timePerCharacter = 0.1f;
        params.m_blockingSpeechCooldown = 3.0f;
        SeedRandomMWC(12345, 67890);
    }
    void TearDown() override
    {
        m_speakers.clear();
        GetDravonGameDelegate().SetScavengeForTesting(false);
        DravonMainParams& params = GetDravonMainParams();
        params.m_timePerCharacter = m_savedTimePerCharacter;
        params.m_blockingSpeechCooldown = m_savedCooldown;
        GetDravonSpeechesConfig().m_classes.Assign(m_savedClasses);
        GetGame().GetGameTimer().Reset();
        DravonScene::DestroyRunning();
        m_scope.reset();
        if (DravonUIScreenInGame* screen = m_watchScreen.Get())
            screen->Release();
        RenderTaskStream::FlushTasks(true);
        g_stringManager = m_savedStrings;
        m_strings.reset();
        BuiltDataFixture::TearDown();
    }

    // A string `key` ("A/B/C": groups A and B, string C) with its English
    // text.
    GameString* AddString(const std::string& key, const std::u16string& text)
    {
        GameStringGroup* group = m_strings->GetRootGroup();
        size_t start = 0;
        for (size_t slash = key.find('/'); slash != std::string::npos; slash = key.find('/', start))
        {
            const std::string name = key.substr(start, slash - start);
            GameStringGroup* child = group->FindGroup(name.c_str());
            group = child != nullptr ? child : group->AddGroup(name.c_str());
            start = slash + 1;
        }
        GameString* string = group->AddString(key.substr(start).c_str());
        m_strings->SetString(key.c_str(), LanguageTable::Get(LanguageTable::kEnglish).GUID, text.c_str());
        return string;
    }
    Speaker& MakeSpeaker(std::vector<const char*> speechTags = {}, const char* variant = "", bool male = true)
    {
        m_speakers.push_back(std::make_unique<Speaker>(std::move(speechTags), variant, male));
        return *m_speakers.back();
    }
    // A request for the texts `keys`, the rest at the defaults.
    static DravonSpeechRequest Request(std::vector<const char*> keys)
    {
        DravonSpeechRequest request;
        for (const char* key : keys)
            request.Texts.Add(NameString(key));
        return request;
    }
    // Raises DRAVON_EVENT_SPEAK on the speaker through the float dispatch,
    // as dialogues and tasks do; the speech component's answer.
    static float Speak(Speaker& speaker, const DravonSpeechRequest& request)
    {
        Dynarray<float> results;
        speaker.entity.SendGameEventWithFloatResults(
            DRAVON_EVENT_SPEAK, const_cast<DravonSpeechRequest*>(&request), &results, false);
        // The body hears no speech: the one slot is the speech component's.
        return results.Size() == 1 ? results[0] : -100.0f;
    }
    // One gameplay frame of `seconds` for `speaker`.
    static void Step(Speaker& speaker, float seconds)
    {
        GetGame().GetGameTimer().Tick(seconds);
        speaker.entity.SendGameEvent(DRAVON_EVENT_UPDATE, nullptr, false);
    }
    // The key the speaker's bubble shows (its "TEXT"), empty without one.
    static std::string Shown(const Speaker& speaker)
    {
        UIElement* bubble = speaker.speech->GetBubble();
        if (bubble == nullptr)
            return "";
        auto* text = dynamic_cast<UITextBase*>(bubble->FindElementByName("TEXT"));
        return text != nullptr ? text->GetTextKey().c_str() : "(no text)";
    }
    static void AddSpeechClass(const char* name, float seconds)
    {
        DravonSpeechClassConfig entry;
        entry.m_className = NameString(name);
        entry.m_minimalTimeInterval = seconds;
        GetDravonSpeechesConfig().m_classes.Add(entry);
    }

    DravonUIScreenInGame* m_screen = nullptr;
    SafePointer<DravonUIScreenInGame> m_watchScreen;
    SpeechState m_state;
    std::unique_ptr<delegatetest::ScopedCurrentState> m_scope;
    std::unique_ptr<StringManager> m_strings;
    StringManager* m_savedStrings = nullptr;
    DynarraySafe<DravonSpeechClassConfig> m_savedClasses;
    float m_savedTimePerCharacter = 0.0f;
    float m_savedCooldown = 0.0f;
    std::vector<std::unique_ptr<Speaker>> m_speakers;
    LogCapture m_log;
};
} // namespace speechtest
