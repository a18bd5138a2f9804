#pragma once
#include "../GameScriptHost.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentHost.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/story/DravonDiary.h"
#include "scene/CompoundEntity.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace diaryemotionrows
{
// A component that answers chosen host events: for each event id, a
// function that writes into the payload as the real component would.
class PayloadAnswerComponent : public DravonComponent
{
public:
    using Answer = std::function<void(void* payload)>;

    explicit PayloadAnswerComponent(std::map<i32, Answer> answers)
        : DravonComponent("PayloadAnswerComponent", nullptr), m_answers(std::move(answers))
    {
        for (const auto& answer : m_answers)
            SubscribeTo(answer.first);
    }

    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        const auto found = m_answers.find(eventId);
        if (found != m_answers.end() && found->second)
            found->second(payload);
    }

private:
    std::map<i32, Answer> m_answers;
};

// The real script host with the game's package, an empty diary on day
// `kToday`, and real characters (item entities from a template without
// parts) stored in script globals of their names. The diary and the
// campaign state are emptied again at the end.
class DiaryEmotionScriptHost : public GameScriptHost
{
protected:
    static constexpr u32 kToday = 7;

    void SetUp() override
    {
        GameScriptHost::SetUp();
        GetDravonDiary().Clear();
        GetDravonGlobalState().SetCurrentDay(kToday);
    }
    void TearDown() override
    {
        for (auto& character : m_characters)
            character->RemoveAllComponents();
        GameScriptHost::TearDown();
        m_characters.clear();
        GetDravonDiary().Clear();
        GetDravonGlobalState().Clear();
    }

    DravonItemEntity& MakeCharacter(const char* global)
    {
        m_characters.push_back(std::make_unique<DravonItemEntity>());
        DravonItemEntity& character = *m_characters.back();
        character.InitFromTemplate(&m_template, CompoundEntity::kCreationFlagNoParts);
        character.SetName(global);
        g_luaWrapper.PushObject(&character);
        lua_setglobal(g_luaWrapper.GetState(), global);
        return character;
    }

    // The host owns the component.
    static void AddAnswers(DravonItemEntity& character, std::map<i32, PayloadAnswerComponent::Answer> answers)
    {
        character.AddComponent(new PayloadAnswerComponent(std::move(answers)));
    }

    // Keeps `entry` dated `day`, silently (the diary takes it over).
    static void Keep(DravonDiaryEntry* entry, u32 day)
    {
        entry->m_day = day;
        GetDravonDiary().AddEntry(entry, true);
    }

private:
    DravonItemEntityTemplate m_template;
    std::vector<std::unique_ptr<DravonItemEntity>> m_characters;
};
} // namespace diaryemotionrows
