// The location selector's named packs through the real content manager in
// the test's user folder: saving the choice, the "*" of unsaved changes,
// loading a pack over the choice, and the question before overwriting.
#include "LocationSelectorFixture.h"

#include "game/content/DravonCustomContentLocationPack.h"
#include "game/ui/editors/DravonUIPanelScenarioLocationSelector.h"

#include <cstdint>

namespace
{
using namespace locationselectortest;

class LocationSelectorPacks : public LocationSelectorTest
{
protected:
    // The save dialog opened from the selector, and the name typed into it.
    void SaveAs(const std::u16string& name)
    {
        Click(Element("BUTTON_SAVE"));
        // A fatal assertion in a helper returns from the helper alone; the test that called it
        // goes on.
        ASSERT_EQ(Active(), "SaveCustomContent");
        // The result is read as a pointer to zero-terminated 16-bit units, so the name is copied
        // unit by unit and closed with a 0.
        m_typed.assign(name.begin(), name.end());
        m_typed.push_back(0);
        FinishDialog("SaveCustomContent", static_cast<i64>(reinterpret_cast<intptr_t>(m_typed.data())));
        Screen().ClosePanel(true);
    }
    // The stored pack of that name, or null.
    DravonCustomContentLocationPack* Stored(const std::u16string& name)
    {
        std::vector<u16> units(name.begin(), name.end());
        units.push_back(0);
        return m_manager->FindLocationPackByName(units.data());
    }
    // The locations of the pack's file as a fresh manager reads it back.
    std::vector<std::string> StoredLines(const std::u16string& name)
    {
        // Resources still held are let go first, so that the second manager reads the file anew.
        ResourceManager::Get().Flush();
        DravonCustomContentManager reader;
        reader.Init();
        reader.LoadAll();
        std::vector<u16> units(name.begin(), name.end());
        units.push_back(0);
        const DravonCustomContentLocationPack* pack = reader.FindLocationPackByName(units.data());
        // The pack belongs to the local reader, so its lines are copied out as strings before the
        // reader goes. "<no file>" keeps a missing pack apart from one whose list is empty.
        return pack != nullptr ? Lines(pack->m_locationList) : std::vector<std::string>{"<no file>"};
    }
    void Answer(const char* button)
    {
        ASSERT_EQ(Active(), "MessageBox");
        Click(Element("MessageBox", button));
        Screen().UpdateActivePanel();
    }
    std::string MessageKey() const
    {
        // The text's key is compared, so the check does not depend on the wording of the message.
        auto* text = dynamic_cast<UITextBase*>(Element("MessageBox", "MESSAGE"));
        return text != nullptr ? text->GetTextKey().c_str() : "<none>";
    }

    // A member and not a local of SaveAs, because the dialog's result points into it; the next
    // SaveAs overwrites it.
    std::vector<u16> m_typed;
};

TEST_F(LocationSelectorPacks, ASavedChoiceLandsInTheUserFolderAndLaterChangesAreMarked)
{
    m_list.Add(Pair("Warehouse", "Scrappers"));
    OpenSelector();
    SaveAs(u"River nights");

    ASSERT_NE(Stored(u"River nights"), nullptr);
    EXPECT_EQ(StoredLines(u"River nights"), (std::vector<std::string>{"Warehouse/Scrappers"}));
    EXPECT_TRUE(std::filesystem::exists(PackFile("River nights")));
    EXPECT_EQ(Shown(Element("PACK_NAME")), "River nights");
    EXPECT_FALSE(Selector()->HasUnsavedMark());

    // Scrappers is version 1 of the Warehouse, so the first press chooses version 2 and the second
    // chooses none. Both count as changes to the saved pack.
    PressA();
    EXPECT_TRUE(Selector()->HasUnsavedMark());
    EXPECT_EQ(Shown(Element("PACK_NAME")), "River nights*");
    PressA();
    EXPECT_EQ(Shown(Element("PACK_NAME")), "River nights*") << "one mark however many changes";

    // The save dialog starts from the shown name.
    Click(Element("BUTTON_SAVE"));
    if (auto* standIn = dynamic_cast<DialogStandIn*>(Screen().GetPanelController("SaveCustomContent")))
    {
        EXPECT_EQ(standIn->titleKey, "UI/ScenarioEditor/SaveLocations");
        EXPECT_EQ(standIn->questionKey, "UI/ScenarioEditor/TextboxTitle_Mappack");
        // The default name is handed over with its terminating zero, which the expected string
        // therefore has too.
        EXPECT_EQ(standIn->defaultName, std::u16string(u"River nights") + u'\0');
    }
    FinishDialog("SaveCustomContent", 0);
    Screen().ClosePanel(true);
    EXPECT_EQ(Shown(Element("PACK_NAME")), "River nights*") << "a cancelled save changes nothing";

    // The name and the current pin outlive the opening; the mark does not.
    Click(Element("BUTTON_BACK"));
    Screen().UpdateActivePanel();
    OpenSelector();
    EXPECT_EQ(Shown(Element("PACK_NAME")), "River nights");
}

TEST_F(LocationSelectorPacks, ALoadedPackReplacesTheChoiceAndTheCallersList)
{
    DravonCustomContentLocationPack pack;
    const std::u16string name = u"Down by the water";
    for (char16_t unit : name)
        pack.m_name.Add(static_cast<u16>(unit));
    pack.m_name.Add(0);
    // The pairs are stored in the reverse of the row order, so that the checks below can tell the
    // pack's own order from the selector's.
    pack.m_locationList.Add(Pair("Boathouse", ""));
    pack.m_locationList.Add(Pair("Warehouse", "BurntOut"));
    // The manager keeps a pack of its own: Stored(name) and &pack are different pointers with
    // equal contents, which the check of the dialog's result relies on.
    m_manager->StoreLocationPack(pack);
    m_list.Add(Pair("Ruins", ""));
    OpenSelector();

    Click(Element("BUTTON_LOAD"));
    ASSERT_EQ(Active(), "LoadCustomContent");
    if (auto* standIn = dynamic_cast<DialogStandIn*>(Screen().GetPanelController("LoadCustomContent")))
    {
        EXPECT_EQ(standIn->titleKey, "UI/ScenarioEditor/LoadLocations");
        EXPECT_EQ(standIn->questionKey, "UI/ScenarioEditor/Messages/SureYouWantToDelete6");
        EXPECT_EQ(standIn->contents, (std::vector<DravonCustomContentBase*>{Stored(name)}));
    }
    // What the dialog hands back is checked against the manager's packs.
    FinishDialog("LoadCustomContent", static_cast<i64>(reinterpret_cast<intptr_t>(&pack)));
    EXPECT_EQ(ChosenVersions(), (std::vector<i32>{-1, 0, -1}))
        << "a pointer the manager does not list is ignored";
    FinishDialog("LoadCustomContent", 0);
    EXPECT_EQ(ChosenVersions(), (std::vector<i32>{-1, 0, -1}));

    FinishDialog("LoadCustomContent", static_cast<i64>(reinterpret_cast<intptr_t>(Stored(name))));
    Screen().ClosePanel(true);
    // BurntOut is the Warehouse's version 2, Ruins is missing from the pack and falls from 0 to
    // -1, and the empty version name matches the Boathouse's version 0.
    EXPECT_EQ(ChosenVersions(), (std::vector<i32>{2, -1, 0}));
    EXPECT_EQ(Lines(m_list), (std::vector<std::string>{"Boathouse/", "Warehouse/BurntOut"}))
        << "the caller's list is the pack's at once";
    EXPECT_EQ(Shown(Element("PACK_NAME")), "Down by the water");
    EXPECT_EQ(Shown(Element("LOCATIONS_COUNT")), "2 (min 3)");
    // Loading leaves no location current, although the three pins stay.
    EXPECT_EQ(Selector()->GetCurrentLocation(), -1);
    EXPECT_EQ(Selector()->GetPins().Size(), 3);

    Click(Element("BUTTON_BACK"));
    // Closing writes the list anew in row order, so the Warehouse now comes before the Boathouse.
    EXPECT_EQ(Lines(m_list), (std::vector<std::string>{"Warehouse/BurntOut", "Boathouse/"}));
}

TEST_F(LocationSelectorPacks, OverwritingAsksFirstAndNoKeepsTheFileTheNameAndTheMark)
{
    m_list.Add(Pair("Warehouse", "Quiet"));
    OpenSelector();
    SaveAs(u"Harbour");
    SaveAs(u"Quayside");
    // Both packs were saved with Quiet, version 0. Two presses lead to version 2, BurntOut, so the
    // content of Harbour's file tells whether it was overwritten.
    PressA();
    PressA();
    ASSERT_EQ(Shown(Element("PACK_NAME")), "Quayside*");

    SaveAs(u"Harbour");
    EXPECT_TRUE(Selector()->IsOverwritePending());
    EXPECT_EQ(Shown(Element("PACK_NAME")), "Quayside*") << "nothing is stored yet";
    // The save only notes the pending overwrite; the question opens at this update, once SaveAs
    // has closed the save dialog.
    Selector()->Update();
    EXPECT_EQ(MessageKey(), "UI/ScenarioEditor/Messages/SureYouWantToOverwrite3");
    Answer("BUTTON_NO");
    EXPECT_EQ(StoredLines(u"Harbour"), (std::vector<std::string>{"Warehouse/Quiet"}));
    EXPECT_EQ(Shown(Element("PACK_NAME")), "Quayside*");
    EXPECT_TRUE(Selector()->HasUnsavedMark());

    // Answering no dropped the request, so the same save has to be made, and asked about, again.
    SaveAs(u"Harbour");
    Selector()->Update();
    Answer("BUTTON_YES");
    EXPECT_EQ(StoredLines(u"Harbour"), (std::vector<std::string>{"Warehouse/BurntOut"}));
    EXPECT_EQ(Shown(Element("PACK_NAME")), "Harbour") << "the stored pack keeps its own name";
    EXPECT_FALSE(Selector()->HasUnsavedMark());
    // Harbour was replaced in place: two packs, not three.
    EXPECT_EQ(m_manager->GetLocationPacks().Size(), 2);
}

TEST_F(LocationSelectorPacks, WithoutAContentFolderASaveChangesNothingShown)
{
    // A configuration whose folder name is refused leaves the manager
    // nowhere to write.
    DravonCustomContentManager refused;
    GetDravonCustomContentConfig().m_contentExtraPath = NameString("elsewhere");
    m_menu->manager = &refused;
    m_list.Add(Pair("Warehouse", "Quiet"));
    OpenSelector();
    SaveAs(u"Nowhere");
    EXPECT_EQ(Shown(Element("PACK_NAME")), "");
    EXPECT_EQ(refused.GetLocationPacks().Size(), 0);
    // `refused` is a local of this test and the menu state holds a plain pointer, so the fixture's
    // manager is put back before the local is destroyed.
    m_menu->manager = m_manager.get();
}
} // namespace
