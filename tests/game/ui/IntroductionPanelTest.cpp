// The introduction page on the sample's "UI/LogUI" recipe over a scene of
// item entities that answer the personal-information request: the starting
// set's text or the editor's, one portrait row per head count (the cared-for
// item last), the picture-file request of ".jpg" and "jpeg" portraits, and
// the button that closes the page.
#include "game/characters/DravonPersonalInfo.h"
#include "game/content/DravonGameSetup.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/content/GameSetupTestSupport.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/panels/DravonUIPanelIntroduction.h"
#include "game/ui/panels/PendingClose.h"
#include "rendercore/RenderTaskStream.h"
#include "resources/Resource.h"
#include "resources/ResourceManager.h"
#include "scene/CompoundEntity.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UITextBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace introductionpaneltest
{
// Answers the personal-information request with a portrait.
class PortraitGiver : public DravonComponent
{
public:
    explicit PortraitGiver(const char* portrait) : m_portrait(portrait)
    {
        // HandleGameEvent never looks at the event id, so this has to stay the only subscription.
        // A second event would have its payload cast to DravonPersonalInfo as well.
        SubscribeTo(DRAVON_EVENT_GETPERSONALINFO_SIMPLE);
    }
    // The answer goes back through the payload, which is the asker's own DravonPersonalInfo. It is
    // written without a null check, so the event must be sent with one.
    void HandleGameEvent(DravonComponentHost&, i32, void* payload, void*) override
    {
        auto* info = static_cast<DravonPersonalInfo*>(payload);
        info->m_portraitTextureName = m_portrait;
        info->m_portraitTextureTileData = Vector(1.0f, 0.0f, 2.0f, 1.0f);
    }

private:
    NameString m_portrait;
};

// SetUp registers the page but does not open it. A test first fills Scene through the Add helpers,
// then opens "Intro" and reads the result back with Row, Portraits and IntroKey, which look at the
// panel's live element tree.
class IntroductionPanel : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        BuildAndMount(testsupport::DataSourceDir());
        gamesetuptest::ResetGameSetupWorld();
        // The pending close is reached through a global accessor, so a request left by an earlier
        // test would still be there when this page updates.
        GetPendingClose().Clear();
        DravonScene::DestroyRunning();
        // Must be set before the first AddItem, which initialises its entities from this template.
        ItemTemplate.SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);
        Scene = std::make_unique<DravonScene>();
        m_screen = new DravonUIScreenWithPanels();
        m_watch = m_screen;
        m_panel = new DravonUIPanelIntroduction();
        // Silent in the test: the sound entries are not loaded.
        ASSERT_NE(m_screen->RegisterPanel(m_panel, "Intro", "UI/LogUI", "INTRO_ROOT"), nullptr);
        m_panel->SetOpenSound("");
        m_panel->SetCloseSound("");
    }
    void TearDown() override
    {
        // The screen is released through the watch, which reads null once the screen is gone,
        // while m_screen would still hold the old address.
        if (DravonUIScreenWithPanels* screen = m_watch.Get())
            screen->Release();
        RenderTaskStream::FlushTasks(true);
        Scene.reset();
        gamesetuptest::ResetGameSetupWorld();
        GetPendingClose().Clear();
        BuiltDataFixture::TearDown();
    }

    // The running scene, empty (the old one goes first).
    void NewScene()
    {
        // Without this reset, make_unique would build the new scene while the old one still
        // exists, because the assignment destroys the old one only afterwards.
        Scene.reset();
        Scene = std::make_unique<DravonScene>();
    }
    // Makes an entity under the root that answers the portrait request, and adds it to the scene.
    // Group and tag are set by the callers on the returned pointer, which is early enough because
    // the page is opened later.
    DravonItemEntity* AddItem(const char* name, const char* portrait)
    {
        auto* entity = new DravonItemEntity();
        entity->InitFromTemplate(&ItemTemplate, CompoundEntity::kCreationFlagNoParts);
        entity->SetName(name);
        entity->SetParent(Manager.GetRootEntity());
        entity->AddComponent(new PortraitGiver(portrait));
        Scene->AddEntity(entity);
        return entity;
    }
    // A dweller needs both the group and the entry in the scene's dweller list; the cared-for item
    // gets neither, only its tag.
    void AddDweller(const char* name, const char* portrait)
    {
        DravonItemEntity* dweller = AddItem(name, portrait);
        dweller->SetGroup(DRAVON_GROUP_DWELLER);
        Scene->AddDweller(dweller);
    }
    void AddCaredForItem(const char* portrait)
    {
        AddItem("Cot", portrait)->AddTag(NameString(DravonUIPanelIntroduction::kCaredForItemTag));
    }
    // Appends a dweller set with this text key and selects it by name. The set must be in the
    // configuration before BuildFromNames runs, since the setup holds nothing but the name to find
    // it by.
    void SetIntroText(const char* key)
    {
        DynarraySafe<DravonInitialDwellerSet>& sets = GetDravonScenariosConfig().m_dwellerSets;
        DravonInitialDwellerSet& set = sets[sets.Grow(1, true)];
        set.m_name = NameString("IntroTestSet");
        set.m_introLocalizedText = NameString(key);
        DravonGameSetup& setup = GetDravonGlobalState().GetGameSetup();
        setup.GetInfo().m_initialDwellerSetName = set.m_name;
        setup.BuildFromNames();
    }

    // Gives null for an unknown name. Row and Portraits use "HEADER" unchecked, so the layout has
    // to contain it.
    UIElement* Find(const char* name) const { return m_panel->GetRootElement()->FindElementByName(name); }
    // The portrait row the header holds ("" when none) and each portrait's
    // texture, in order.
    std::string Row() const
    {
        UIElement* row = Find("HEADER")->GetFirstChild();
        return row != nullptr ? row->GetName().c_str() : "";
    }
    // Counts up from PORTRAIT_1 and stops at the first number missing, so the length of the result
    // is the number of portraits in the row. With no row the loop never starts and the result is
    // empty.
    std::vector<std::string> Portraits() const
    {
        std::vector<std::string> textures;
        UIElement* row = Find("HEADER")->GetFirstChild();
        for (int i = 1; row != nullptr; ++i)
        {
            UIElement* portrait = row->FindElementByName(("PORTRAIT_" + std::to_string(i)).c_str());
            if (portrait == nullptr)
                break;
            UIElement* picture = portrait->FindElementByName("PICTURE");
            // A missing PICTURE, an element of another type and a picture without texture all give
            // "", which keeps the later portraits at their places in the list.
            const Resource* texture = picture != nullptr && picture->IsUIPicture()
                                          ? static_cast<UIPicture*>(picture)->GetTexture(0)
                                          : nullptr;
            textures.emplace_back(texture != nullptr ? texture->GetName() : "");
        }
        return textures;
    }
    // Reads the key rather than the displayed text, so the checks do not depend on a translation.
    // A missing text element gives "", the same as an empty key.
    std::string IntroKey() const
    {
        UIElement* text = Find("INTRO_TEXT");
        return text != nullptr && text->IsUITextBase() ? static_cast<UITextBase*>(text)->GetTextKey().c_str()
                                                       : "";
    }

    // A member rather than a local of AddItem, because the entities are initialised from its
    // address.
    DravonItemEntityTemplate ItemTemplate;
    std::unique_ptr<DravonScene> Scene;
    DravonUIScreenWithPanels* m_screen = nullptr;
    SafePointer<DravonUIScreenWithPanels> m_watch;
    DravonUIPanelIntroduction* m_panel = nullptr;
};

TEST_F(IntroductionPanel, OnePortraitPerDwellerAndTheCaredForItemLastInTheRowOfThatCount)
{
    struct Case
    {
        int dwellers;
        bool caredFor;
        std::string row;
    };
    // The row's number is the dwellers plus one for the cared-for item: 3 with it gives
    // PORTRAITS_4, showing Dweller0 to Dweller2 and then Cot. 6 with it makes 7, which has no row.
    const Case cases[] = {
        {3, false, "PORTRAITS_3"},
        {3, true, "PORTRAITS_4"},
        {1, false, "PORTRAITS_1"},
        {6, false, "PORTRAITS_6"},
        // No row for that many: the header stays empty.
        {6, true, ""},
        {0, false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.dwellers << " dwellers, cared-for item " << c.caredFor);
        NewScene();
        std::vector<std::string> expected;
        for (int i = 0; i < c.dwellers; ++i)
        {
            const std::string portrait = "Faces/Dweller" + std::to_string(i) + ".tga";
            AddDweller(("Dweller" + std::to_string(i)).c_str(), portrait.c_str());
            expected.push_back(portrait);
        }
        if (c.caredFor)
        {
            AddCaredForItem("Faces/Cot.tga");
            expected.push_back("Faces/Cot.tga");
        }
        LogCapture log;
        m_screen->OpenPanel("Intro", nullptr);
        EXPECT_EQ(Row(), c.row);
        // Without a row there is nothing to compare: for 6 dwellers and the cot, expected holds
        // seven names while Portraits returns none.
        if (!c.row.empty())
            EXPECT_EQ(Portraits(), expected);
        // Each opening builds the row anew.
        EXPECT_EQ(Find("HEADER")->GetFirstChild(), Find("HEADER")->GetLastChild());
        m_screen->ClosePanel(true);
    }
}

TEST_F(IntroductionPanel, JpegPortraitsAreMadeKnownAsPictureFilesBeforeUse)
{
    struct Case
    {
        const char* portrait;
        bool requested;
    };
    // The ending counts in any letter case, but only at the very end of the name, so "Ola.jpg.tga"
    // is not requested. A name that is nothing but the ending is not requested either.
    const Case cases[] = {
        {"Faces/Mara.jpg", true},     {"Faces/Ivo.JPG", true}, {"Faces/Pip.JpEg", true},
        {"Faces/Ned.tga", false},     {".jpg", false},         {"jpeg", false},
        {"Faces/Ola.jpg.tga", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.portrait);
        NewScene();
        AddDweller("Only", c.portrait);
        m_screen->OpenPanel("Intro", nullptr);
        // Asserted first, since the lookup below relies on the picture already holding this
        // texture.
        ASSERT_EQ(Portraits(), std::vector<std::string>{c.portrait});
        // The reference gained by this lookup is given back by the Release below.
        Resource* texture = ResourceManager::Get().GetResource(kResourceTexture, c.portrait, 0, false, 0);
        ASSERT_NE(texture, nullptr) << "the picture holds it";
        // Compares with the whole mask, so a portrait counts as requested only when every flag of
        // kJpegPortraitFlags is set, not just some.
        EXPECT_EQ((texture->GetFlags() & DravonUIPanelIntroduction::kJpegPortraitFlags) ==
                      DravonUIPanelIntroduction::kJpegPortraitFlags,
                  c.requested);
        texture->Release();
        m_screen->ClosePanel(true);
    }
}

TEST_F(IntroductionPanel, TheStartingSetsTextOrTheEditorsAndTheOkButtonClosesThePage)
{
    // Opened before any set is chosen, so the page has to fall back on the editor's key.
    m_screen->OpenPanel("Intro", nullptr);
    EXPECT_EQ(IntroKey(), DravonUIPanelIntroduction::kNoIntroTextKey);
    m_screen->ClosePanel(true);

    // The set is chosen between two openings of the same panel, which shows that the text is
    // looked up at each opening and not once at registration.
    SetIntroText("DailyLog/IntroMessage");
    m_screen->OpenPanel("Intro", nullptr);
    EXPECT_EQ(IntroKey(), "DailyLog/IntroMessage");
    EXPECT_EQ(m_screen->GetActivePanelName(), NameString("Intro"));

    // The button's action closes the page; any face button is its gamepad
    // button.
    UIElement* ok = Find("BUTTON_OK");
    ASSERT_NE(ok, nullptr);
    // The count is checked on its own because the loop below would also pass on an empty list.
    EXPECT_EQ(m_panel->GetNavigationButtons().Size(), 4);
    for (const DravonUIPanelNavigationButton& entry : m_panel->GetNavigationButtons())
        EXPECT_EQ(entry.Element.Get(), ok) << entry.Action;
    UIEventInfo info;
    ok->RunEventCallbacks(UIEVENT_ACTION, info);
    // The close is carried out by the panel's update, so the active panel is checked only after
    // it.
    m_panel->Update();
    EXPECT_EQ(m_screen->GetActivePanelName(), NameString("")) << "closed";
}
} // namespace introductionpaneltest
