// The workshop item select on the real menu state's panel screen over the
// sample's built "UI/WorkshopUI", with a real custom content manager over
// the offline workshop, whose item folders lie in the test's own storage
// folder: a readable story, a story item without its files, and a mod. The
// items still downloading come from a helper of the test's own, since the
// offline workshop lists only what is on disk.
#include "../content/CustomContentFolderFixture.h"
#include "../content/InMemoryWorkshopHelper.h"
#include "MenuScreenTestBase.h"
#include "game/content/DravonCustomContentConfig.h"
#include "game/content/DravonCustomContentManager.h"
#include "game/content/DravonCustomContentWorkshopScenario.h"
#include "game/content/OfflineWorkshopHelper.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/editors/DravonUIPanelCustomContentWorkshopParams.h"
#include "game/ui/editors/DravonUIPanelWorkshopItemSelect.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "game/ui/panels/DravonUIPanelResult.h"
#include "game/ui/panels/PendingClose.h"
#include "platform/store/OfflineStore.h"
#include "resources/ResourceManager.h"
#include "support/LogCapture.h"
#include "support/OfflineWorkshopFolders.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIScreenStack.h"
#include "ui/elements/UITextBase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr const char* kSelectPanel = "WorkshopScenarioSelect";
// UTF-8 of "Zima na řece" and of "Řeka".
constexpr const char* kRiverTitle = "Zima na \xC5\x99"
                                    "ece";
// The same title as the UTF-8 one, for comparing with shown text: the bytes C5 99 carry the bits
// 00101 and 011001, which join to 0x159.
constexpr const char16_t* kRiverTitleWide = u"Zima na \u0159ece";
// The literal is split after the escape because "e" is a hex digit and would be read as part of
// it. The title above is split for the same reason.
constexpr const char* kRiverDescription = "\xC5\x98"
                                          "eka in winter";

// Every result the select reported to its opener, oldest first.
class SelectOpener : public SafePointerRoot
{
public:
    // A static function, so the opener travels as the target pointer. A target of another type, or
    // null, records nothing. The number is copied out, so the result object is not needed after
    // the call.
    static void OnDone(SafePointerRoot* target, DravonUIPanelResult* result)
    {
        if (auto* opener = dynamic_cast<SelectOpener*>(target))
            opener->results.push_back(result->Result);
    }
    std::vector<i64> results;
};

using menupaneltest::ShownWide;

class WorkshopItemSelect : public MenuScreenTestBase
{
protected:
    // The order matters: the items are on disk before the store starts over that folder, the store
    // runs before a manager is built on its workshop, and the menu exists before UseManager hands
    // the manager to it.
    void SetUp() override
    {
        // A fatal failure inside the helper ends only the helper, so it is passed on here to stop
        // the setup too.
        ASSERT_NO_FATAL_FAILURE(PrepareMenuPanels({"locals", "programDir"}));
        m_contentFolders.Use();
        UseOwnStrings();

        DravonCustomContentWorkshopScenario square;
        SetContentName(square.m_scenario, u"Square");
        // The folder letters match the service order the tests count on: square is item 0, lamps
        // item 1 and river item 2.
        MakeItem("a-square",
                 "title=Square at dawn\ndescription=Four of you in the house on the square\ntags=Scenario\n",
                 {{"square.dat", PackageFile(square)}});
        MakeItem("b-lamps", "title=Lamps\ntags=Mod\n");
        // Tagged as a story but given no package file, so it is listed and yet cannot be read as a
        // scenario.
        MakeItem("c-river", std::string("title=") + kRiverTitle + "\ndescription=" + kRiverDescription +
                                "\ntags=Scenario\n");
        platform::StoreInitOptions options;
        // The same folder that MakeItem writes below, which is how the store comes to see the
        // items.
        options.storageFolder = StorageFolder();
        ASSERT_TRUE(m_store.Init(options));
        ASSERT_NE(m_store.Workshop(), nullptr);

        EnterMenu();
        UseManager(std::make_unique<DravonCustomContentManager>(
            std::make_unique<OfflineWorkshopHelper>(*m_store.Workshop())));
        // Run once the manager is attached, so that it is there for whatever the store delivers.
        m_store.ProcessData();
    }
    // Users go before what they use: the menu holds a plain pointer to the manager, and the
    // manager's helper refers to the store's workshop, so the menu is left first and the store is
    // shut down after the manager is gone.
    void TearDown() override
    {
        LeaveMenu();
        ResourceManager::Get().Flush();
        m_manager.reset();
        m_store.Shutdown();
        RestoreStrings();
        m_contentFolders.Restore();
        BuiltDataFixture::TearDown();
    }

    std::string StorageFolder() const { return m_home.Path() + "/locals"; }
    // Writes one item folder: the text holds key=value lines, and the files are pairs of name and
    // bytes. Without files the item has a description and no content.
    void MakeItem(const std::string& folder, const std::string& itemText,
                  const std::vector<std::pair<std::string, std::string>>& files = {}) const
    {
        testsupport::MakeOfflineWorkshopItem(testsupport::OfflineWorkshopRoot(StorageFolder()), folder,
                                             itemText, files);
    }
    // Builds the bytes of a package as it would lie on disk: the payload wrapped in a record under
    // the package's own tag. A payload that cannot be written gives an empty string, which shows
    // up later as an item that cannot be picked.
    static std::string PackageFile(DravonCustomContentWorkshopScenario& package)
    {
        Dynarray<u8> payload;
        if (!package.WritePayload(payload))
            return std::string();
        // The length is passed along because the payload is binary and may hold zero bytes.
        return RecordFileBytes(package.GetFileTag(), std::string(reinterpret_cast<const char*>(payload.Data),
                                                                 static_cast<size_t>(payload.Size())));
    }
    // The fixture owns the manager and the menu only points to it. Init comes before the menu gets
    // it. Null is allowed and leaves the menu without a manager.
    void UseManager(std::unique_ptr<DravonCustomContentManager> manager)
    {
        m_manager = std::move(manager);
        if (m_manager)
            m_manager->Init();
        m_menu->manager = m_manager.get();
    }

    // Dereferences the cast at once, so it needs the menu's screen to hold the select under this
    // name.
    DravonUIPanelWorkshopItemSelect& Select() const
    {
        return *dynamic_cast<DravonUIPanelWorkshopItemSelect*>(Screen().GetPanelController(kSelectPanel));
    }
    UIElement* Element(const char* name) const
    {
        UIElement* root = Select().GetRootElement();
        return root != nullptr ? root->FindElementByName(name) : nullptr;
    }
    // The kinds filter the list by tag. The opener is a member, so it is still alive when the
    // panel reports its result some frames after this call.
    void Open(std::initializer_list<const char*> kinds)
    {
        DravonUIPanelCustomContentWorkshopParams params;
        params.m_messageKey = NameString("UI/Workshop/LoadTitle");
        for (const char* kind : kinds)
            params.m_contentKinds.Add(NameString(kind));
        params.CompletionTarget = &m_opener;
        params.CompletionCallback = &SelectOpener::OnDone;
        ASSERT_NE(GetDravonGameDelegate().OpenUIPanel(kSelectPanel, &params, false), nullptr);
    }
    // Read afresh on each call, in list order. Don't keep the pointers across a list change, which
    // rebuilds the list.
    std::vector<UIElement*> Buttons() const { return ChildrenOf(Select().GetContentList()); }
    std::vector<std::u16string> Titles() const
    {
        std::vector<std::u16string> titles;
        for (UIElement* button : Buttons())
            titles.push_back(ShownWide(button->FindElementByName("TITLE")));
        return titles;
    }
    // An element that is not found counts as not shown, so an expectation of false does not prove
    // that the element exists.
    static bool Shows(UIElement* element) { return element != nullptr && element->IsVisibleFlag(); }
    bool SelectEnabled() const
    {
        return Select().GetSelectButton() != nullptr && Select().GetSelectButton()->IsEnabledFlag();
    }
    // Frames until the panel has closed (or a few went by).
    void FinishClose() const
    {
        // The limit makes a panel that stays open fail in the caller's checks instead of hanging
        // the run.
        for (int i = 0; i < 5 && GetDravonGameDelegate().GetActivePanelName() == NameString(kSelectPanel);
             ++i)
        {
            Screen().ProcessActivePanelInput();
            Screen().UpdateActivePanel();
            // Replaces the pressed key after the first frame, so a key set by the test acts as one
            // press.
            m_input.keyDown = 0xFFFFFFFF;
        }
    }

    // Declared before the manager, so that the manager, whose helper refers to this store, is also
    // destroyed first if TearDown does not get that far.
    platform::OfflineStore m_store;
    std::unique_ptr<DravonCustomContentManager> m_manager;
    SelectOpener m_opener;
    menupaneltest::ContentFoldersInLocals m_contentFolders;
};

TEST_F(WorkshopItemSelect, ListsTheStoriesAndOnlyOneThatReadsAsAWorkshopScenarioCanBePicked)
{
    Open({"Scenario"});
    EXPECT_EQ(Select().GetMiniMenu().GetOwnerName(), NameString(kSelectPanel)) << "the strip is wired";
    EXPECT_EQ(Titles(), (std::vector<std::u16string>{u"Square at dawn", kRiverTitleWide}))
        << "the mod is left out";
    EXPECT_TRUE(Shows(Element("ITEM_DATA")));
    EXPECT_FALSE(Shows(Element("NO_ITEMS")));

    // Buttons are counted among the shown stories, items in the service's whole list. The mod
    // takes item 1 without a button, so the river story is button 1 but item 2.
    struct Case
    {
        i32 button;
        i32 item;
        bool selectable;
        std::u16string title;
        std::u16string description;
    };
    // The second button comes first because button 0 is already selected on opening; going to 1
    // and back makes both rows real changes. It also ends on the readable story, which the click
    // on Select then picks.
    const Case cases[] = {
        {1, 2, false, kRiverTitleWide, u"\u0158eka in winter"},
        {0, 0, true, u"Square at dawn", u"Four of you in the house on the square"},
    };
    // The first item is selected on opening.
    EXPECT_EQ(Select().GetSelectedItem(), 0);
    EXPECT_TRUE(SelectEnabled());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.button);
        Buttons()[static_cast<size_t>(c.button)]->SetSelect(true);
        EXPECT_EQ(Select().GetSelectedItem(), c.item);
        EXPECT_EQ(SelectEnabled(), c.selectable);
        EXPECT_EQ(ShownWide(Element("ITEM_TITLE")), c.title);
        EXPECT_EQ(ShownWide(Element("ITEM_DESCRIPTION")), c.description);
        // Selecting one button must also release the previous one, so all of them are checked.
        for (size_t i = 0; i < Buttons().size(); ++i)
            EXPECT_EQ(Buttons()[i]->IsSelectedFlag(), static_cast<i32>(i) == c.button) << i;
    }

    Click(Element("BUTTON_SELECT"));
    FinishClose();
    ASSERT_FALSE(m_opener.results.empty());
    EXPECT_EQ(m_opener.results.back(), 0) << "the picked item's index";
}

TEST_F(WorkshopItemSelect, AnUnreadablePickIsRefusedAndBackOrEscapeCloseWithNoItem)
{
    Open({"Scenario"});
    Buttons()[1]->SetSelect(true);
    ASSERT_FALSE(SelectEnabled());
    // Called directly, past the disabled button, so the handler itself has to refuse the
    // unreadable story.
    Select().OnSelect();
    EXPECT_EQ(GetDravonGameDelegate().GetActivePanelName(), NameString(kSelectPanel)) << "nothing to pick";
    Click(Element("BUTTON_BROWSE"));
    EXPECT_EQ(GetDravonGameDelegate().GetActivePanelName(), NameString(kSelectPanel))
        << "browse does nothing";

    Click(Element("BUTTON_BACK"));
    FinishClose();
    ASSERT_FALSE(m_opener.results.empty());
    // No item is reported as -1, because 0 is already a valid index.
    EXPECT_EQ(m_opener.results.back(), -1);

    // Emptied so that the next check cannot pass on the result of the Back button.
    m_opener.results.clear();
    Open({"Scenario"});
    // The readable story at index 0 is selected on opening, so a close that reported the selection
    // would give 0 here.
    m_input.keyDown = DravonUIPanelController::kBackKey;
    FinishClose();
    ASSERT_FALSE(m_opener.results.empty());
    EXPECT_EQ(m_opener.results.back(), -1) << "Escape cancels, the selected story is not picked";
}

TEST_F(WorkshopItemSelect, NoItemsShowTheNoInfoStateWithNothingToPick)
{
    struct Case
    {
        const char* what;
        bool manager;
        std::vector<const char*> kinds;
    };
    // The order of the rows counts, since a replaced manager is not put back: the first row runs
    // with the manager from SetUp, the second with none and the third with a new one over a helper
    // that does nothing.
    const Case cases[] = {
        {"no item of the kind", true, {"Character"}},
        {"no manager", false, {"Scenario"}},
        {"the inert workshop", true, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Chosen by the row's text, so renaming the row means changing this comparison as well.
        if (std::string(c.what) == "the inert workshop")
            UseManager(std::make_unique<DravonCustomContentManager>(std::make_unique<NullWorkshopHelper>()));
        else if (!c.manager)
            UseManager(nullptr);
        // Filled without a completion target, so closing reports to nobody and the opener plays no
        // part.
        DravonUIPanelCustomContentWorkshopParams params;
        for (const char* kind : c.kinds)
            params.m_contentKinds.Add(NameString(kind));
        ASSERT_NE(GetDravonGameDelegate().OpenUIPanel(kSelectPanel, &params, false), nullptr);
        EXPECT_TRUE(Buttons().empty());
        EXPECT_TRUE(Shows(Element("NO_ITEMS")));
        EXPECT_FALSE(Shows(Element("ITEM_DATA")));
        EXPECT_FALSE(SelectEnabled());
        EXPECT_EQ(Select().GetSelectedItem(), -1);
        // Closes the panel so that the next row opens it anew with its own manager.
        GetDravonGameDelegate().PopUIPanel(false);
    }
}

TEST_F(WorkshopItemSelect, AnItemStillDownloadingShowsSoAndCannotBePicked)
{
    auto manager = std::make_unique<DravonCustomContentManager>(std::make_unique<InMemoryWorkshopHelper>());
    // Taken from the manager because the helper now belongs to it. The reference stays good after
    // the manager is moved into the fixture, since only the owning pointer moves, not the objects.
    auto& helper = static_cast<InMemoryWorkshopHelper&>(manager->GetWorkshopHelper());
    WorkshopItem& market = helper.AddItem("//nowhere/market", {"Scenario"}, 1);
    std::snprintf(market.Title, sizeof(market.Title), "Night market");
    WorkshopItem& longest = helper.AddItem("//nowhere/longest", {"Scenario"}, 1);
    // The longest title that still leaves room for its closing zero. The 14 characters of "
    // (downloading)" make the shown text kTitleCapacity + 13 long, so it must be built in
    // something larger than the title field.
    const std::string longTitle(WorkshopItem::kTitleCapacity - 1, 'w');
    std::snprintf(longest.Title, sizeof(longest.Title), "%s", longTitle.c_str());
    UseManager(std::move(manager));

    Open({"Scenario"});
    EXPECT_EQ(Titles(), (std::vector<std::u16string>{u"Night market (downloading)",
                                                     std::u16string(longTitle.begin(), longTitle.end()) +
                                                         u" (downloading)"}));
    // An item that is downloading is still selected on opening like any other; just the pick is
    // barred.
    EXPECT_EQ(Select().GetSelectedItem(), 0);
    EXPECT_FALSE(SelectEnabled());
}

TEST_F(WorkshopItemSelect, TextsFillingTheirWholeFieldsAreReadNoFurther)
{
    auto manager = std::make_unique<DravonCustomContentManager>(std::make_unique<InMemoryWorkshopHelper>());
    auto& helper = static_cast<InMemoryWorkshopHelper&>(manager->GetWorkshopHelper());
    // Installed, so no downloading note is added and the shown title can be compared as it is.
    WorkshopItem& full = helper.AddItem("//nowhere/full", {"Scenario"}, WorkshopItem::kStateInstalled);
    // No zero in either field: the title runs straight into the description.
    std::memset(full.Title, 't', sizeof(full.Title));
    // With no closing zero, a reader that looks for one would run on past the field; the length
    // has to be limited by the capacity.
    std::memset(full.Description, 'd', sizeof(full.Description));
    UseManager(std::move(manager));

    Open({"Scenario"});
    // One character more than the longest terminated title in the downloading test, so nothing is
    // cut from a full field either.
    const std::u16string title(WorkshopItem::kTitleCapacity, u't');
    EXPECT_EQ(Titles(), (std::vector<std::u16string>{title}));
    EXPECT_EQ(ShownWide(Element("ITEM_TITLE")), title);
    EXPECT_EQ(ShownWide(Element("ITEM_DESCRIPTION")),
              std::u16string(WorkshopItem::kDescriptionCapacity, u'd'));
}

TEST_F(WorkshopItemSelect, AListChangeWhileActiveRebuildsTheListAndOtherNotificationsOnlyLog)
{
    Open({"Scenario"});
    // Moves the selection away from the first item, so that a rebuild, which selects the first one
    // again, can be told from no rebuild.
    Buttons()[1]->SetSelect(true);
    ASSERT_EQ(Select().GetSelectedItem(), 2);

    {
        LogCapture log;
        // Reaches the panel as a workshop event and is logged, but the selection on item 2 has to
        // survive it.
        m_manager->OnWorkshopItemSubmitted(false, true);
        EXPECT_TRUE(log.Contains("DravonUIPanelWorkshopItemSelect::OnWorkshopEvent(Event: 4)")) << log.All();
        EXPECT_EQ(Select().GetSelectedItem(), 2) << "a submission changes no list";
    }

    // A new story arrives in the storage folder and the workshop is asked again.
    DravonCustomContentWorkshopScenario ruins;
    SetContentName(ruins.m_scenario, u"Ruins");
    // The folder name sorts before "a-square", so its place at the end shows that the list keeps
    // known items where they are. It is the third button, as the mod has none.
    MakeItem("0-ruins", "title=After the ruins\ntags=Scenario\n", {{"ruins.dat", PackageFile(ruins)}});
    LogCapture log;
    // The query alone is not enough: the answer reaches the panel when the store processes its
    // data.
    m_store.Workshop()->QueryItems();
    m_store.ProcessData();
    EXPECT_TRUE(log.Contains("DravonUIPanelWorkshopItemSelect::OnWorkshopEvent(Event: 0)")) << log.All();
    ASSERT_EQ(Titles().size(), 3u);
    EXPECT_EQ(Titles()[2], u"After the ruins") << "new items join at the end of the service's list";
    EXPECT_EQ(Select().GetSelectedItem(), 0) << "the first item is selected after the change";
    EXPECT_TRUE(SelectEnabled());
    EXPECT_TRUE(Buttons()[0]->IsSelectedFlag());
    EXPECT_FALSE(Buttons()[1]->IsSelectedFlag());

    // Another panel over it: the list stays as it is.
    DravonUIMessageBoxParams box;
    // The select stays open underneath but is no longer the active panel, which is the condition
    // for rebuilding.
    ASSERT_NE(Select().OpenPanel("MessageBox", &box), nullptr);
    ASSERT_EQ(GetDravonGameDelegate().GetActivePanelName(), NameString("MessageBox"));
    MakeItem("d-bridge", "title=Bridge\ntags=Scenario\n");
    m_store.Workshop()->QueryItems();
    m_store.ProcessData();
    // A rebuild would have given four titles, with the bridge as the last.
    EXPECT_EQ(Titles().size(), 3u);
}
} // namespace
