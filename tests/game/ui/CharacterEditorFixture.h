#pragma once
// The character editor on the real menu state's panel screen, over the
// sample's built data and custom content configuration (faces 0 Guard man,
// 1 Resident woman, 2 Bargeman man, 3 Neighbour woman, 4 Apprentice anyone,
// 5 the blank face that only explains photos; looks 0 man, 1 woman, 2 the
// child's body for anyone; patterns "Steady" and "Restless"), with the
// scenario editor's real custom content manager and user folder. An opener
// records every result the editor reports.
#include "ScenarioEditorFixture.h"
#include "core/weak/SafePointerRoot.h"
#include "game/content/DravonCustomContentDweller.h"
#include "game/content/DravonCustomContentScenario.h"
#include "game/ui/editors/DravonUIPanelScenarioCharacterEditor.h"
#include "game/ui/panels/DravonUIPanelResult.h"
#include "resources/Resource.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UIUniTextInput.h"

#include <initializer_list>
#include <vector>

namespace charactereditortest
{
constexpr const char* kCharacterEditor = "ScenarioCharacterEditor";
using CharacterPanel = DravonUIPanelScenarioCharacterEditor;
using scenarioeditortest::Shown;
using scenarioeditortest::Wide;

class EditorOpener : public SafePointerRoot
{
public:
    static void OnDone(SafePointerRoot* target, DravonUIPanelResult* result)
    {
        if (auto* opener = dynamic_cast<EditorOpener*>(target))
            opener->results.push_back(result != nullptr ? result->Result : -100);
    }
    std::vector<i64> results;
};

class CharacterEditorTest : public scenarioeditortest::ScenarioEditorTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ScenarioEditorTest::SetUp());
        LoadEnglishStrings({"UI/CharacterEditor/", "CustomDweller/"});
    }

    CharacterPanel& CharEditor() const
    {
        return *dynamic_cast<CharacterPanel*>(Screen().GetPanelController(kCharacterEditor));
    }
    CharacterPanel& OpenCharacterEditor(const SimpleGUID& guid = SimpleGUID(), bool editable = true)
    {
        DravonUIPanelCustomContentEditorParams params;
        params.m_contentGUID = guid;
        params.m_editable = editable;
        params.CompletionTarget = &m_opener;
        params.CompletionCallback = &EditorOpener::OnDone;
        GetDravonGameDelegate().OpenUIPanel(kCharacterEditor, &params, true);
        EXPECT_EQ(Active(), kCharacterEditor);
        return CharEditor();
    }
    UIElement* EditorElement(const char* name) const { return Element(name, kCharacterEditor); }
    // `name` under the shown button set.
    UIElement* ShownButton(const char* name) const
    {
        UIElement* set = EditorElement(CharEditor().IsWorkshopShown() ? CharacterPanel::kWorkshopButtons
                                                                      : CharacterPanel::kNoWorkshopButtons);
        return set != nullptr ? set->FindElementByName(name) : nullptr;
    }
    void Type(const std::u16string& text) const
    {
        for (char16_t unit : text)
            EXPECT_TRUE(CharEditor().ProcessKeyCharEvent(unit));
    }
    std::u16string Name() const
    {
        UIUniTextInput* input = CharEditor().GetNameInput();
        return input != nullptr ? std::u16string(input->GetInputStringUnicharPtr()) : u"<none>";
    }
    static std::string TextureOf(UIElement* element)
    {
        if (element == nullptr || !element->IsUIPicture())
            return "<none>";
        const Resource* texture = static_cast<UIPicture*>(element)->GetTexture(0);
        return texture != nullptr ? texture->GetName() : "";
    }
    // The player's photos: files in the portraits folder, read by a new
    // manager that the menu state then answers.
    void UsePhotos(std::initializer_list<const char*> names)
    {
        const std::string folder = m_home.Path() + "/locals/Portraits";
        std::filesystem::create_directories(folder);
        for (const char* name : names)
            std::ofstream(folder + "/" + name) << "a photo";
        ResourceManager::Get().Flush();
        m_manager = std::make_unique<DravonCustomContentManager>();
        m_manager->Init();
        m_manager->LoadAll();
        m_menu->manager = m_manager.get();
    }
    const DravonCustomContentDweller& StoreDweller(const char* name, u32 gender)
    {
        DravonCustomContentDweller dweller;
        dweller.SetName(reinterpret_cast<const u16*>(Wide(name).c_str()));
        dweller.m_gender = gender;
        dweller.m_patternName = NameString("Restless");
        dweller.m_templateName = NameString("Characters/DwellerEntity");
        dweller.m_portraitTextureData.m_textureName = NameString("UI/Portraits/Bargeman");
        m_manager->StoreDweller(dweller);
        ResourceManager::Get().Flush();
        return *m_manager->FindDwellerByGuid(dweller.m_contentGUID);
    }
    bool ContentFileExists(const char* fileName) const
    {
        ResourceManager::Get().Flush();
        return std::filesystem::exists(ContentFolder() + "/" + fileName);
    }
    // The editor's next frame (a due close is carried out).
    void EditorFrame() const
    {
        Screen().ProcessActivePanelInput();
        Screen().UpdateActivePanel();
    }
    // The editor's row arrow as the settings helper wires it (a click).
    void ClickRowArrow(const char* arrow) const
    {
        UIElement* row = EditorElement(CharacterPanel::kPatternSetting);
        ASSERT_NE(row, nullptr);
        UIElement* button = row->FindElementByName(arrow);
        ASSERT_NE(button, nullptr);
        UIEventInfo info;
        info.element = button;
        button->RunEventCallbacks(UIEVENT_CLICK, info);
    }
    // Frames until a close asked for in a completion callback is carried
    // out and the panel below is active.
    void Settle() const
    {
        for (i32 frame = 0; frame < 3; ++frame)
            Screen().UpdateActivePanel();
        RenderTaskStream::FlushTasks(true);
    }
    static bool IsEnabled(UIElement* element) { return element != nullptr && element->IsEnabledFlag(); }

    EditorOpener m_opener;
};
} // namespace charactereditortest
