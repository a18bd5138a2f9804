#pragma once
// The scenario editor on the real menu state's panel screen over the
// sample's built data: its "UI/ScenarioEditorUI", its custom content
// configuration (wars of 20 to 40 days, at least 2 locations and one more
// per 20 days beyond the shortest, at most 4 people; the built-in dwellers
// Bruno, Liesel and Pip, a child who comes with Bruno) and its English
// strings. The menu state's custom content manager is a real one over a
// user folder of the test's own ("locals"), with the resource manager's
// worker writing its files.
#include "../characters/DialogueStringTree.h"
#include "../flow/DelegateTestSupport.h"
#include "../flow/ParkedState.h"
#include "MenuPanelTestBase.h"
#include "app/game/Game.h"
#include "game/config/DravonMainParams.h"
#include "game/content/DravonCustomContentConfig.h"
#include "game/content/DravonCustomContentManager.h"
#include "game/content/generator/ScenarioGenerator.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameStateMenu.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/editors/DravonUIPanelCustomContentEditorParams.h"
#include "game/ui/editors/DravonUIPanelScenarioEditor.h"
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

namespace scenarioeditortest
{
constexpr const char* kEditor = "ScenarioEditor";
// The sample's built-in dwellers by combined index.
constexpr i32 kBruno = 0;
constexpr i32 kLiesel = 1;
constexpr i32 kPip = 2;

using EditorMenuState = menupaneltest::ContentMenuState;
using menupaneltest::Shown;

inline std::u16string Wide(const Dynarray<u16>& name)
{
    std::u16string text;
    for (u16 unit : name)
    {
        if (unit == 0)
            break;
        text += static_cast<char16_t>(unit);
    }
    return text;
}

inline std::u16string Wide(const char* ascii)
{
    std::u16string text;
    for (; *ascii != 0; ++ascii)
        text += static_cast<char16_t>(*ascii);
    return text;
}

class ScenarioEditorTest : public MenuPanelTestBase
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PrepareMenuPanels({"project", "locals", "programDir"}));
        UseOwnStrings();
        LoadEnglishStrings(
            {"Names/", "UI/ScenarioEditor/", "UI/MessageBox/", "UI/Buttons/", "CustomScenario/"});
        DravonCustomContentConfig& config = GetDravonCustomContentConfig();
        ASSERT_TRUE(config.Load());
        m_savedMaxDwellers = config.m_maxDwellers;
        DravonMainParams& params = GetDravonMainParams();
        m_savedNamesDirectory = params.m_characterLocalizedNamesDirectory;
        params.m_characterLocalizedNamesDirectory = NameString("Names");
        GetDravonGameDelegate().SetInput(&m_input);
        m_manager = std::make_unique<DravonCustomContentManager>();
        m_manager->Init();
        m_manager->LoadAll();
        m_menu = new EditorMenuState();
        m_menu->manager = m_manager.get();
        GetDravonGameDelegate().SetCurrentState(m_menu);
        DravonUIPanelScenarioEditor::SetGenerator(nullptr);
        CustomDwellerDeletedFlag() = false;
    }
    void TearDown() override
    {
        DravonUIPanelScenarioEditor::SetGenerator(nullptr);
        CustomDwellerDeletedFlag() = false;
        GetDravonGameDelegate().SetCurrentState(&flowtest::TestParking());
        delete m_menu;
        ResourceManager::Get().Flush();
        m_manager.reset();
        RenderTaskStream::FlushTasks(true);
        GetGame().GetUIScreenStack().Clear(false);
        GetPendingClose().Clear();
        GetDravonGameDelegate().SetInput(nullptr);
        // The portraits a content manager loaded are held program-wide;
        // they go while the resource manager still has them.
        DravonCustomContentManager::ReleaseCustomPortraits();
        GetDravonMainParams().m_characterLocalizedNamesDirectory = m_savedNamesDirectory;
        DravonCustomContentConfig& config = GetDravonCustomContentConfig();
        config.m_maxDwellers = m_savedMaxDwellers;
        config.Reset();
        RestoreStrings();
        BuiltDataFixture::TearDown();
    }

    DravonUIScreenWithPanels& Screen() const { return *m_menu->GetPanelScreen(); }
    DravonUIPanelScenarioEditor* Editor() const
    {
        return dynamic_cast<DravonUIPanelScenarioEditor*>(Screen().GetPanelController(kEditor));
    }
    DravonUIPanelScenarioEditor& OpenEditor()
    {
        GetDravonGameDelegate().OpenUIPanel(kEditor, nullptr, true);
        DravonUIPanelScenarioEditor* editor = Editor();
        EXPECT_NE(editor, nullptr);
        EXPECT_EQ(Active(), kEditor);
        return *editor;
    }
    static std::string Active() { return GetDravonGameDelegate().GetActivePanelName().c_str(); }
    UIElement* Element(const char* name, const char* panel = kEditor) const
    {
        DravonUIPanelController* controller = Screen().GetPanelController(panel);
        return controller != nullptr && controller->GetRootElement() != nullptr
                   ? controller->GetRootElement()->FindElementByName(name)
                   : nullptr;
    }
    // An action on the element, as a click reaches its callbacks.
    static void Click(UIElement* element)
    {
        ASSERT_NE(element, nullptr);
        UIEventInfo info;
        info.element = element;
        element->RunEventCallbacks(UIEVENT_ACTION, info);
    }
    void Click(const char* name) const { Click(Element(name)); }
    // The row's arrow as the settings helper wires it (a click).
    void ClickArrow(const char* row, const char* arrow) const
    {
        UIElement* element = Element(row);
        ASSERT_NE(element, nullptr);
        UIElement* button = element->FindElementByName(arrow);
        ASSERT_NE(button, nullptr);
        UIEventInfo info;
        info.element = button;
        button->RunEventCallbacks(UIEVENT_CLICK, info);
    }
    // The character button at position `j` of the list.
    UIElement* CharacterButton(i32 j) const
    {
        const auto& buttons = Editor()->GetCharacterButtons();
        return j < buttons.Size() ? buttons[j].Get() : nullptr;
    }
    // A click on a bi-state card toggles it.
    void ToggleCharacter(i32 j) const
    {
        UIElement* button = CharacterButton(j);
        ASSERT_NE(button, nullptr);
        button->SetSelect(!button->IsSelectedFlag());
    }
    void Answer(const char* button) const { Click(Element(button, "MessageBox")); }
    std::string MessageKey() const
    {
        auto* text = dynamic_cast<UITextBase*>(Element("MESSAGE", "MessageBox"));
        return text != nullptr ? text->GetTextKey().c_str() : "<none>";
    }
    // Closes the open message box and makes the editor active again.
    void CloseMessage() const
    {
        Screen().ClosePanel(true);
        RenderTaskStream::FlushTasks(true);
    }
    // Some locations, enough for any war of the sample.
    static void GiveLocations(DravonUIPanelScenarioEditor& editor, i32 count)
    {
        const char* names[] = {"Warehouse", "Boathouse", "Ruins", "Square"};
        editor.GetLocations().Clear();
        for (i32 i = 0; i < count; ++i)
        {
            DravonKeyValueNameString location;
            location.m_key = NameString(names[i % 4]);
            location.m_value = NameString(i < 4 ? "" : "Night");
            editor.GetLocations().Add(location);
        }
    }
    const DravonCustomContentDweller& AddCustomDweller(const char* name)
    {
        DravonCustomContentDweller dweller;
        for (const char* c = name; *c != 0; ++c)
            dweller.m_name.Add(static_cast<u16>(*c));
        dweller.m_name.Add(0);
        dweller.m_templateName = NameString("Characters/DwellerEntity");
        m_manager->StoreDweller(dweller);
        return m_manager->GetDwellers()[m_manager->GetDwellers().Size() - 1];
    }
    std::string ContentFolder() const { return m_home.Path() + "/locals/CustomContent"; }

    delegatetest::ScriptedInput m_input;
    EditorMenuState* m_menu = nullptr;
    std::unique_ptr<DravonCustomContentManager> m_manager;
    NameString m_savedNamesDirectory;
    u32 m_savedMaxDwellers = 0;
};
} // namespace scenarioeditortest
