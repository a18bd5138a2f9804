#pragma once
// The modding centre on the real menu state's panel screen over the sample's
// built data ("UI/ModdingUI", the message box), the one mods manager reading
// a fixture "Mods.list" from the test's own user folder, and a real custom
// content manager: over the inert workshop, or over the offline store's
// workshop in the same user folder (UseOfflineWorkshop).
#include "MenuScreenTestBase.h"
#include "app/game/Game.h"
#include "game/content/DravonCustomContentConfig.h"
#include "game/content/DravonCustomContentManager.h"
#include "game/content/DravonModEntry.h"
#include "game/content/DravonModsManager.h"
#include "game/content/OfflineWorkshopHelper.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/editors/DravonUIPanelModsManager.h"
#include "game/ui/panels/GamepadActionButtons.h"
#include "game/ui/panels/PendingClose.h"
#include "platform/store/OfflineStore.h"
#include "rendercore/RenderTaskStream.h"
#include "resources/ResourceManager.h"
#include "support/TempHome.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIScreenStack.h"
#include "ui/elements/UITextBase.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace modsmanagertest
{
constexpr const char* kPanel = DravonUIPanelModsManager::kPanelName;

// Three local mods, index 0 lowest: "Square" (enabled), "River" (disabled),
// "Warehouse" (enabled).
constexpr const char* kThreeMods = "square|The Square|Cobbles and a well.|enabled|local\n"
                                   "river|The River|Boats at night.|disabled|local\n"
                                   "warehouse|The Warehouse|Crates to the roof.|enabled|local\n";

using menupaneltest::Shown;
using menupaneltest::ShownWide;

class ModsManagerTest : public MenuScreenTestBase
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PrepareMenuPanels({"locals", "programDir"}));
        SaveWorkshopNames();
        UseOwnStrings();
        LoadEnglishStrings({"UI/Modding/", "UI/MessageBox/ConfirmDelete"});
        Mods().ClearMods();
        Mods().SetWorkshopItemRoot(nullptr);
        m_manager = std::make_unique<DravonCustomContentManager>();
        m_manager->Init();
        EnterMenu(m_manager.get());
    }
    void TearDown() override
    {
        LeaveMenu();
        ResourceManager::Get().Flush();
        m_manager.reset();
        m_store.Shutdown();
        Mods().ClearMods();
        Mods().SetWorkshopItemRoot(nullptr);
        RestoreStrings();
        RestoreWorkshopNames();
        BuiltDataFixture::TearDown();
    }

    static DravonModsManager& Mods() { return GetDravonModsManager(); }

    std::string ModsFolder() const { return m_home.Path() + "/locals/Mods"; }
    std::string ListPath() const { return ModsFolder() + "/Mods.list"; }
    // `text` as the player's "Mods.list", read into the mods manager.
    void UseList(const std::string& text) const
    {
        std::filesystem::create_directories(ModsFolder());
        std::ofstream(ListPath(), std::ios::binary) << text;
        Mods().LoadModsList();
    }
    std::string ReadList() const
    {
        std::ifstream file(ListPath(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // The manager over the offline store's workshop of the user folder,
    // started and pumped once, with the workshop names of the sample data.
    void UseOfflineWorkshop()
    {
        m_manager.reset();
        m_store.Shutdown();
        platform::StoreInitOptions options;
        options.storageFolder = m_home.Path() + "/locals";
        options.workshopAgreementAccepted = true;
        ASSERT_TRUE(m_store.Init(options));
        ASSERT_NE(m_store.Workshop(), nullptr);
        DravonCustomContentConfig& config = GetDravonCustomContentConfig();
        config.m_workshopDirectoriesExtraPath.Set("locals");
        config.m_workshopTemporaryDirectory.Set("WorkshopStaging");
        config.m_workshopModTag.Set("Mod");
        m_manager = std::make_unique<DravonCustomContentManager>(
            std::make_unique<OfflineWorkshopHelper>(*m_store.Workshop()));
        m_manager->Init();
        m_store.ProcessData();
        m_menu->manager = m_manager.get();
    }

    void Open() const { ASSERT_NE(GetDravonGameDelegate().OpenUIPanel(kPanel, nullptr, false), nullptr); }

    DravonUIPanelModsManager& Panel() const
    {
        return *dynamic_cast<DravonUIPanelModsManager*>(Screen().GetPanelController(kPanel));
    }
    UIElement* Element(const char* name) const
    {
        UIElement* root = Panel().GetRootElement();
        return root != nullptr ? root->FindElementByName(name) : nullptr;
    }
    std::vector<UIElement*> Rows() const { return ChildrenOf(Panel().GetContentList()); }
    // The rows top to bottom as "<title>:<mark>", the mark "on" or "off"
    // by which of "ENABLED" and "DISABLED" shows; "*" marks the selected row.
    std::string ListShown() const
    {
        std::string shown;
        for (UIElement* row : Rows())
        {
            if (!shown.empty())
                shown += ",";
            UIElement* on = row->FindElementByName("ENABLED");
            UIElement* off = row->FindElementByName("DISABLED");
            const bool onShown = on != nullptr && on->IsVisibleFlag();
            const bool offShown = off != nullptr && off->IsVisibleFlag();
            shown += Shown(row->FindElementByName("TITLE")) + ":" +
                     (onShown == offShown ? "?" : (onShown ? "on" : "off"));
            if (row == Panel().GetSelectedButton())
                shown += "*";
        }
        return shown;
    }
    // The keys of the mods manager's list, index 0 first.
    static std::string Order()
    {
        std::string keys;
        for (const DravonModEntry* mod : Mods().GetMods())
            keys += std::string(keys.empty() ? "" : ",") + mod->m_key.c_str();
        return keys;
    }
    std::string SelectedKey() const
    {
        return Panel().GetSelectedMod() != nullptr ? Panel().GetSelectedMod()->m_key.c_str() : "<none>";
    }
    using MenuScreenTestBase::Click;
    void Click(const char* name) const { Click(Element(name)); }
    // The row at `position` from the top selected as a click selects it.
    void SelectRow(size_t position) const
    {
        const std::vector<UIElement*> rows = Rows();
        ASSERT_LT(position, rows.size());
        rows[position]->SetSelect(true);
    }
    std::string TextKey(const char* name) const
    {
        auto* text = dynamic_cast<UITextBase*>(Element(name));
        return text != nullptr ? text->GetTextKey().c_str() : "<none>";
    }
    std::string ButtonLabelKey(const char* button) const
    {
        UIElement* element = Element(button);
        auto* text =
            element != nullptr ? dynamic_cast<UITextBase*>(element->FindElementByName("TEXT")) : nullptr;
        return text != nullptr ? text->GetTextKey().c_str() : "<none>";
    }
    std::string MessageKey() const
    {
        DravonUIPanelController* box = Screen().GetPanelController("MessageBox");
        UIElement* root = box != nullptr ? box->GetRootElement() : nullptr;
        auto* text =
            root != nullptr ? dynamic_cast<UITextBase*>(root->FindElementByName("MESSAGE")) : nullptr;
        return text != nullptr ? text->GetTextKey().c_str() : "<none>";
    }
    // The element the panel's gamepad button `action` clicks (null: none).
    UIElement* NavigationTarget(u32 action) const
    {
        UIElement* target = nullptr;
        for (const DravonUIPanelNavigationButton& button : Panel().GetNavigationButtons())
        {
            if (button.Action == action)
                target = button.Element.Get();
        }
        return target;
    }
    // One frame of the active panel: input, then update (which carries out a
    // due close).
    void Frame() const
    {
        Screen().ProcessActivePanelInput();
        Screen().UpdateActivePanel();
        m_input.keyDown = 0xFFFFFFFF;
    }
    static bool IsEnabled(UIElement* element) { return element != nullptr && element->IsEnabledFlag(); }
    static bool IsShown(UIElement* element) { return element != nullptr && element->IsVisibleFlag(); }

    std::unique_ptr<DravonCustomContentManager> m_manager;
    platform::OfflineStore m_store;

private:
    void SaveWorkshopNames()
    {
        DravonCustomContentConfig& config = GetDravonCustomContentConfig();
        m_savedNames = {config.m_workshopDirectoriesExtraPath, config.m_workshopTemporaryDirectory,
                        config.m_workshopModTag};
    }
    void RestoreWorkshopNames()
    {
        DravonCustomContentConfig& config = GetDravonCustomContentConfig();
        config.m_workshopDirectoriesExtraPath = m_savedNames[0];
        config.m_workshopTemporaryDirectory = m_savedNames[1];
        config.m_workshopModTag = m_savedNames[2];
    }
    std::array<NameString, 3> m_savedNames;
};
} // namespace modsmanagertest
