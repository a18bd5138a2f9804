#pragma once
// The visitor and quest panels on a real panel screen over the data build's
// "UI/VisitUI", with the sample's item definitions, a running scene and the
// dweller who answers ("Ada", a woman), whose card answers the personal
// information question and who counts the orders to stop what she does.
#include "../../ui/UIRenderSideHelpers.h"
#include "BoxPanelsFixture.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/panels/DravonUIVisitDialogue.h"
#include "rendercore/RenderTaskStream.h"
#include "support/LogCapture.h"
#include "ui/UIElement.h"
#include "ui/elements/UITextBase.h"

#include <string>
#include <vector>

namespace visitpanel
{
inline NameString N(const char* text)
{
    return NameString(text);
}

// A character's card: her name, sex and portrait, and the stop orders.
class AnsweringCard : public DravonComponent
{
public:
    AnsweringCard(const char* name, bool male) : DravonComponent("AnsweringCard"), m_name(name), m_male(male)
    {
        SubscribeTo(DRAVON_EVENT_GETPERSONALINFO_SIMPLE);
        SubscribeTo(DRAVON_EVENT_STOPCURRENTACTION);
    }
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        if (eventId == DRAVON_EVENT_STOPCURRENTACTION)
        {
            ++stops;
            return;
        }
        if (payload == nullptr)
            return;
        auto* info = static_cast<DravonPersonalInfo*>(payload);
        info->m_name = m_name;
        info->m_isMale = m_male;
        info->m_portraitTextureName = N("White_1x1");
    }
    int stops = 0;

private:
    NameString m_name;
    bool m_male;
};

class VisitPanelsTest : public boxpanels::BoxPanelsTest
{
protected:
    void SetUp() override
    {
        BoxPanelsTest::SetUp();
        ASSERT_TRUE(GetDravonItemConfig().Load());
        GetDravonGlobalState().Clear();
        GetDravonGameDelegate().SetScavengeForTesting(false);
        m_scene = &DravonScene::StartNew();
        m_ada = MakeCharacter("Ada", false);
        m_visitor = MakeCharacter("Caller", true);
    }
    void TearDown() override
    {
        Manager.Close();
        DravonScene::StartNew();
        GetDravonGlobalState().Clear();
        GetDravonItemConfig().Reset();
        BoxPanelsTest::TearDown();
    }

    // Under the scene's root, or on its own for a character the test
    // destroys itself.
    DravonItemEntity* MakeCharacter(const char* name, bool male, bool underRoot = true)
    {
        auto* character = new DravonItemEntity();
        character->SetName(name);
        if (underRoot)
            character->SetParent(Manager.GetRootEntity());
        character->AddComponent(new AnsweringCard(name, male));
        return character;
    }
    static AnsweringCard& Card(DravonItemEntity* character)
    {
        return *dynamic_cast<AnsweringCard*>(character->GetComponents()[0]);
    }
    static DravonInventoryContainer& Stock() { return GetDravonGlobalState().GetGlobalInventory(); }

    // The names of the sets "BUTTONSETS" holds, in order.
    static std::vector<std::string> ShownSets(const DravonUIVisitDialogue& dialogue)
    {
        std::vector<std::string> names;
        UIElement* sets = dialogue.GetButtonSets();
        for (UIElement* child = sets != nullptr ? sets->GetFirstChild() : nullptr; child != nullptr;
             child = child->GetNextSibling())
            names.push_back(child->GetName().c_str() +
                            std::string(child->IsVisibleFlag() ? "" : " (hidden)"));
        return names;
    }
    // What a text element shows, as the render side holds it.
    static std::u16string ShownText(UIElement* element)
    {
        std::u16string shown = u"<no text>";
        if (element == nullptr || !element->IsUIText())
            return shown;
        RenderTaskStream::FlushTasks(true);
        uitest::RunOnRenderThread([&] { shown = static_cast<UIText*>(element)->_GetRenderText(); });
        return shown;
    }
    // Each item slot's count text, in order.
    static std::vector<std::u16string> SlotCounts(const DravonUIVisitDialogue& dialogue)
    {
        std::vector<std::u16string> counts;
        UIElement* line = dialogue.GetItemsLine();
        for (UIElement* slot = line != nullptr ? line->GetFirstChild() : nullptr; slot != nullptr;
             slot = slot->GetNextSibling())
            counts.push_back(ShownText(slot->FindElementByName(DravonUIVisitDialogue::kItemCountElement)));
        return counts;
    }
    static const UITextBase* Description(const DravonUIVisitDialogue& dialogue)
    {
        UIElement* element = dialogue.GetDescription();
        return element != nullptr && element->IsUITextBase() ? static_cast<const UITextBase*>(element)
                                                             : nullptr;
    }

    DravonScene* m_scene = nullptr;
    DravonItemEntity* m_ada = nullptr;
    DravonItemEntity* m_visitor = nullptr;
    LogCapture m_log;
};
} // namespace visitpanel
