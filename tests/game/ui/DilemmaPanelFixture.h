#pragma once
// The dilemma panels ("Dillemas" over the data build's "UI/DillemaUI",
// "Escape" over "UI/EscapeUI") on a real panel screen, with the real
// dilemmas configuration, diary, campaign state and sound-group player: a
// run dilemma at the test's scene, opened by the configuration as the game
// opens it, and the pad's stick scripted.
#include "BoxPanelsFixture.h"
#include "app/game/Game.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravoDilemmEntry.h"
#include "game/story/DravonDiary.h"
#include "game/story/DravonDilemmasConfig.h"
#include "game/story/ambience/DravonSoundGroupPlayer.h"
#include "game/story/entries/DravonDiaryPlainTextEntries.h"
#include "game/ui/panels/DravonUIDilemmaElements.h"
#include "game/ui/panels/DravonUIDillemas.h"
#include "game/ui/panels/DravonUIDillemasParams.h"
#include "game/ui/panels/DravonUIEscape.h"
#include "scene/EntityManager.h"
#include "support/LogCapture.h"
#include "ui/UIElement.h"
#include "ui/elements/UITextBase.h"

#include <string>
#include <vector>

namespace dilemmapanel
{
constexpr const char* kScene = "Loc_Quay";
constexpr u32 kPadLeft = 0x0004;
constexpr u32 kPadRight = 0x0008;

inline NameString N(const char* text)
{
    return NameString(text);
}

// The scripted pad, with a stick.
class StickInput : public boxpanels::BoxInput
{
public:
    Vector GetPadStick(i32) const override { return stick; }
    Vector stick;
};

// The dilemma panel with this frame's seconds set by the test.
class TimedDillemas : public DravonUIDillemas
{
public:
    float frameSeconds = 0.0f;

protected:
    float GetStickFrameTime() const override { return frameSeconds; }
};

// A dweller's card answering who she is: her portrait is `portrait`.
class PortraitCard : public DravonComponent
{
public:
    explicit PortraitCard(const char* portrait) : DravonComponent("PortraitCard"), m_portrait(portrait)
    {
        SubscribeTo(DRAVON_EVENT_GETPERSONALINFO_SIMPLE);
    }
    void HandleGameEvent(DravonComponentHost&, i32, void* payload, void*) override
    {
        if (payload != nullptr)
            static_cast<DravonPersonalInfo*>(payload)->m_portraitTextureName = m_portrait;
    }

private:
    NameString m_portrait;
};

inline DravoDilemmAnswer Answer(const char* text, const char* id)
{
    DravoDilemmAnswer answer;
    answer.m_text = N(text);
    answer.m_eventGroupName = N("Quay");
    answer.m_eventName = N(id);
    return answer;
}

// A dilemma at the test's scene with its continue answer and `answers`
// answers (texts "Quay/A", "Quay/B", events "A", "B").
inline DravoDilemmEntry Dilemma(i32 answers, bool endOfDay = true)
{
    DravoDilemmEntry dilemma;
    dilemma.m_location = N(kScene);
    dilemma.m_title = N("Quay/Title");
    dilemma.m_onEndDay = endOfDay;
    dilemma.m_continueAnswer = Answer("Quay/Description", "Continue");
    dilemma.m_continueAnswer.m_colorTextureName = N("Gradient_32x8");
    for (i32 i = 0; i < answers; ++i)
    {
        const std::string letter(1, static_cast<char>('A' + i));
        dilemma.m_answers.Add(Answer(("Quay/" + letter).c_str(), letter.c_str()));
        dilemma.m_answers[i].m_colorTextureName = N("Checker_16x16");
        dilemma.m_answers[i].m_blackWhiteTextureName = N("Gradient_32x8");
    }
    return dilemma;
}

class DilemmaPanelTest : public boxpanels::BoxPanelsTest
{
protected:
    void SetUp() override
    {
        BoxPanelsTest::SetUp();
        GetDravonGameDelegate().SetInput(&m_input);
        GetDravonGlobalState().Clear();
        DravonScene::StartNew();
        GetDravonDiary().Clear();
        GetDravonDilemmasConfig().Reset();
        GetGame().SetGamepadInputBlocked(false);
        Ambience().RemoveGroupEntries(N(DravonUIDilemmaElements::kAmbientGroup));
        GetEntityManager().SetSceneFileName(kScene);
        m_dillemas = new TimedDillemas();
        ASSERT_NE(
            Screen().RegisterPanel(m_dillemas, DravonDilemmasConfig::kEndOfDayPanel, "UI/DillemaUI", nullptr),
            nullptr);
        ASSERT_NE(Screen().RegisterPanel(CreateDravonUIPanel<DravonUIEscape>(),
                                         DravonDilemmasConfig::kScavengingPanel, "UI/EscapeUI", nullptr),
                  nullptr);
        m_log.Clear();
    }
    void TearDown() override
    {
        GetEntityManager().SetSceneFileName(nullptr);
        GetGame().SetGamepadInputBlocked(false);
        Ambience().RemoveGroupEntries(N(DravonUIDilemmaElements::kAmbientGroup));
        GetDravonDilemmasConfig().Reset();
        GetDravonDiary().Clear();
        GetDravonGlobalState().Clear();
        DravonScene::StartNew();
        BoxPanelsTest::TearDown();
    }

    static DravonSoundGroupPlayer& Ambience() { return GetDravonSoundGroupPlayer(); }
    // Whether the panels' ambient group is requested and not fading out.
    static bool AmbiencePlays()
    {
        for (const DravonSoundRecord& record : Ambience().GetGroupEntries())
            if (record.m_tableEntry == N(DravonUIDilemmaElements::kAmbientGroup) &&
                (record.m_flags & DravonSoundRecord::kStopping) == 0)
                return true;
        return false;
    }

    // Makes `dilemma` the run's list and lets the configuration open its
    // panel, as the night's end (or the script) does.
    void Start(const DravoDilemmEntry& dilemma)
    {
        // Alone in the list: a scavenging dilemma stays active and would
        // come up again with the next.
        GetDravonGlobalState().m_dilemmas.Free();
        GetDravonGlobalState().m_dilemmas.Add(dilemma);
        GetDravonDilemmasConfig().StartDilemma(dilemma.m_onEndDay);
    }
    // A dweller of the scene whose portrait is `portrait`.
    DravonItemEntity* MakeDweller(const char* name, const char* portrait)
    {
        auto* dweller = new DravonItemEntity();
        dweller->SetName(name);
        dweller->SetParent(Manager.GetRootEntity());
        dweller->AddComponent(new PortraitCard(portrait));
        return dweller;
    }
    bool IsOpen(const char* panel) { return Screen().GetActivePanelName() == N(panel); }
    UIElement* Dilemma(const char* name) { return Element(DravonDilemmasConfig::kEndOfDayPanel, name); }
    UIElement* Escape(const char* name) { return Element(DravonDilemmasConfig::kScavengingPanel, name); }
    // One frame of the panel with the pad's stick pushed sideways by `x`.
    void PadFrame(float x, float seconds = 1.0f / 60.0f)
    {
        m_input.stick = Vector(x, 0.0f, 0.0f, 0.0f);
        m_dillemas->frameSeconds = seconds;
        Screen().ProcessActivePanelInput();
        m_input.stick = Vector();
        m_input.NextFrame();
    }
    // The diary's dilemma entries as "group/id".
    static std::vector<std::string> Answers()
    {
        std::vector<std::string> entries;
        for (const DravonDiaryEntry* entry : GetDravonDiary().GetEntries())
            if (const auto* answered = dynamic_cast<const DravonDiaryEntryDillema*>(entry))
                entries.push_back(std::string(answered->GetEventGroup()) + "/" + answered->GetEventID());
        return entries;
    }
    static std::string KeyOf(UIElement* element)
    {
        return element != nullptr && element->IsUITextBase()
                   ? static_cast<UITextBase*>(element)->GetTextKey().c_str()
                   : "<no text>";
    }
    static bool Selected(UIElement* element) { return element != nullptr && element->IsSelectedFlag(); }
    static bool Shown(UIElement* element) { return element != nullptr && element->IsVisible(); }
    static bool Enabled(UIElement* element) { return element != nullptr && element->IsEnabled(); }

    StickInput m_input;
    TimedDillemas* m_dillemas = nullptr;
    LogCapture m_log;
};
} // namespace dilemmapanel
