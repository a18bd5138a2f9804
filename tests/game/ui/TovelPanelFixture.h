#pragma once
// The translation panels on the real menu state's panel screen over the
// sample's built data ("UI/TovelUI"), with the game's own translation
// manager talking to a loopback HTTPS service of the test's own: its
// catalogue and packs are what each test serves, its files land in the
// test's user folder ("locals"), and the manager's events reach the panels
// as the game delivers them, from the panels' Update.
#include "MenuScreenTestBase.h"
#include "app/game/Game.h"
#include "core/memory/Memory.h"
#include "game/content/DravonTovelManager.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/editors/DravonUIPanelTovel.h"
#include "game/ui/editors/DravonUIPanelTovelCURLConnection.h"
#include "game/ui/panels/PendingClose.h"
#include "localization/fonts/LanguagePackFont.h"
#include "localization/fonts/LanguagePackRecords.h"
#include "localization/fonts/LanguagePackWriter.h"
#include "rendercore/RenderTaskStream.h"
#include "resources/ResourceManager.h"
#include "support/HttpsStub.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIScreenStack.h"
#include "ui/elements/UITextBase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace tovelpaneltest
{
constexpr const char* kList = DravonUIPanelTovel::kPanelName;
constexpr const char* kWait = DravonUIPanelTovel::kWaitPanelName;
constexpr const char* kCatalogue = DravonTovelManager::kCataloguePath;

using menupaneltest::Shown;

struct Translation
{
    std::string name;
    std::string genDate;
    // The pack's path on the service.
    std::string pack;
};

class TovelPanelTest : public MenuScreenTestBase
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_stub.IsRunning()) << m_stub.Error();
        ASSERT_NO_FATAL_FAILURE(PrepareMenuPanels({"locals", "programDir"}));
        UseOwnStrings();
        LoadEnglishStrings({"UI/Tovel/", "UI/Buttons/", "UI/DragForMore", "UI/RStickForMore"});
        DravonTovelManager& manager = GetDravonTovelManager();
        manager.ClearTovel();
        manager.InitTovel();
        manager.SetService(m_stub.Address().c_str(), m_stub.AuthorityFile().c_str());
        m_input.inputMode = static_cast<u32>(kInputModeMouse);
        EnterMenu();
    }
    void TearDown() override
    {
        m_stub.ReleaseHeld();
        DravonTovelManager& manager = GetDravonTovelManager();
        manager.ClearTovel();
        manager.SetService("", "");
        LeaveMenu();
        ResourceManager::Get().Flush();
        RestoreStrings();
        BuiltDataFixture::TearDown();
    }

    // The catalogue the service answers with, in this order; `hold`: the
    // answer waits for ReleaseHeld.
    void ServeCatalogue(const std::vector<Translation>& translations, bool hold = false)
    {
        std::string json = "[";
        for (const Translation& translation : translations)
        {
            if (json.size() > 1)
                json += ",";
            json += "{\"Id\": \"3\", \"Game\": \"Kelderwick\", \"GameId\": \"kw\", \"GenDate\": \"" +
                    translation.genDate + "\", \"ShortTranslationName\": \"xx\", \"TranslationName\": \"" +
                    translation.name + "\", \"VersionNumber\": \"v" + translation.genDate +
                    "\", \"Author\": \"Marek Holub\", \"DownloadUrl\": \"" + m_stub.Address() +
                    translation.pack + "\"}";
        }
        testsupport::HttpsStub::Response response;
        response.body = json + "]";
        response.hold = hold;
        m_stub.Serve(kCatalogue, response);
    }
    // A language pack of one string and one font at `path`.
    void ServePack(const std::string& path)
    {
        LanguagePackHeader header;
        const LanguageID language = LanguageID::FromString("2C4F7A10-5B3E-4D21-8E6F-9A0B1C2D3E4F");
        std::memcpy(header.m_guid.m_bytes, language.GUID, sizeof(language.GUID));
        header.m_languageName = MemCopyText("Players");
        LanguagePackFont font;
        font.m_fontId.Set("Body");
        font.m_fontName.Set("PlayersBody");
        std::vector<u8> bytes;
        LanguagePackWriter::AppendHeader(bytes, header);
        LanguagePackWriter::AppendStringTable(bytes, {{"UI/Tovel/Title", u"Przeklady"}});
        LanguagePackWriter::AppendFontCount(bytes, 1);
        LanguagePackWriter::AppendFont(bytes, font, {});
        m_stub.Serve(path, {200, std::string(bytes.begin(), bytes.end())});
    }
    // The manager's request run to its end on the worker (the service
    // answered).
    static void FinishRequest() { ResourceManager::Get().Flush(); }
    // The catalogue fetched and polled outside the panels.
    void FetchCatalogue()
    {
        DravonTovelManager& manager = GetDravonTovelManager();
        ASSERT_TRUE(manager.RequestCatalogue());
        FinishRequest();
        manager.PollTovel();
        ASSERT_EQ(manager.GetStatus(), DravonTovelManager::kStatusIdle);
    }
    void Download(const char* name)
    {
        DravonTovelManager& manager = GetDravonTovelManager();
        DravonTovelEntry entry;
        ASSERT_TRUE(manager.CopyEntry(NameString(name), entry)) << name;
        ASSERT_TRUE(manager.RequestDownload(entry));
        FinishRequest();
        manager.PollTovel();
        ASSERT_TRUE(manager.CopyEntry(NameString(name), entry));
        ASSERT_TRUE(entry.m_downloaded) << name;
    }

    DravonUIPanelTovel& List() const
    {
        return *dynamic_cast<DravonUIPanelTovel*>(Screen().GetPanelController(kList));
    }
    DravonUIPanelTovelCURLConnection& Wait() const
    {
        return *dynamic_cast<DravonUIPanelTovelCURLConnection*>(Screen().GetPanelController(kWait));
    }
    void OpenList() const { ASSERT_NE(GetDravonGameDelegate().OpenUIPanel(kList, nullptr, true), nullptr); }

    UIElement* Element(const char* panel, const char* name) const { return FindInPanel(panel, name); }
    std::vector<UIElement*> ListButtons() const { return ChildrenOf(List().GetContentList()); }
    // The names the list shows, joined by ",".
    std::string ListedTitles() const
    {
        std::string titles;
        for (UIElement* button : ListButtons())
        {
            if (!titles.empty())
                titles += ",";
            titles += Shown(button->FindElementByName("TITLE"));
        }
        return titles;
    }
    // The text a list button's title shows, unit for unit.
    std::u16string ShownTitle(size_t index) const
    {
        RenderTaskStream::FlushTasks(true);
        const std::vector<UIElement*> buttons = ListButtons();
        auto* title = index < buttons.size()
                          ? dynamic_cast<UIText*>(buttons[index]->FindElementByName("TITLE"))
                          : nullptr;
        return title != nullptr ? title->_GetRenderText() : u"<none>";
    }
    // The list's entry `index` chosen as a click chooses it.
    void Choose(size_t index) const
    {
        const std::vector<UIElement*> buttons = ListButtons();
        ASSERT_LT(index, buttons.size());
        buttons[index]->SetSelect(true);
    }
    using MenuScreenTestBase::Click;
    void Click(const char* panel, const char* name) const { Click(Element(panel, name)); }
    std::string KeyOf(const char* panel, const char* name) const
    {
        auto* text = dynamic_cast<UITextBase*>(Element(panel, name));
        return text != nullptr ? text->GetTextKey().c_str() : "<none>";
    }
    bool IsShown(const char* panel, const char* name) const
    {
        UIElement* element = Element(panel, name);
        return element != nullptr && element->IsVisibleFlag();
    }
    bool IsEnabled(const char* panel, const char* name) const
    {
        UIElement* element = Element(panel, name);
        return element != nullptr && element->IsEnabledFlag();
    }
    // Which of the wait panel's four messages shows, "+" between several.
    std::string WaitMessage() const
    {
        std::string shown;
        for (const char* name : {"IN_PROGRESS", "ERROR", "REFRESHED", "INSTALLED"})
        {
            if (!IsShown(kWait, name))
                continue;
            if (!shown.empty())
                shown += "+";
            shown += name;
        }
        return shown;
    }
    // One frame of the active panel: input, then update.
    void Frame() const
    {
        Screen().ProcessActivePanelInput();
        Screen().UpdateActivePanel();
        RenderTaskStream::FlushTasks(true);
        m_input.keyDown = 0xFFFFFFFF;
    }
    // Frames until the pending close is carried out (at most a few).
    void Frames(int count) const
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    testsupport::HttpsStub m_stub;
};
} // namespace tovelpaneltest
