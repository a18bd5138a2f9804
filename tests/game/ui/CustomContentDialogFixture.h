/*
 * Runs the load and save dialogs through the game delegate and gathers what they report. SetUp
 * stores three scenarios and enters the menu with the manager that holds them. OpenLoad and
 * OpenSave fill a parameter block, name the fixture's opener as completion target and open the
 * panel; a test then clicks elements, runs Frame, and reads the opener's lists. The helpers that
 * read titles and button values show the dialog's list from two sides, the text drawn and the
 * content pointed at. The manager has to outlive the menu, which fixes the order in TearDown.
 */
#pragma once
// The load and save dialogs on the real menu state's panel screen over the
// sample's built data ("UI/ScenarioEditorUI", the message box), with a real
// custom content manager whose content folder lies in the test's own user
// folder: three stored scenarios, "Square", "River" and "Warehouse", in
// that order. An opener records every result the dialogs report to its
// completion callback.
#include "MenuScreenTestBase.h"
#include "app/game/Game.h"
#include "core/weak/SafePointerRoot.h"
#include "filesystem/FileSystem.h"
#include "game/content/DravonCustomContentConfig.h"
#include "game/content/DravonCustomContentManager.h"
#include "game/content/DravonCustomContentScenario.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameStateMenu.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/editors/DravonUIPanelCustomContentParams.h"
#include "game/ui/editors/DravonUIPanelLoadCustomContent.h"
#include "game/ui/editors/DravonUIPanelSaveCustomContent.h"
#include "game/ui/panels/DravonUIPanelResult.h"
#include "game/ui/panels/PendingClose.h"
#include "localization/StringManager.h"
#include "rendercore/RenderTaskStream.h"
#include "resources/ResourceManager.h"
#include "support/SourcePaths.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIScreenStack.h"
#include "ui/elements/UITextBase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace customcontentdialogtest
{
constexpr const char* kLoadPanel = "LoadCustomContent";
constexpr const char* kSavePanel = "SaveCustomContent";
// The text key handed to the load dialog as its delete question; MessageKey returns a key too, so
// the two can be compared.
constexpr const char* kDeleteQuestion = "UI/ScenarioEditor/Messages/SureYouWantToDelete6";

// Every result a dialog reported, oldest first; names as text.
class DialogOpener : public SafePointerRoot
{
public:
    // A target that is gone or of another type makes the cast null, and the result is dropped.
    // Result carries a pointer to the chosen content as a plain number, and zero is recorded as a
    // null entry.
    static void OnLoadDone(SafePointerRoot* target, DravonUIPanelResult* result)
    {
        if (auto* opener = dynamic_cast<DialogOpener*>(target))
            opener->loads.push_back(reinterpret_cast<DravonCustomContentBase*>(result->Result));
    }
    static void OnSaveDone(SafePointerRoot* target, DravonUIPanelResult* result)
    {
        auto* opener = dynamic_cast<DialogOpener*>(target);
        if (opener == nullptr)
            return;
        // Here the number is the address of zero-terminated UTF-16 text. The text is copied at
        // once, so the record does not depend on how long the dialog keeps its buffer. Zero is
        // recorded as a marker, which keeps it distinct from an empty name.
        const auto* name = reinterpret_cast<const char16_t*>(result->Result);
        opener->saves.push_back(name != nullptr ? std::u16string(name) : std::u16string(u"<none>"));
    }

    // Not owned: an entry may be followed only while the manager still holds that content.
    std::vector<DravonCustomContentBase*> loads;
    std::vector<std::u16string> saves;
};

inline std::u16string NameOf(const DravonCustomContentBase* content)
{
    return content != nullptr ? content->GetNameText() : u"<none>";
}

class CustomContentDialogTest : public MenuScreenTestBase
{
protected:
    void SetUp() override
    {
        // A fatal failure inside the helper returns from the helper only; the macro makes SetUp
        // stop as well.
        ASSERT_NO_FATAL_FAILURE(PrepareMenuPanels({"locals", "programDir"}));
        m_contentFolders.Use();

        UseOwnStrings();

        m_manager = std::make_unique<DravonCustomContentManager>();
        m_manager->Init();
        // The order here is the index order that OpenLoad walks, and so the order of the list.
        for (const char16_t* name : {u"Square", u"River", u"Warehouse"})
            StoreScenario(name);
        ResourceManager::Get().Flush();

        EnterMenu(m_manager.get());
    }
    void TearDown() override
    {
        // The menu was given a plain pointer to the manager, so it has to be left before the
        // manager is destroyed.
        LeaveMenu();
        ResourceManager::Get().Flush();
        m_manager.reset();
        RestoreStrings();
        m_contentFolders.Restore();
        BuiltDataFixture::TearDown();
    }

    void StoreScenario(const char16_t* name)
    {
        DravonCustomContentScenario scenario;
        // The name is kept as 16-bit units with a closing zero, so "River" takes six.
        for (const char16_t* unit = name; *unit != 0; ++unit)
            scenario.m_name.Add(static_cast<u16>(*unit));
        scenario.m_name.Add(0);
        m_manager->StoreScenario(scenario);
    }
    bool ScenarioFileExists(const char* fileName) const
    {
        // Flushed first, so that the check sees the state on disk after pending resource work.
        ResourceManager::Get().Flush();
        return std::filesystem::exists(m_home.Path() + "/locals/CustomContent/" + fileName);
    }

    DravonUIPanelLoadCustomContent& Load() const
    {
        // Usable only after the menu is entered, since the panel has to be on the screen.
        return *dynamic_cast<DravonUIPanelLoadCustomContent*>(Screen().GetPanelController(kLoadPanel));
    }
    DravonUIPanelSaveCustomContent& Save() const
    {
        return *dynamic_cast<DravonUIPanelSaveCustomContent*>(Screen().GetPanelController(kSavePanel));
    }

    // The load dialog over the stored scenarios, or those given.
    void OpenLoad(std::vector<DravonCustomContentBase*> contents = {})
    {
        // An empty argument stands for every stored scenario, so this helper cannot open the
        // dialog on an empty list.
        if (contents.empty())
        {
            for (i32 i = 0; i < m_manager->GetScenarios().Size(); ++i)
                contents.push_back(m_manager->GetContent(DravonCustomContentScenario::kFileTag, i));
        }
        DravonUIPanelCustomContentLoadParams params;
        for (DravonCustomContentBase* content : contents)
            params.m_contents.Add(content);
        params.m_titleKey = NameString("UI/ScenarioEditor/LoadScenario");
        params.m_deleteQuestionKey = NameString(kDeleteQuestion);
        params.CompletionTarget = &m_opener;
        params.CompletionCallback = &DialogOpener::OnLoadDone;
        // The parameters are a local, so they last only for this call; the results come later
        // through the opener, which is a fixture member.
        ASSERT_NE(GetDravonGameDelegate().OpenUIPanel(kLoadPanel, &params, false), nullptr);
        EXPECT_EQ(params.m_contents.Size(), 0) << "the dialog takes the list";
    }
    void OpenSave(const std::u16string& defaultName)
    {
        DravonUIPanelCustomContentSaveParams params;
        params.m_titleKey = NameString("UI/ScenarioEditor/SaveScenario");
        for (char16_t unit : defaultName)
            params.m_defaultName.Add(static_cast<u16>(unit));
        // An empty default leaves the array with no units at all, not with a lone zero. "Ab" would
        // give three units.
        if (!defaultName.empty())
            params.m_defaultName.Add(0);
        params.m_textBoxTitleKey = NameString("UI/ScenarioEditor/TextboxTitle");
        params.CompletionTarget = &m_opener;
        params.CompletionCallback = &DialogOpener::OnSaveDone;
        ASSERT_NE(GetDravonGameDelegate().OpenUIPanel(kSavePanel, &params, false), nullptr);
    }

    UIElement* Element(const char* panel, const char* name) const { return FindInPanel(panel, name); }
    // The list's buttons, in order.
    std::vector<UIElement*> ListButtons() const { return ChildrenOf(Load().GetContentList()); }
    // The names the list shows, joined by ",".
    std::string ListedTitles() const
    {
        // The titles are read from the render side, which has them only after the posted commands
        // ran.
        RenderTaskStream::FlushTasks(true);
        std::string titles;
        for (UIElement* button : ListButtons())
        {
            auto* title = dynamic_cast<UIText*>(button->FindElementByName("TITLE"));
            if (!titles.empty())
                titles += ",";
            if (title == nullptr)
            {
                // Keeps the place of a button without a title, as in "Square,?,Warehouse", so that
                // the others stay in position.
                titles += "?";
                continue;
            }
            for (char16_t unit : title->_GetRenderText())
                titles += static_cast<char>(unit);
        }
        return titles;
    }
    // What each list button points at, as names joined by ",".
    std::string ButtonContents() const
    {
        std::string names;
        for (UIElement* button : ListButtons())
        {
            if (!names.empty())
                names += ",";
            // The button's user value is the content's address stored as a number; zero comes out
            // as the marker from NameOf.
            for (char16_t unit : NameOf(reinterpret_cast<DravonCustomContentBase*>(
                     static_cast<uintptr_t>(button->GetUserValue()))))
                names += static_cast<char>(unit);
        }
        return names;
    }
    using MenuScreenTestBase::Click;
    // Overloading Click hides the base class's version, which this one calls; the using line above
    // brings it back.
    void Click(const char* panel, const char* name) const { Click(Element(panel, name)); }
    std::string MessageKey() const
    {
        auto* text = dynamic_cast<UITextBase*>(Element("MessageBox", "MESSAGE"));
        // Gives the key, not the translated text. The marker covers both a missing element and one
        // that is no text.
        return text != nullptr ? text->GetTextKey().c_str() : "<none>";
    }
    // One frame of the active panel: input, then update (which carries out a
    // due close).
    void Frame() const
    {
        Screen().ProcessActivePanelInput();
        Screen().UpdateActivePanel();
        // Overwritten after the frame, so a key set by a test is not seen again in the next one.
        m_input.keyDown = 0xFFFFFFFF;
    }
    // A missing element counts as disabled, so a check for a disabled button should first make
    // sure that it exists.
    static bool IsEnabled(UIElement* element) { return element != nullptr && element->IsEnabledFlag(); }

    // Target of both dialogs' completion callbacks; as a member it is still there when TearDown
    // leaves the menu.
    DialogOpener m_opener;
    std::unique_ptr<DravonCustomContentManager> m_manager;
    menupaneltest::ContentFoldersInLocals m_contentFolders;
};
} // namespace customcontentdialogtest
