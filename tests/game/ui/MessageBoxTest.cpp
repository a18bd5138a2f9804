// The message box over the sample's "UI/MessageBox" and "UI/Info_Box" on a
// real panel screen: the buttons each mode shows, the result each way of
// closing reports (mouse, gamepad A and B, the back key), the message's key,
// forms and Fahrenheit twin, and the heritage offer with and without the
// take button, given to a focused dweller.
#include "BoxPanelsFixture.h"

#include "app/config/LUAConfigHelper.h"
#include "game/config/DravonHeritageConfig.h"
#include "game/config/DravonHeritageState.h"
#include "game/entities/DravonGameEntity.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/story/heritage/DravonHeritageManager.h"
#include "reflection/config/EngineConfig.h"
#include "scene/EntityManager.h"
#include "support/LogCapture.h"
#include "ui/elements/UITextBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace messageboxtest
{
using boxpanels::BoxPanelsTest;
using boxpanels::ResultRecorder;

// Offered walks this array, so the lists the tests expect must follow this order: a box with back
// and take gives OK, BACK, TAKE.
constexpr const char* kButtons[] = {"BUTTON_OK", "BUTTON_YES", "BUTTON_NO", "BUTTON_BACK", "BUTTON_TAKE"};

// The helpers default to the plain "MessageBox" panel; the heritage tests pass "InfoBox_Heritage"
// to the same helpers. The recorder outlives each opening, so results pile up across boxes until a
// test clears them.
class MessageBox : public BoxPanelsTest
{
protected:
    UIElement* Button(const char* name, const char* panel = "MessageBox") { return Element(panel, name); }
    // The buttons shown and enabled, in kButtons order.
    std::vector<std::string> Offered(const char* panel = "MessageBox")
    {
        std::vector<std::string> shown;
        for (const char* name : kButtons)
        {
            UIElement* button = Button(name, panel);
            // A button must be both visible and enabled to count as offered. One the panel lacks
            // is skipped, so a panel without a take button simply gives a shorter list.
            if (button != nullptr && button->IsVisibleFlag() && button->IsEnabledFlag())
                shown.emplace_back(name);
        }
        return shown;
    }
    // Opens a box with a fixed text in the given mode. The recorder is tied to the params before
    // OpenPanel, which is the only way the box learns where to report its result.
    UIElement* Open(u32 mode, const char* panel = "MessageBox")
    {
        DravonUIMessageBoxParams params;
        params.m_mode = mode;
        params.m_mainText = NameString("UI/MessageBox/LossProgressWarning");
        recorder.Target(params);
        return Screen().OpenPanel(panel, &params);
    }
    // Null when the element is missing or is not a text, so the downcast is made only after the
    // element has confirmed its kind; callers assert on the pointer before reading it.
    const UITextBase* Message(const char* panel = "MessageBox")
    {
        UIElement* message = Element(panel, "MESSAGE");
        return message != nullptr && message->IsUITextBase() ? static_cast<UITextBase*>(message) : nullptr;
    }

    ResultRecorder recorder;
};

TEST_F(MessageBox, EachModeOffersItsButtonsAndAnyOtherKeepsTheRecipes)
{
    ASSERT_NE(Panel<DravonUIMessageBox>("MessageBox"), nullptr);
    ASSERT_NE(Open(DravonUIMessageBoxParams::kModeOk), nullptr);
    EXPECT_EQ(Offered(), (std::vector<std::string>{"BUTTON_OK"}));
    EXPECT_EQ(Screen().GetPanelByName("MessageBox")->IsModal(), 2u);
    Frame();
    Open(DravonUIMessageBoxParams::kModeYesNo);
    // The OK box was not closed in between, so this opening reconfigures the same panel: OK has to
    // go as yes and no appear.
    EXPECT_EQ(Offered(), (std::vector<std::string>{"BUTTON_YES", "BUTTON_NO"}));
    // A mode of its own leaves the buttons as the last box left them.
    Open(7);
    EXPECT_EQ(Offered(), (std::vector<std::string>{"BUTTON_YES", "BUTTON_NO"}));

    // The OK label is the box's own text unless the opener names one.
    Open(DravonUIMessageBoxParams::kModeOk);
    // The label is a child of the button, so the search starts at the button and not at the panel,
    // where other buttons may have a "TEXT" too.
    const UIElement* label = Button("BUTTON_OK")->FindElementByName("TEXT");
    ASSERT_TRUE(label != nullptr && label->IsUITextBase());
    EXPECT_STREQ(static_cast<const UITextBase*>(label)->GetTextKey().c_str(), "UI/Buttons/Ok");
}

TEST_F(MessageBox, TheResultIsTheButtonPressedAndADismissalNeverAnEarlierAnswer)
{
    // One way of closing a box. A named click ignores the input fields below it apart from the
    // mode; a null click plays the pad button or the back key for one frame instead.
    struct Case
    {
        const char* label;
        u32 mode;
        const char* click; // null: by input
        u32 inputMode;
        u32 pad;
        bool escape;
        i64 result;
    };
    // An OK box reports 0 however it is closed here. A question reports 1 for yes and 2 for no,
    // with A standing for yes, and B and the back key both standing for no.
    const Case cases[] = {
        {"OK clicked", 0, "BUTTON_OK", boxpanels::kMouseMode, 0, false, 0},
        {"yes clicked", 1, "BUTTON_YES", boxpanels::kMouseMode, 0, false, 1},
        {"no clicked", 1, "BUTTON_NO", boxpanels::kMouseMode, 0, false, 2},
        {"A on a question", 1, nullptr, boxpanels::kGamepadMode, boxpanels::kPadA, false, 1},
        {"B on a question", 1, nullptr, boxpanels::kGamepadMode, boxpanels::kPadB, false, 2},
        {"A on an OK box", 0, nullptr, boxpanels::kGamepadMode, boxpanels::kPadA, false, 0},
        {"the back key on a question", 1, nullptr, boxpanels::kMouseMode, 0, true, 2},
        {"the back key on an OK box", 0, nullptr, boxpanels::kMouseMode, 0, true, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Every case follows a question answered yes.
        Open(DravonUIMessageBoxParams::kModeYesNo);
        // This leaves 1 as the latest answer. A dismissal that merely repeated it would then show
        // up as 1 where the table expects 0 or 2.
        Click(Button("BUTTON_YES"));
        // Drops the answer to the preparing question, so that only the result of the case itself
        // is compared.
        recorder.results.clear();

        Open(c.mode);
        input.mode = c.inputMode;
        if (c.click != nullptr)
            Click(Button(c.click));
        else
        {
            // 0 in the table means that no pad button is pressed.
            if (c.pad != 0)
                input.padDown.insert(c.pad);
            if (c.escape)
                input.keysDown.insert(boxpanels::kEscape);
            // A single frame has to be enough: the result is compared straight after it.
            Frame();
        }
        // Comparing the whole vector also catches a box that reports twice for one closing, which
        // a look at the last result would miss.
        EXPECT_EQ(recorder.results, std::vector<i64>{c.result});
        EXPECT_EQ(Screen().GetActivePanelName(), NameString());
        EXPECT_EQ(Screen().GetModalElement(), nullptr);
        // The flag on the panel is checked apart from the screen's modal element, as a closed
        // panel could still carry it while the screen has already let go.
        EXPECT_EQ(Screen().GetPanelByName("MessageBox")->IsModalFlag(), 0u);
        // The next case opens and answers its preparing question with the mouse again, whatever
        // this case used.
        input.mode = boxpanels::kMouseMode;
    }
    // Every close let the comment that waited for the box speak.
    int comments = 0;
    for (i32 i = 0; i < GetGameSystemCalls().Size(); ++i)
        comments +=
            std::string(GetGameSystemCalls()[i]) == "DravonSpeakableCommentsConfig::SpeakPendingStoryComment";
    // Each case closes two boxes, the preparing question and its own, so the eight cases must give
    // exactly 16 calls.
    EXPECT_EQ(comments, 2 * static_cast<int>(std::size(cases)));
}

TEST_F(MessageBox, TheMessageTakesItsKeyFormsAndTheFahrenheitTwin)
{
    // This configuration lives on the test's stack while the settings singleton points at it, so
    // the earlier pointer is put back at the end, before the object goes.
    EngineConfig config;
    LUAConfigHelper& settings = LUAConfigHelper::GetInstance();
    EngineConfig* saved = settings.GetConfig();
    settings.SetConfig(&config);

    // The first and second values are the forms asked for; firstForm and secondForm are what the
    // message must hold afterwards, which differs when 2 is asked for.
    struct Case
    {
        const char* key;
        u32 scale;
        i32 first;
        i32 second;
        const char* shown;
        u32 firstForm;
        u32 secondForm;
    };
    // The rows depend on their order. Row one sets the forms to 1 and 0, and row two asks for 2
    // and 2 and still finds 1 and 0; rows three and four do the same with 0 and 1. Scale 1 changes
    // the key only for the temperature note, as row two shows with an ordinary key.
    const Case cases[] = {
        {"UI/HfSequel/Desc", 0, 1, 0, "UI/HfSequel/Desc", 1, 0},
        // 2 keeps the forms the last box left.
        {"UI/HfSequel/Desc", 1, 2, 2, "UI/HfSequel/Desc", 1, 0},
        {DravonUIMessageBox::kTemperatureNoteKey, 0, 0, 1, DravonUIMessageBox::kTemperatureNoteKey, 0, 1},
        {DravonUIMessageBox::kTemperatureNoteKey, 1, 2, 2,
         "Items/ZK_Story3/FirstShelter/TemperatureNoteFahrenheit", 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.key) + " scale " + std::to_string(c.scale));
        // Set before the box opens, because the text is checked without a frame in between and so
        // must be chosen on opening.
        settings.SetIntSetting(DravonUIMessageBox::kTemperatureScaleSetting, c.scale);
        DravonUIMessageBoxParams params;
        params.m_mainText = NameString(c.key);
        params.m_textVariantFirst = c.first;
        params.m_textVariantSecond = c.second;
        Screen().OpenPanel("MessageBox", &params);
        const UITextBase* message = Message();
        ASSERT_NE(message, nullptr);
        EXPECT_STREQ(message->GetTextKey().c_str(), c.shown);
        EXPECT_EQ(message->GetFormPrimary(), c.firstForm);
        EXPECT_EQ(message->GetFormSecondary(), c.secondForm);
    }
    settings.SetConfig(saved);
}

// Adds one heritage item that exists under the same name in the heritage configuration and in the
// item configuration, so a test can follow it from the offer to its state and into a dweller's
// bag. Both configurations are program-wide, so TearDown takes out what SetUp put in.
class HeritageOffer : public MessageBox
{
protected:
    void SetUp() override
    {
        MessageBox::SetUp();
        // The same name as the timeline configured below, which ties the heritage entry to the
        // running game.
        GetDravonGlobalState().GetGameSetup().GetInfo().m_timelineName = NameString("BoxTimeline");
        DynarraySafe<DravonHeritageTimeline>& timelines = GetDravonHeritageConfig().GetTimelines();
        // Grow's return value is the index of the new element. The reference taken from it is good
        // only until this array grows again, so the timeline is filled before anything else is
        // added.
        DravonHeritageTimeline& timeline = timelines[timelines.Grow(1, true)];
        timeline.m_timeline = NameString("BoxTimeline");
        DravonHeritageEntry& entry = timeline.m_heritages[timeline.m_heritages.Grow(1, true)];
        entry.m_idName = NameString("GrandfathersWatch");
        entry.m_strName = NameString("Heritage/GrandfathersWatch/Name");
        entry.m_artImageTextureName = NameString("White_1x1");
        DravonItemElementConfig definition;
        definition.m_name = NameString("GrandfathersWatch");
        definition.m_stackSize = 1;
        GetDravonItemConfig().GetEntries().Add(definition);
    }
    void TearDown() override
    {
        // The focus is dropped before the base fixture tears down, so that it does not go on
        // pointing at a dweller from the scene's tree.
        GetDravonGameDelegate().GetFocusData().SetFocusedDweller(nullptr);
        GetDravonHeritageConfig().Reset();
        GetDravonHeritageManager().Clear();
        DynarraySafe<DravonItemElementConfig>& items = GetDravonItemConfig().GetEntries();
        // Walks backwards because a removal shifts the later entries down: after removing index 4,
        // index 3 is still unvisited and in place. Only the fixture's own definition goes; the
        // other items stay.
        for (i32 i = items.Size() - 1; i >= 0; --i)
        {
            if (items[i].m_name == NameString("GrandfathersWatch"))
                items.RemoveAt(i);
        }
        GetDravonGlobalState().GetGameSetup().Clear();
        MessageBox::TearDown();
    }
    // The item travels in the third text and the flag decides whether the take button is offered.
    // The mode is left at its default.
    void Offer(bool takable, const char* item = "GrandfathersWatch")
    {
        DravonUIMessageBoxParams params;
        params.m_mainText = NameString("UI/HfSequel/Desc");
        params.m_thirdText = NameString(item);
        params.m_heritageTakable = takable;
        recorder.Target(params);
        ASSERT_NE(Screen().OpenPanel("InfoBox_Heritage", &params), nullptr);
    }
    // A dweller of the running scene's tree, with a bag, takes the focus.
    DravonItemEntity* FocusDweller()
    {
        auto* dweller = new DravonItemEntity();
        dweller->SetParent(Manager.GetRootEntity());
        GetDravonGameDelegate().GetFocusData().SetFocusedDweller(dweller);
        return dweller;
    }
    u32 WatchState() const
    {
        return GetDravonHeritageManager().GetHeritageState(NameString("GrandfathersWatch"));
    }
};

TEST_F(HeritageOffer, WithoutTakeOnlyBackIsOfferedBesideOkAndTheItemStays)
{
    // A dweller is focused even though nothing can be taken, so the item stays because of the
    // missing take and not for want of someone to receive it.
    FocusDweller();
    Offer(false);
    EXPECT_EQ(Offered("InfoBox_Heritage"), (std::vector<std::string>{"BUTTON_OK", "BUTTON_BACK"}));
    const UIElement* name = Element("InfoBox_Heritage", "ITEM_NAME");
    ASSERT_TRUE(name != nullptr && name->IsUITextBase());
    EXPECT_STREQ(static_cast<const UITextBase*>(name)->GetTextKey().c_str(),
                 "Heritage/GrandfathersWatch/Name");

    // B is the back button; the watch is not taken.
    input.mode = boxpanels::kGamepadMode;
    input.padDown.insert(boxpanels::kPadB);
    Frame();
    EXPECT_EQ(recorder.results, std::vector<i64>{DravonUIMessageBox::kResultBack});
    EXPECT_EQ(WatchState(), kHeritageStateDefault);
}

TEST_F(HeritageOffer, ATakableItemGoesToTheFocusedDwellerByA)
{
    DravonItemEntity* dweller = FocusDweller();
    // Starting from another state than stolen makes the change at the end visible as the work of
    // the take button.
    GetDravonHeritageManager().PutItemForTesting(NameString("GrandfathersWatch"), kHeritageStateUnknown);
    Offer(true);
    EXPECT_EQ(Offered("InfoBox_Heritage"),
              (std::vector<std::string>{"BUTTON_OK", "BUTTON_BACK", "BUTTON_TAKE"}));
    input.mode = boxpanels::kGamepadMode;
    input.padDown.insert(boxpanels::kPadA);
    Frame();
    // With a take on offer A means take, although the OK button is shown as well.
    EXPECT_EQ(recorder.results, std::vector<i64>{DravonUIMessageBox::kResultTake});
    EXPECT_EQ(WatchState(), kHeritageStateStolen);
    EXPECT_EQ(dweller->GetInventoryContainer().GetItemCount(NameString("GrandfathersWatch")), 1);

    // The next box without an offer does not hand anything over again.
    GetDravonHeritageManager().PutItemForTesting(NameString("GrandfathersWatch"), kHeritageStateDefault);
    // No item is named this time. Mode 7 leaves the buttons as they were, so take can still be
    // pressed after the offer is gone.
    Open(7, "InfoBox_Heritage");
    Click(Button("BUTTON_TAKE", "InfoBox_Heritage"));
    EXPECT_EQ(recorder.results.back(), DravonUIMessageBox::kResultTake);
    // The box still reports a take, but the state set just before stays at default; a second
    // hand-over would have turned it to stolen.
    EXPECT_EQ(WatchState(), kHeritageStateDefault);
}

TEST_F(HeritageOffer, TakingWithoutAFocusedDwellerOrAConfigurationIsLoggedAndTakesNothing)
{
    // Has to exist before the offers, as the messages are looked up in what it has gathered.
    LogCapture log;
    GetDravonHeritageManager().PutItemForTesting(NameString("GrandfathersWatch"), kHeritageStateDefault);
    Offer(true);
    Click(Button("BUTTON_TAKE", "InfoBox_Heritage"));
    EXPECT_TRUE(
        log.Contains("[DravonHeritageManager] No dweller selected while picking up \"GrandfathersWatch\"."))
        << log.All();
    EXPECT_EQ(WatchState(), kHeritageStateDefault);

    // With a dweller in focus, the missing configuration is the only reason left for the second
    // offer to fail.
    FocusDweller();
    Offer(true, "UnknownLocket");
    // Checked before the click: the unknown item is already logged when the box opens.
    EXPECT_TRUE(log.Contains("[DravonHeritageManager] No configuration for item \"UnknownLocket\"."))
        << log.All();
    Click(Button("BUTTON_TAKE", "InfoBox_Heritage"));
    // The result tells which button was pressed, not whether anything was handed over.
    EXPECT_EQ(recorder.results.back(), DravonUIMessageBox::kResultTake);
    EXPECT_EQ(GetDravonHeritageManager().GetHeritageState(NameString("UnknownLocket")),
              kHeritageStateDefault);
}
} // namespace messageboxtest
