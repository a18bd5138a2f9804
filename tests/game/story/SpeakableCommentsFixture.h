#pragma once
#include "game/characters/DravonSpeechRequest.h"
#include "game/config/StoryServicesFixture.h"
#include "game/entities/DravonGameEvents.h"
#include "game/story/DiaryTestRecords.h"
#include "game/story/DravonSpeakableCommentsConfig.h"
#include "game/story/entries/DravonDiaryPlainTextEntries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The game's own comments configuration on the story services' running game
// (dwellers "Marta", an item entity, and "Boris"), with an empty run
// timeline in the campaign state that the configuration plays. Each dweller
// notes what it is asked to say as "<name>:<text>", and the speech options
// of the last request.
namespace commentstest
{
using storytest::N;

struct HeardSpeech
{
    std::vector<std::string> said;
    i32 priority = -1;
    bool markDuringSpeech = false;
    bool hadListener = false;
};

class SpeechEar : public DravonComponent
{
public:
    SpeechEar(std::string name, HeardSpeech& heard) : m_name(std::move(name)), m_heard(heard)
    {
        SubscribeTo(DRAVON_EVENT_SPEAK);
    }
    void HandleGameEvent(DravonComponentHost&, i32, void* payload, void*) override
    {
        const auto* request = static_cast<const DravonSpeechRequest*>(payload);
        m_heard.said.push_back(m_name + ":" + (request->Texts.IsEmpty() ? "" : request->Texts[0].c_str()));
        m_heard.priority = request->Priority;
        m_heard.markDuringSpeech = request->MarkDuringSpeech;
        m_heard.hadListener = request->Target != nullptr;
    }

private:
    std::string m_name;
    HeardSpeech& m_heard;
};

class SpeakableComments : public storytest::StoryServices
{
protected:
    void SetUp() override
    {
        StoryServices::SetUp();
        Config().Reset();
        GetDravonGlobalState().m_currentCommentTimeline.Clear();
        m_marta.AddComponent(new SpeechEar("Marta", m_heard));
        m_boris.AddComponent(new SpeechEar("Boris", m_heard));
        Config().ResetRuntime();
        ASSERT_EQ(Config().GetActiveTimeline(), &Run());
    }
    void TearDown() override
    {
        Config().Reset();
        GetDravonGlobalState().m_currentCommentTimeline.Clear();
        StoryServices::TearDown();
    }

    static DravonSpeakableCommentsConfig& Config() { return GetDravonSpeakableCommentsConfig(); }
    // The run's copy the hooks play.
    static DravonCommentTimeline& Run() { return GetDravonGlobalState().m_currentCommentTimeline; }
    std::vector<std::string> TakeSaid()
    {
        std::vector<std::string> said;
        said.swap(m_heard.said);
        return said;
    }
    // The quest events recorded since SetUp, as "group/id".
    static std::vector<std::string> QuestEvents()
    {
        std::vector<std::string> events;
        for (const DravonDiaryEntryQuest* quest : diarytest::EntriesOf<DravonDiaryEntryQuest>())
            events.push_back(std::string(quest->m_title.c_str()) + "/" + quest->m_description.c_str());
        return events;
    }

    HeardSpeech m_heard;
};

inline DravonOnItemUseCommentEntry ItemComment(const char* item, const char* text, const char* group = "",
                                               const char* event = "default", const char* ownerTag = "")
{
    DravonOnItemUseCommentEntry comment;
    comment.m_itemName = N(item);
    comment.m_textContainer = N(text);
    comment.m_eventGroupName = N(group);
    comment.m_eventName = N(event);
    comment.m_ownerTag = N(ownerTag);
    return comment;
}
} // namespace commentstest
