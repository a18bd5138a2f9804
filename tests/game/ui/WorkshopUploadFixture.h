#pragma once
// The workshop's publish dialog and wait panel on the real menu state's
// panel screen over the sample's built data ("UI/WorkshopUI",
// "UI/ModdingUI", the message box) and its custom content configuration,
// with a real content manager over the offline workshop: the store's items
// lie in the test's own user folder ("locals"). Items are made before
// StartManager; an opener records what the dialog reports.
#include "MenuScreenTestBase.h"
#include "game/content/DravonCustomContentConfig.h"
#include "game/content/DravonCustomContentManager.h"
#include "game/content/OfflineWorkshopHelper.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/editors/DravonUIPanelCustomContentWorkshopParams.h"
#include "game/ui/editors/DravonUIPanelWorkshopUpload.h"
#include "game/ui/editors/DravonUIPanelWorkshopWaitForPublish.h"
#include "platform/store/OfflineStore.h"
#include "support/OfflineWorkshopFolders.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/elements/UITextBase.h"
#include "ui/elements/UIUniTextInput.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace workshopuploadtest
{
constexpr const char* kModUpload = "ModdingUpload";
constexpr const char* kUpload = "WorkshopUpload";
constexpr const char* kWait = "WorkshopWaitForPublish";

// What the upload dialog reported to its opener, oldest first: "none" or
// "<index> <visibility> <title as UTF-8> | <description as UTF-8>".
class UploadOpener : public SafePointerRoot
{
public:
    static void OnDone(SafePointerRoot* target, DravonUIPanelResult* result)
    {
        auto* opener = dynamic_cast<UploadOpener*>(target);
        if (opener == nullptr || result == nullptr)
            return;
        const auto* upload = reinterpret_cast<const DravonWorkshopUploadResult*>(result->Result);
        if (upload == nullptr)
        {
            opener->results.push_back("none");
            return;
        }
        opener->results.push_back(std::to_string(upload->ItemIndex) + " " +
                                  std::to_string(upload->Visibility) + " " +
                                  upload->TitleUtf8(WorkshopItem::kTitleCapacity) + " | " +
                                  upload->DescriptionUtf8(WorkshopItem::kDescriptionCapacity));
    }
    std::vector<std::string> results;
};

inline std::u16string Units(const Dynarray<u16>& text)
{
    std::u16string units;
    for (u16 unit : text)
    {
        if (unit == 0)
            break;
        units += static_cast<char16_t>(unit);
    }
    return units;
}

// The text a text element shows once the render side has it.
inline std::u16string ShownText(UIElement* element)
{
    RenderTaskStream::FlushTasks(true);
    auto* text = dynamic_cast<UIText*>(element);
    return text != nullptr ? text->_GetRenderText() : u"<none>";
}

inline Dynarray<u16> Terminated(const std::u16string& text)
{
    Dynarray<u16> units;
    for (char16_t unit : text)
        units.Add(static_cast<u16>(unit));
    units.Add(0);
    return units;
}

class WorkshopUploadTest : public MenuScreenTestBase
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PrepareMenuPanels({"project", "locals", "programDir"}));
        UseOwnStrings();
        LoadEnglishStrings({"UI/Workshop/", "UI/MessageBox/", "UI/Buttons/"});
        ASSERT_TRUE(GetDravonCustomContentConfig().Load());
        GetDravonGameDelegate().SetInput(&m_input);
        m_input.inputMode = static_cast<u32>(kInputModeMouse);
        ASSERT_NO_FATAL_FAILURE(StartStore(true));
    }
    void TearDown() override
    {
        LeaveMenu();
        ResourceManager::Get().Flush();
        m_manager.reset();
        m_store.Shutdown();
        GetDravonCustomContentConfig().Reset();
        RestoreStrings();
        BuiltDataFixture::TearDown();
    }

    void StartStore(bool agreementAccepted)
    {
        platform::StoreInitOptions options;
        options.storageFolder = m_home.Path() + "/locals";
        options.workshopAgreementAccepted = agreementAccepted;
        ASSERT_TRUE(m_store.Init(options));
        ASSERT_NE(m_store.Workshop(), nullptr);
    }
    // The manager over the offline workshop (or `helper`), its items read,
    // and the menu state holding it.
    void StartManager(std::unique_ptr<BaseWorkshopHelper> helper = nullptr)
    {
        if (!helper)
            helper = std::make_unique<OfflineWorkshopHelper>(*m_store.Workshop());
        m_manager = std::make_unique<DravonCustomContentManager>(std::move(helper));
        m_manager->Init();
        m_store.ProcessData();
        EnterMenu(m_manager.get());
    }
    void MakeItem(const std::string& folder, const std::string& itemText)
    {
        testsupport::MakeOfflineWorkshopItem(testsupport::OfflineWorkshopRoot(m_home.Path() + "/locals"),
                                             folder, itemText);
    }

    template <class Panel> Panel* Controller(const char* name) const
    {
        return dynamic_cast<Panel*>(Screen().GetPanelController(name));
    }
    DravonUIPanelWorkshopUpload* Upload(const char* name = kModUpload) const
    {
        return Controller<DravonUIPanelWorkshopUpload>(name);
    }
    UIElement* Element(const char* name, const char* panel) const { return FindInPanel(panel, name); }
    static void Run(UIElement* element, u32 kind, u64 userData = 0)
    {
        ASSERT_NE(element, nullptr);
        UIEventInfo info;
        info.element = element;
        info.userData = userData;
        element->RunEventCallbacks(kind, info);
    }
    void Click(const char* name, const char* panel) const { Run(Element(name, panel), UIEVENT_ACTION); }
    // Opens the dialog `name` for `kinds` with texts to start with.
    DravonUIPanelWorkshopUpload& OpenUpload(std::initializer_list<const char*> kinds,
                                            const std::u16string& title = u"",
                                            const std::u16string& description = u"",
                                            const char* name = kModUpload)
    {
        DravonUIPanelCustomContentWorkshopParams params;
        params.m_messageKey = NameString("UI/Workshop/PublishTitle");
        params.m_title = Terminated(title);
        params.m_description = Terminated(description);
        for (const char* kind : kinds)
            params.m_contentKinds.Add(NameString(kind));
        params.CompletionTarget = &m_opener;
        params.CompletionCallback = &UploadOpener::OnDone;
        GetDravonGameDelegate().OpenUIPanel(name, &params, false);
        DravonUIPanelWorkshopUpload* upload = Upload(name);
        EXPECT_NE(upload, nullptr);
        EXPECT_EQ(Active(), name);
        return *upload;
    }
    // The dialog's list buttons, in order.
    std::vector<UIElement*> ListButtons(const char* name = kModUpload) const
    {
        return ChildrenOf(Upload(name) != nullptr ? Upload(name)->GetContentList() : nullptr);
    }
    static std::u16string InputText(const UIUniTextInput* input)
    {
        return input != nullptr
                   ? std::u16string(reinterpret_cast<const char16_t*>(input->GetInputStringUnicharPtr()))
                   : u"<none>";
    }
    static std::string KeyOf(UIElement* element)
    {
        auto* text = dynamic_cast<UITextBase*>(element);
        return text != nullptr ? text->GetTextKey().c_str() : "<none>";
    }
    // The key of the message box shown over the dialog.
    std::string MessageKey() const { return KeyOf(Element("MESSAGE", "MessageBox")); }
    // One frame of the active panel: input, then update (which carries out a
    // due close).
    void Frame() const
    {
        Screen().ProcessActivePanelInput();
        Screen().UpdateActivePanel();
        m_input.keyDown = 0xFFFFFFFF;
        m_input.padButtonDown = 0;
        m_input.padButtonConsumed = false;
    }

    platform::OfflineStore m_store;
    std::unique_ptr<DravonCustomContentManager> m_manager;
    UploadOpener m_opener;
};
} // namespace workshopuploadtest
