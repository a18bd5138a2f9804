#pragma once
// What the menu-state panel fixtures (the scenario selector, the scenario
// editor, its location selector and the load and save dialogs) begin with:
// the sample's data built and mounted, no scene and no screens or pending
// close left behind by an earlier test, user folders of the test's own
// home, and a string table of the test's own holding the sample's English
// texts the fixture asks for; and the helpers they share.
#include "../characters/DialogueStringTree.h"
#include "app/game/Game.h"
#include "filesystem/FileSystem.h"
#include "game/flow/DravonGameStateMenu.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/panels/PendingClose.h"
#include "localization/StringManager.h"
#include "rendercore/RenderTaskStream.h"
#include "support/BuiltDataFixture.h"
#include "support/SourcePaths.h"
#include "text/LanguageTable.h"
#include "ui/UIScreenStack.h"
#include "ui/elements/UITextBase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>

namespace menupaneltest
{
// The text a text element or text box shows once the render side has it;
// "<none>" for any other element or null.
inline std::u16string ShownWide(UIElement* element)
{
    RenderTaskStream::FlushTasks(true);
    if (auto* text = dynamic_cast<UIText*>(element))
        return text->_GetRenderText();
    if (auto* box = dynamic_cast<UITextBox*>(element))
        return box->_GetRenderText();
    return u"<none>";
}
// The same narrowed unit by unit.
inline std::string Shown(UIElement* element)
{
    std::string narrow;
    for (char16_t unit : ShownWide(element))
        narrow += static_cast<char>(unit);
    return narrow;
}

// The menu state with a test's content manager standing in for the one a
// stay makes at its start (which also opens the front end's panels).
class ContentMenuState : public DravonGameStateMenu
{
public:
    DravonCustomContentManager* GetCustomContentManager() const override { return manager; }
    DravonCustomContentManager* manager = nullptr;
};
} // namespace menupaneltest

class MenuPanelTestBase : public BuiltDataFixture
{
protected:
    // The data built and mounted; no scene (the panels need none, and a
    // start must not meet one left running); the screens and any pending
    // close cleared; each of `mounts` a folder of the test's home mounted
    // under its own name. Callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void PrepareMenuPanels(std::initializer_list<const char*> mounts)
    {
        BuildAndMount(testsupport::DataSourceDir());
        DravonScene::DestroyRunning();
        GetGame().GetUIScreenStack().Clear(false);
        GetPendingClose().Clear();
        for (const char* mount : mounts)
        {
            const std::string folder = m_home.Path() + "/" + mount;
            std::filesystem::create_directories(folder);
            ASSERT_TRUE(FileSystem::Get().MountDirectory(mount, ("/" + folder).c_str()));
        }
    }

    // An empty string table of the test's own in place of the game's, until
    // RestoreStrings.
    void UseOwnStrings()
    {
        m_savedStrings = g_stringManager;
        m_strings = std::make_unique<StringManager>(false);
        g_stringManager = m_strings.get();
    }
    void RestoreStrings()
    {
        g_stringManager = m_savedStrings;
        m_strings.reset();
    }

    // The sample's English texts whose keys begin with one of `prefixes`,
    // into the test's own table (UseOwnStrings first).
    void LoadEnglishStrings(std::initializer_list<const char*> prefixes)
    {
        std::ifstream file(std::string(testsupport::DataSourceDir()) + "/localizations/English.lang.txt");
        for (std::string line; std::getline(file, line);)
        {
            const size_t bar = line.find('|');
            if (bar == std::string::npos)
                continue;
            const std::string key = line.substr(0, bar);
            bool wanted = false;
            for (const char* prefix : prefixes)
                wanted = wanted || key.rfind(prefix, 0) == 0;
            if (!wanted)
                continue;
            std::u16string text;
            for (const char c : line.substr(bar + 1))
                text += static_cast<char16_t>(static_cast<unsigned char>(c));
            AddTreeStrings(*m_strings->GetRootGroup(), {key.c_str()});
            m_strings->SetString(key.c_str(), LanguageTable::Get(LanguageTable::kEnglish).GUID,
                                 reinterpret_cast<const unichar*>(text.c_str()));
        }
    }

    StringManager* m_savedStrings = nullptr;
    std::unique_ptr<StringManager> m_strings;
};
