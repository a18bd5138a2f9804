// What the sample gives its visitor over the built data: the well-digger's
// conversation and quest (their texts in the English strings, the items
// they give and ask for in the item configuration, the presets her lines
// name among the speeches configuration's, whose animations her body has),
// her place in the Shelter, where the dwellers' tree finds her talk action
// and a dweller can stand to talk with her. A renamed key, item, preset,
// tag or animation fails here rather than leaving a silent visitor.
#include "game/characters/DravonNPCSpeechComponent.h"
#include "game/characters/DravonNPCSpeechComponentConfig.h"
#include "game/characters/DravonNPCSpeechQuest.h"
#include "game/characters/DravonNPCSpeechQuestConfig.h"
#include "game/characters/DravonSpeechDataEntry.h"
#include "game/config/DravonSpeechesConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityTemplate.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"
#include "scene/loading/BinarySceneFormat.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace npcspeechsampledata
{
constexpr const char* kVisitorTemplate = "Characters/WelldiggerEntity";
constexpr const char* kVisitorName = "Welldigger";

class NPCSpeechSampleData : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        BuildAndMount(testsupport::DataSourceDir());
        ASSERT_TRUE(GetDravonItemConfig().Load()) << m_log.All();
        ASSERT_TRUE(GetDravonSpeechesConfig().Load()) << m_log.All();
        GetDravonGlobalState().Clear();
        std::ifstream english(std::string(testsupport::DataSourceDir()) + "/localizations/English.lang.txt");
        std::string line;
        while (std::getline(english, line))
        {
            const size_t bar = line.find('|');
            if (bar != std::string::npos && bar + 1 < line.size())
                m_englishKeys.insert(line.substr(0, bar));
        }
    }
    void TearDown() override
    {
        DravonScene::StartNew();
        GetDravonItemConfig().Reset();
        GetDravonSpeechesConfig().Reset();
        GetDravonGlobalState().Clear();
        BuiltDataFixture::TearDown();
    }

    template <class Config> static const Config* ConfigOf(const DravonGameEntityTemplate* entityTemplate)
    {
        const Config* found = nullptr;
        i32 count = 0;
        for (const DravonComponentConfig* config : entityTemplate->GetComponents())
        {
            if (const auto* typed = dynamic_cast<const Config*>(config))
            {
                found = typed;
                ++count;
            }
        }
        EXPECT_EQ(count, 1) << Config::kRTTIClassName;
        return count == 1 ? found : nullptr;
    }
    static const DravonGameEntityTemplate* VisitorTemplate()
    {
        auto* found =
            dynamic_cast<DravonGameEntityTemplate*>(TemplateManager::Get().GetTemplate(kVisitorTemplate, true));
        EXPECT_NE(found, nullptr) << kVisitorTemplate;
        return found;
    }
    // Every line has a localised text with an English string and a length
    // (set, or computed from the text).
    void ExpectSpokenLines(const DynarraySafe<DravonSpeechDataEntry>& lines, const char* dialogue) const
    {
        EXPECT_FALSE(lines.IsEmpty()) << dialogue;
        for (const DravonSpeechDataEntry& line : lines)
        {
            EXPECT_TRUE(line.m_isLocalized) << dialogue;
            EXPECT_TRUE(m_englishKeys.count(line.m_speechText.c_str()) == 1)
                << dialogue << ": no English text for " << line.m_speechText.c_str();
            // A line of no length says nothing and is logged on every timing.
            EXPECT_NE(line.m_duractionSeconds, 0.0f) << dialogue << ": " << line.m_speechText.c_str();
        }
    }
    static bool IsPreset(const NameString& name)
    {
        for (const DravonSpeechAnimationPresetConfig& preset : GetDravonSpeechesConfig().m_animationPresets.m_presets)
        {
            if (preset.m_name == name)
                return !preset.m_animations.IsEmpty();
        }
        return false;
    }
    static bool HasItem(const NameString& name) { return GetDravonItemConfig().FindEntry(name) != nullptr; }
    static bool TemplateCarriesTag(const DravonGameEntityTemplate& entityTemplate, const char* tag)
    {
        for (const DravonTagEntry& entry : entityTemplate.GetAdditionalTags())
        {
            if (entry.m_tag.Equals(tag))
                return true;
        }
        return false;
    }
    static std::string SourceText(const char* relative)
    {
        std::ifstream file(std::string(testsupport::DataSourceDir()) + "/" + relative);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::set<std::string> m_englishKeys;
    LogCapture m_log;
};

TEST_F(NPCSpeechSampleData, TheWelldiggersConversationHasThreeEnglishLinesARewardTagsAndADayWindow)
{
    const DravonGameEntityTemplate* visitor = VisitorTemplate();
    ASSERT_NE(visitor, nullptr);
    EXPECT_TRUE(TemplateCarriesTag(*visitor, DravonNPCSpeechComponent::kSpeechActionTag));
    EXPECT_TRUE(TemplateCarriesTag(*visitor, "NPCSpeechWindowAction"));
    const auto* talk = ConfigOf<DravonNPCSpeechComponentConfig>(visitor);
    ASSERT_NE(talk, nullptr);
    ASSERT_EQ(talk->m_dialogue.Size(), 3);
    ExpectSpokenLines(talk->m_dialogue, "conversation");
    // She opens and closes it; the dweller answers in between.
    EXPECT_TRUE(talk->m_dialogue[0].m_isOwner);
    EXPECT_FALSE(talk->m_dialogue[1].m_isOwner);
    EXPECT_TRUE(talk->m_dialogue[2].m_isOwner);
    // Every animation name a line gives is a preset with animations.
    i32 presetsNamed = 0;
    for (const DravonSpeechDataEntry& line : talk->m_dialogue)
    {
        for (const NameString* name : {&line.m_speakerAnimName, &line.m_listenerAnimName})
        {
            if (name->IsEmpty())
                continue;
            EXPECT_TRUE(IsPreset(*name)) << name->c_str();
            ++presetsNamed;
        }
    }
    EXPECT_GE(presetsNamed, 1) << "a speaker preset";

    // The completion's story event has its group; the reward is a real item.
    EXPECT_FALSE(talk->m_eventGroupAfterDialogue.IsEmpty());
    EXPECT_STRNE(talk->m_eventAfterDialogue.c_str(), "default");
    ASSERT_EQ(talk->m_userAddItemsAfterDialogue.Size(), 1);
    EXPECT_TRUE(HasItem(talk->m_userAddItemsAfterDialogue[0].m_name));
    EXPECT_GT(talk->m_userAddItemsAfterDialogue[0].m_count, 0);
    EXPECT_FALSE(talk->m_ownerAddTagAfterDialogue.IsEmpty());
    EXPECT_FALSE(talk->m_userAddTagAfterDialogue.IsEmpty());
    // A window that opens after the first days, which the sample's program
    // checks of day 1 and 2 never reach.
    EXPECT_GT(talk->m_validFromDay, 2);
    EXPECT_GE(talk->m_validToDay, talk->m_validFromDay);
}

TEST_F(NPCSpeechSampleData, TheWelldiggersQuestHasItsDialoguesTwoDemandSetsOfRealItemsAndAnIdOfItsOwn)
{
    const DravonGameEntityTemplate* visitor = VisitorTemplate();
    ASSERT_NE(visitor, nullptr);
    const auto* quest = ConfigOf<DravonNPCSpeechQuestConfig>(visitor);
    const auto* talk = ConfigOf<DravonNPCSpeechComponentConfig>(visitor);
    ASSERT_NE(quest, nullptr);
    ASSERT_NE(talk, nullptr);
    ExpectSpokenLines(quest->m_onIntroDialogue, "intro");
    ExpectSpokenLines(quest->m_onYesDialogue, "yes");
    ExpectSpokenLines(quest->m_onPostponeDialogue, "postpone");
    EXPECT_EQ(m_englishKeys.count(quest->m_data.m_questTitle.c_str()), 1u);
    EXPECT_EQ(m_englishKeys.count(quest->m_data.m_questDescription.c_str()), 1u);
    EXPECT_FALSE(quest->m_eventGroupOnIntroDialogue.IsEmpty()) << "an intro event without its group is an error";
    EXPECT_FALSE(quest->m_eventGroupAfterYesAnswer.IsEmpty());

    ASSERT_EQ(quest->m_data.m_demands.Size(), 2);
    for (const DravonVisitItemSetEntry& set : quest->m_data.m_demands)
    {
        EXPECT_FALSE(set.m_items.IsEmpty());
        for (const DravonSimpleItemListEntry& item : set.m_items)
        {
            EXPECT_TRUE(HasItem(item.m_name)) << item.m_name.c_str();
            EXPECT_GT(item.m_count, 0u) << item.m_name.c_str();
        }
    }
    // The two components' ids come from two counters: the same number on
    // one entity would let each answer the other's action.
    EXPECT_GE(talk->m_componentId, 0);
    EXPECT_GE(quest->m_componentId, 0);
    EXPECT_NE(talk->m_componentId, quest->m_componentId);
}

TEST_F(NPCSpeechSampleData, TheShelterHoldsTheWelldiggerWithHerTalkActionsWhereTheDwellersTreeLooksAndADwellerCanStand)
{
    Manager.NewScene();
    ASSERT_TRUE(Manager.LoadBinaryScene("Shelter", "scenes", kSceneLoadGame, 0, kSceneFilterAll)) << m_log.All();
    auto* visitor = DravonItemEntity::From(Manager.FindEntityByName(kVisitorName));
    ASSERT_NE(visitor, nullptr);
    DravonScene::StartNew(NameString("Shelter"));

    // The conversation's action carries the tag the dwellers' tree finds it
    // by, and the component answers for it with its id.
    const auto* talk = ConfigOf<DravonNPCSpeechComponentConfig>(VisitorTemplate());
    ASSERT_NE(talk, nullptr);
    ASSERT_EQ(talk->m_actionTags.Size(), 1);
    const VCDravonItemAction* talkAction = visitor->GetActionWithTag(talk->m_actionTags[0]);
    ASSERT_NE(talkAction, nullptr);
    EXPECT_EQ(talkAction->GetLuaClass(), NameString(DravonNPCSpeechComponent::kSpeechActionClass));
    const std::string tree = SourceText("templates/AI/Dweller.template");
    EXPECT_NE(tree.find(std::string("<Prop Name=\"ActionTag\" Value=\"") + talk->m_actionTags[0].c_str() + "\" />"),
              std::string::npos)
        << "the dwellers' tree looks for another action";
    EXPECT_EQ(visitor->GetComponentId(NameString(DravonNPCSpeechComponent::kSpeechActionClass)),
              talk->m_componentId);

    // She waits outside the walls (the house's west wall stands at x -2),
    // her dweller's stop just inside them, on the walk map (from x -1.5).
    const Vector at = visitor->GetGlobalPosition();
    EXPECT_LT(at.x, -2.0f);
    const Entity* stop = visitor->GetChildByName("~DwellerStop");
    ASSERT_NE(stop, nullptr);
    EXPECT_GE(stop->GetGlobalPosition().x, -1.5f - 1e-3f);
    EXPECT_NEAR(stop->GetGlobalPosition().z, at.z, 1e-3f) << "on her floor";

    // Her body has every animation the sample's presets name.
    const MeshEntity* body = visitor->GetCollidableChild();
    ASSERT_NE(body, nullptr);
    for (const char* presetName : {"Gesture", "Attend"})
    {
        bool found = false;
        for (const DravonSpeechAnimationPresetConfig& preset :
             GetDravonSpeechesConfig().m_animationPresets.m_presets)
        {
            if (!preset.m_name.Equals(presetName))
                continue;
            found = true;
            for (const NameString& animation : preset.m_animations)
                EXPECT_GE(body->FindAnimationIndex(animation.c_str(), nullptr), 0) << animation.c_str();
        }
        EXPECT_TRUE(found) << presetName;
    }
}
} // namespace npcspeechsampledata
