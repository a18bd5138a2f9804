#pragma once
// The location selector on the real menu state's panel screen over the
// sample's built data: its "UI/ScenarioEditorUI", its scavenge locations
// (the custom wars' "CustomWarPack": the Warehouse in three versions, the
// Ruins and the Boathouse with one each), its English strings, and a real
// custom content manager over a user folder of the test's own ("locals"),
// whose stores the resource manager's worker writes.
#include "../characters/DialogueStringTree.h"
#include "../flow/DelegateTestSupport.h"
#include "../flow/ParkedState.h"
#include "MenuPanelTestBase.h"
#include "app/game/Game.h"
#include "game/content/DravonCustomContentConfig.h"
#include "game/content/DravonCustomContentManager.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameStateMenu.h"
#include "game/shelter/DravonScavengeLocationsConfig.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/editors/DravonUIPanelCustomContentParams.h"
#include "game/ui/editors/DravonUIPanelScenarioLocationSelector.h"
#include "game/ui/editors/DravonUIPanelScenarioLocationSelectorParams.h"
#include "game/ui/panels/PendingClose.h"
#include "localization/StringManager.h"
#include "rendercore/RenderTaskStream.h"
#include "resources/ResourceManager.h"
#include "support/SourcePaths.h"
#include "text/LanguageTable.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIScreenStack.h"
#include "ui/elements/UITextBase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace locationselectortest
{
constexpr const char* kSelector = "ScenarioLocationSelector";

using menupaneltest::ContentMenuState;

// A dialog for the game's data to open while its own recipe is missing (it
// is registered only then): it shows on a message box's frame and keeps
// what it was opened with.
class DialogStandIn : public DravonUIPanelController
{
public:
    DialogStandIn()
    {
        SetOpenSound("");
        SetCloseSound("");
    }
    void Open(DravonUIPanelParams* params) override
    {
        DravonUIPanelController::Open(params);
        contents.clear();
        defaultName.clear();
        if (const auto* load = dynamic_cast<const DravonUIPanelCustomContentLoadParams*>(params))
        {
            titleKey = load->m_titleKey.c_str();
            questionKey = load->m_deleteQuestionKey.c_str();
            for (DravonCustomContentBase* content : load->m_contents)
                contents.push_back(content);
        }
        if (const auto* save = dynamic_cast<const DravonUIPanelCustomContentSaveParams*>(params))
        {
            titleKey = save->m_titleKey.c_str();
            questionKey = save->m_textBoxTitleKey.c_str();
            for (const u16 unit : save->m_defaultName)
                defaultName.push_back(static_cast<char16_t>(unit));
        }
    }

    std::string titleKey;
    std::string questionKey;
    std::vector<DravonCustomContentBase*> contents;
    std::u16string defaultName;
};

using menupaneltest::Shown;

inline DravonKeyValueNameString Pair(const char* location, const char* version)
{
    DravonKeyValueNameString pair;
    pair.m_key = NameString(location);
    pair.m_value = NameString(version);
    return pair;
}

// The pairs of a list as "location/version" lines.
inline std::vector<std::string> Lines(const DynarraySafe<DravonKeyValueNameString>& list)
{
    std::vector<std::string> lines;
    for (const DravonKeyValueNameString& pair : list)
        lines.push_back(std::string(pair.m_key.c_str()) + "/" + pair.m_value.c_str());
    return lines;
}

class LocationSelectorTest : public MenuPanelTestBase
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PrepareMenuPanels({"project", "locals", "programDir"}));
        UseOwnStrings();
        LoadEnglishStrings({"UI/ScenarioEditor/", "Location_", "UI/Buttons/"});
        ASSERT_TRUE(GetDravonCustomContentConfig().Load());
        ASSERT_TRUE(GetDravonScavengeLocationsConfig().Load());
        m_manager = std::make_unique<DravonCustomContentManager>();
        m_manager->Init();
        m_manager->LoadAll();
        GetDravonGameDelegate().SetInput(&m_input);
        m_menu = new ContentMenuState();
        m_menu->manager = m_manager.get();
        GetDravonGameDelegate().SetCurrentState(m_menu);
        for (const char* dialog : {"LoadCustomContent", "SaveCustomContent"})
        {
            if (Screen().GetPanelController(dialog) == nullptr)
                Screen().RegisterPanel(new DialogStandIn(), dialog, "UI/MessageBox", "FRAME");
        }
    }
    void TearDown() override
    {
        GetDravonGameDelegate().SetCurrentState(&flowtest::TestParking());
        delete m_menu;
        ResourceManager::Get().Flush();
        m_manager.reset();
        RenderTaskStream::FlushTasks(true);
        GetGame().GetUIScreenStack().Clear(false);
        GetPendingClose().Clear();
        GetDravonGameDelegate().SetInput(nullptr);
        GetDravonScavengeLocationsConfig().Reset();
        GetDravonCustomContentConfig().Reset();
        RestoreStrings();
        BuiltDataFixture::TearDown();
    }

    // Opens the selector over the caller's list `m_list`.
    void OpenSelector(i32 minimum = 3)
    {
        DravonUIPanelScenarioLocationSelectorParams params;
        params.m_locationList = &m_list;
        params.m_minimum = minimum;
        GetDravonGameDelegate().OpenUIPanel(kSelector, &params, true);
    }
    // The custom wars' pack replaced by one of these locations, one version
    // each, for the tests of the map's pairing.
    static void UsePackOf(const std::vector<std::string>& locations)
    {
        DynarraySafe<DravonLocationPackConfig>& packs = GetDravonScavengeLocationsConfig().m_locationPacks;
        DravonLocationPackConfig& pack = packs[packs.Grow(1, true)];
        // A name of its own: the first pack of a name is the one found.
        std::string name = "SelectorTestPack";
        for (const std::string& location : locations)
            name += "_" + location;
        pack.m_name = NameString(name.c_str());
        for (const std::string& location : locations)
        {
            DravonScavengeLocationEntry& entry = pack.m_entries[pack.m_entries.Grow(1, true)];
            entry.m_name = NameString(location.c_str());
        }
        GetDravonCustomContentConfig().m_locationPackName = pack.m_name;
    }

    DravonUIScreenWithPanels& Screen() const { return *m_menu->GetPanelScreen(); }
    DravonUIPanelScenarioLocationSelector* Selector() const
    {
        return dynamic_cast<DravonUIPanelScenarioLocationSelector*>(Screen().GetPanelController(kSelector));
    }
    static std::string Active() { return GetDravonGameDelegate().GetActivePanelName().c_str(); }
    UIElement* Element(const char* panel, const char* name) const
    {
        DravonUIPanelController* controller = Screen().GetPanelController(panel);
        return controller != nullptr && controller->GetRootElement() != nullptr
                   ? controller->GetRootElement()->FindElementByName(name)
                   : nullptr;
    }
    UIElement* Element(const char* name) const { return Element(kSelector, name); }
    static void Click(UIElement* element)
    {
        ASSERT_NE(element, nullptr);
        UIEventInfo info;
        info.element = element;
        element->RunEventCallbacks(UIEVENT_ACTION, info);
    }
    // The names of the locations on the pins, in the pins' order.
    std::vector<std::string> PinnedLocations() const
    {
        std::vector<std::string> names;
        for (const SafePointer<UIElement>& pin : Selector()->GetPins())
        {
            const i32 row = static_cast<i32>(pin.Get()->GetUserValue());
            names.push_back(Selector()->GetRows()[static_cast<size_t>(row)].m_locationName.c_str());
        }
        return names;
    }
    // The pin of the row whose location is `location`, or null.
    UIElement* PinOf(const char* location) const
    {
        for (const SafePointer<UIElement>& pin : Selector()->GetPins())
        {
            const i32 row = static_cast<i32>(pin.Get()->GetUserValue());
            if (Selector()->GetRows()[static_cast<size_t>(row)].m_locationName.Equals(location))
                return pin.Get();
        }
        return nullptr;
    }
    std::vector<i32> ChosenVersions() const
    {
        std::vector<i32> chosen;
        for (const DravonLocationSelectorEntry& row : Selector()->GetRows())
            chosen.push_back(row.m_chosenVersion);
        return chosen;
    }
    // The check boxes of the shown versions, in order.
    std::vector<UIElement*> VersionButtons() const
    {
        std::vector<UIElement*> buttons;
        UIElement* layout = Element("LOCATION_VERSIONS_LAYOUT");
        for (UIElement* row = layout != nullptr ? layout->GetFirstChild() : nullptr; row != nullptr;
             row = row->GetNextSibling())
            buttons.push_back(row->FindElementByName("BUTTON_SELECT"));
        return buttons;
    }
    // Gamepad A pressed for one frame of the selector's input.
    void PressA()
    {
        m_input.padButtonDown = 0x1000;
        m_input.padButtonConsumed = false;
        Selector()->ProcessInput();
        m_input.padButtonDown = 0;
    }
    // What a dialog opened over the selector hands back when it closes:
    // its completion callback run with `result`, as the panel screen runs it.
    void FinishDialog(const char* dialog, i64 result) const
    {
        DravonUIPanelController* controller = Screen().GetPanelController(dialog);
        ASSERT_NE(controller, nullptr);
        DravonUIPanelCompletionCallback callback = nullptr;
        SafePointer<SafePointerRoot> target;
        controller->GetCompletionCallback(callback, target);
        ASSERT_NE(callback, nullptr);
        DravonUIPanelResult record;
        record.Result = result;
        callback(target.Get(), &record);
    }
    std::string PackFile(const std::string& name) const
    {
        return m_home.Path() + "/locals/CustomContent/" + name + ".lpk";
    }

    delegatetest::ScriptedInput m_input;
    ContentMenuState* m_menu = nullptr;
    std::unique_ptr<DravonCustomContentManager> m_manager;
    DynarraySafe<DravonKeyValueNameString> m_list;
};
} // namespace locationselectortest
