/*
 * Sets up a broadcast radio panel for a test and steps it frame by frame. SetUp adds to the base
 * fixture its own input, string manager, random seed, Lua host and scene, and TearDown undoes this
 * in an order that keeps what is still in use alive. A test fills the timeline with Announce,
 * calls StartRun and Open, then sets the pad before each Step. The reading helpers turn the panel,
 * the Lua globals and the render side into plain values to compare. Much of this state is global,
 * so two such fixtures cannot be live at once.
 */
#pragma once
// The transmitter on a real panel screen over the data build's
// "UI/BroadcastRadioUI", with the real broadcast radio configuration (one
// timeline the test fills, activated for a run on the campaign state), the
// game's diary, a running scene whose dwellers answer their names, the
// game's script host with its API (the scene script and the radio set's
// action are Lua classes the test writes), the shared generator seeded and
// pad input the test scripts, sticks and frame time included.
#include "../../ui/UIRenderSideHelpers.h"
#include "BoxPanelsFixture.h"
#include "bindings/LuaPackages.h"
#include "core/random/RandomMWC.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/script/GameScriptPackage.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonBroadcastRadioConfig.h"
#include "game/story/DravonDiary.h"
#include "game/story/ambience/DravonSoundGroupPlayer.h"
#include "game/ui/panels/DravonUIPanelBroadcastRadio.h"
#include "localization/StringManager.h"
#include "script/LuaWrapper.h"
#include "support/LogCapture.h"
#include "text/LanguageTable.h"
#include "ui/UIElement.h"
#include "ui/elements/UIScrollPane.h"
#include "ui/elements/UITextBase.h"

#include <memory>
#include <string>

namespace broadcastpanel
{
inline NameString N(const char* text)
{
    return NameString(text);
}

// Names both the timeline the game setup asks for and the one SetUp adds to the configuration, so
// the two cannot drift apart.
constexpr const char* kTimeline = "ZK_Story2";
constexpr u32 kPadUp = 0x1;
constexpr u32 kPadDown = 0x2;

// The panel with the frame time the test gives.
class SteppedBroadcastRadio : public DravonUIPanelBroadcastRadio
{
public:
    // A fixed frame time makes timing a matter of counting steps: at 0.02, 25 calls of Step pass
    // half a second.
    float frameSeconds = 0.02f;

protected:
    float GetFrameSeconds() const override { return frameSeconds; }
};

// The pad with sticks: x, y the left one, z, w the right one.
class StickInput : public boxpanels::BoxInput
{
public:
    // The pad index is ignored. NextFrame clears buttons and keys but not the sticks, so a tilted
    // stick stays tilted over later steps until the test sets it back.
    Vector GetPadStick(i32) const override { return sticks; }
    Vector sticks{0.0f, 0.0f, 0.0f, 0.0f};
};

// Answers the personal information with its name.
class NameCard : public DravonComponent
{
public:
    explicit NameCard(const char* name) : DravonComponent("NameCard"), m_name(name)
    {
        // This is the sole event subscribed to, and the handler relies on it: it casts the payload
        // without looking at the event's number.
        SubscribeTo(DRAVON_EVENT_GETPERSONALINFO_SIMPLE);
    }
    void HandleGameEvent(DravonComponentHost&, i32, void* payload, void*) override
    {
        if (payload != nullptr)
            static_cast<DravonPersonalInfo*>(payload)->m_name = m_name;
    }

private:
    NameString m_name;
};

// The base's `input` is replaced by `sticks` as the delegate's input, so pad presses go into
// `sticks`. Step stands in for the base's Frame, which would clear the wrong input.
class BroadcastRadioPanelTest : public boxpanels::BoxPanelsTest
{
protected:
    void SetUp() override
    {
        BoxPanelsTest::SetUp();
        GetDravonGameDelegate().SetInput(&sticks);
        m_savedStrings = g_stringManager;
        m_strings = std::make_unique<StringManager>(false);
        g_stringManager = m_strings.get();
        m_strings->SetString(DravonUIPanelBroadcastRadio::kDayKey,
                             LanguageTable::Get(LanguageTable::kEnglish).GUID, u"Day");
        ReadRandomMWCSeed(m_seedZ, m_seedW);
        SeedRandomMWC(1234u, 5678u);
        DravonScene::DestroyRunning();
        GetDravonGameDelegate().SetScavengeForTesting(false);
        GetDravonGlobalState().Clear();
        GetDravonGlobalState().GetGameSetup().GetInfo().m_timelineName = N(kTimeline);
        GetDravonGlobalState().SetCurrentDay(3);
        GetDravonDiary().Clear();
        Radio().Reset();
        Radio().SetNewsFlags(false, false);
        Radio().SetRadioItem(nullptr);
        GetDravonSoundGroupPlayer().RemoveGroupEntries(N(DravonUIPanelBroadcastRadio::kAmbientGroup));
        ASSERT_TRUE(g_luaWrapper.Init());
        OpenLuaPackages(g_luaWrapper, GetLuaPackages());
        OpenGameScriptPackage(g_luaWrapper.GetState());
        GetDravonGameDelegate().RegisterScriptAPI();
        // The chunk adds a method to the DravonScene table, which must exist by then, so it runs
        // after the packages and the script API are in. Tests read the counter with
        // Global("broadcasts").
        ASSERT_TRUE(g_luaWrapper.ExecuteString("broadcasts = 0\n"
                                               "function DravonScene:OnRadioBroadcast()\n"
                                               "  broadcasts = broadcasts + 1\n"
                                               "end"));
        m_scene = &DravonScene::StartNew();
        // Points into the configuration's array; adding another timeline may move the elements and
        // leave this pointer behind.
        m_timeline = &Radio().GetTimelines()[Radio().GetTimelines().Grow(1, true)];
        m_timeline->m_timeline = N(kTimeline);
        auto* panel = new SteppedBroadcastRadio();
        m_panel = panel;
        ASSERT_NE(Screen().RegisterPanel(panel, "BroadcastRadio", "UI/BroadcastRadioUI", "ROOT"), nullptr);
        panel->SetOpenSound("");
        panel->SetCloseSound("");
    }
    void TearDown() override
    {
        // The action goes first, while the item it was made for and the Lua state with its class
        // still exist. Lua itself is closed after the entities and the scene.
        m_action.reset();
        Manager.Close();
        DravonScene::StartNew();
        g_luaWrapper.Close();
        GetDravonSoundGroupPlayer().RemoveGroupEntries(N(DravonUIPanelBroadcastRadio::kAmbientGroup));
        Radio().Reset();
        Radio().SetNewsFlags(false, false);
        Radio().SetRadioItem(nullptr);
        GetDravonDiary().Clear();
        GetDravonGlobalState().Clear();
        SeedRandomMWC(m_seedZ, m_seedW);
        BoxPanelsTest::TearDown();
        // The base's TearDown has released the screen and flushed the render tasks by now, so
        // nothing of the panel needs the test's strings. The global is switched back before they
        // are deleted and so never points at a freed manager.
        g_stringManager = m_savedStrings;
        m_strings.reset();
    }

    static DravonBroadcastRadioConfig& Radio() { return GetDravonBroadcastRadioConfig(); }
    static DynarraySafe<DravoBroadcastRadioEntry>& Current()
    {
        return DravonBroadcastRadioConfig::GetCurrentAnnouncements();
    }
    static DynarraySafe<DravoBroadcastRadioEntry>& Log()
    {
        return DravonBroadcastRadioConfig::GetBroadcastLog();
    }

    // An announcement of the test's timeline; texts "<name>/Title" and
    // "<name>/Text", its event "Radio" / "<name>Sent" unless `withEvent` is
    // false.
    DravoBroadcastRadioEntry& Announce(const char* name, bool story = false, bool withEvent = true)
    {
        // The reference holds until the next Announce, which grows the same array and may move its
        // entries; finish changing one announcement before adding another.
        DravoBroadcastRadioEntry& entry =
            m_timeline->m_announcements[m_timeline->m_announcements.Grow(1, true)];
        entry.m_name = N(name);
        entry.m_title = N((std::string(name) + "/Title").c_str());
        entry.m_text = N((std::string(name) + "/Text").c_str());
        entry.m_isStoryEntry = story;
        if (withEvent)
        {
            entry.m_defaultEventGroupName = N("Radio");
            entry.m_defaultEventName = N((std::string(name) + "Sent").c_str());
        }
        return entry;
    }
    // The run's first morning with the timeline as written.
    static void StartRun() { Radio().ActivateTimeline(); }

    DravonItemEntity* AddDweller(const char* name)
    {
        auto* dweller = new DravonItemEntity();
        dweller->SetName(name);
        dweller->SetParent(Manager.GetRootEntity());
        // Added before the scene gets the dweller, so that the dweller can already answer its name
        // when the scene first sees it.
        dweller->AddComponent(new NameCard(name));
        m_scene->AddDweller(dweller);
        return dweller;
    }

    // The radio set's script action, of the Lua class `luaClass` (declared
    // here), owned by an item of the scene.
    VCDravonItemAction* MakeAction(const char* luaClass)
    {
        // The base class is registered first because the next call names it as the parent of
        // `luaClass`.
        g_luaWrapper.RegisterClass(VCDravonItemAction::kRTTIClassName, nullptr);
        g_luaWrapper.RegisterClass(luaClass, VCDravonItemAction::kRTTIClassName);
        auto* set = new DravonItemEntity();
        set->SetName("Attic_BroadcastRadio_1");
        set->SetParent(Manager.GetRootEntity());
        // The fixture owns the action: a second call deletes the first one, and the pointer
        // returned earlier with it.
        m_action = std::make_unique<VCDravonItemAction>(set, luaClass, Vector(0.0f, 0.0f, 0.0f, 0.0f));
        return m_action.get();
    }

    void Open(VCDravonItemAction* action = nullptr)
    {
        // The parameters live on the stack and end with this call; `action` is passed on as it is,
        // null included.
        DravonUIPanelBroadcastRadioParams params;
        params.m_action = action;
        Screen().OpenPanel("BroadcastRadio", &params);
    }

    // One frame of the panel with the scripted pad: its input, its update.
    void Step()
    {
        Screen().ProcessActivePanelInput();
        Screen().UpdateActivePanel();
        // Clears the buttons after the update, so a press lasts one step and must be set again for
        // the next.
        sticks.NextFrame();
    }

    SteppedBroadcastRadio& Panel() { return *static_cast<SteppedBroadcastRadio*>(m_panel.Get()); }
    // Hides the base's Element with two arguments, hence the qualified call.
    UIElement* Element(const char* name) { return BoxPanelsTest::Element("BroadcastRadio", name); }
    UIElement* BroadcastButton() { return Element(DravonUIPanelBroadcastRadio::kBroadcastButtonName); }
    bool BroadcastEnabled() { return BroadcastButton() != nullptr && BroadcastButton()->IsEnabledFlag(); }

    // The announcement names of the notes, in display order.
    std::string NoteNames()
    {
        std::string names;
        for (i32 i = 0; i < Panel().GetNewsCount(); ++i)
        {
            // A note's user value is its index in the current announcements, which need not be its
            // place on screen: notes with values 2 and 0 give the names of entries 2 and 0, in
            // that order.
            UIElement* note = Panel().GetNewsButton(i);
            names += (i > 0 ? " " : "") +
                     std::string(Current()[static_cast<i32>(note->GetUserValue())].m_name.c_str());
        }
        return names;
    }
    // The positions of the selected notes, as digits.
    std::string SelectedNotes()
    {
        // Notes 0 and 2 selected give "02", none gives an empty string. One character per note
        // works for positions 0 to 9 only.
        std::string selected;
        for (i32 i = 0; i < Panel().GetNewsCount(); ++i)
            if (Panel().GetNewsButton(i)->IsSelectedFlag())
                selected += static_cast<char>('0' + i);
        return selected;
    }
    static bool Shows(UIElement* parent, const char* name)
    {
        // A missing parent or child reads as hidden, so a false result alone does not prove that
        // the element exists.
        UIElement* child = parent != nullptr ? parent->FindElementByName(name) : nullptr;
        return child != nullptr && child->IsVisibleFlag();
    }
    static std::string KeyOf(UIElement* element)
    {
        return element != nullptr && element->IsUITextBase()
                   ? static_cast<UITextBase*>(element)->GetTextKey().c_str()
                   : std::string("<no text>");
    }
    static std::u16string ShownText(UIElement* element)
    {
        std::u16string shown = u"<no text>";
        if (element == nullptr || !element->IsUIText())
            return shown;
        // Queued tasks are flushed first, so that the text read on the render thread includes the
        // changes made just before. The lambda writes a local, so it has to finish before the
        // return.
        RenderTaskStream::FlushTasks(true);
        uitest::RunOnRenderThread([&] { shown = static_cast<UIText*>(element)->_GetRenderText(); });
        return shown;
    }
    // Where the render side has scrolled a pane's content.
    static float ScrolledY(UIElement* pane)
    {
        float y = 0.0f;
        RenderTaskStream::FlushTasks(true);
        uitest::RunOnRenderThread(
            [&] { y = static_cast<UIScrollPane*>(pane)->GetRenderMotion().scrollOffset.y; });
        return y;
    }
    std::string Global(const char* name)
    {
        // Any Lua expression will do: "broadcasts" runs "return tostring(broadcasts)" and gives
        // "0" before the first broadcast, and an unset name gives "nil". The text is kept in
        // `value` before the pop, which leaves the Lua stack balanced.
        if (!g_luaWrapper.ExecuteString((std::string("return tostring(") + name + ")").c_str(), 1))
            return "<error>";
        std::string value = g_luaWrapper.ToString(-1);
        g_luaWrapper.Pop(1);
        return value;
    }
    static i32 AmbientRecords()
    {
        i32 count = 0;
        for (const DravonSoundRecord& record : GetDravonSoundGroupPlayer().GetGroupEntries())
            if (record.m_tableEntry == N(DravonUIPanelBroadcastRadio::kAmbientGroup))
                ++count;
        return count;
    }

    // The delegate holds this object's address from SetUp until the base's TearDown sets the input
    // to null.
    StickInput sticks;
    SafePointer<DravonUIPanelController> m_panel;
    DravonScene* m_scene = nullptr;
    DravonBroadcastRadioTimeline* m_timeline = nullptr;
    std::unique_ptr<VCDravonItemAction> m_action;
    std::unique_ptr<StringManager> m_strings;
    StringManager* m_savedStrings = nullptr;
    u32 m_seedZ = 0;
    u32 m_seedW = 0;
};
} // namespace broadcastpanel
