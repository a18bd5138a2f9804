#pragma once
// The HUD over the sample's "UI/HudUI": a running scene with a "Home" whose
// "Heat" the test sets, the game's calendar and clocks set by the test, and a
// real string manager for the texts the HUD looks up.
#include "app/config/ConfigHelperServices.h"
#include "app/config/LUAConfigHelper.h"
#include "app/game/Game.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/hud/DravonUIHud.h"
#include "localization/StringManager.h"
#include "reflection/config/EngineConfig.h"
#include "rendercore/RenderTaskStream.h"
#include "scene/CompoundEntity.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"
#include "text/LanguageTable.h"
#include "ui/UIElement.h"
#include "ui/UIProperties.h"
#include "ui/elements/UITextBase.h"

#include <memory>
#include <string>
#include <vector>

namespace hudtest
{
// The facade's save requests.
class HudConfigServices : public ConfigHelperServices
{
public:
    void OnBeforeConfigSave() override { calls.push_back("before save"); }
    bool SaveConfigFile() override
    {
        calls.push_back("save");
        return true;
    }
    std::vector<std::string> calls;
};

class HudFixture : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        BuildAndMount(testsupport::DataSourceDir());
        DravonScene::DestroyRunning();
        m_itemTemplate.SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);
        m_scene = std::make_unique<DravonScene>();
        m_savedConfig = LUAConfigHelper::GetInstance().GetConfig();
        LUAConfigHelper::GetInstance().SetConfig(&m_config);
        LUAConfigHelper::GetInstance().SetServices(&m_services);
        m_savedStrings = g_stringManager;
        m_strings = std::make_unique<StringManager>(false);
        g_stringManager = m_strings.get();
        m_savedDate = GetDravonCurrentDateTime();
        GetGame().GetGameTimer().Reset();
        m_hud = std::make_unique<DravonUIHud>(nullptr);
    }
    void TearDown() override
    {
        m_hud.reset();
        RenderTaskStream::FlushTasks(true);
        m_scene.reset();
        GetDravonCurrentDateTime() = m_savedDate;
        GetGame().GetGameTimer().Reset();
        g_stringManager = m_savedStrings;
        m_strings.reset();
        LUAConfigHelper::GetInstance().SetServices(nullptr);
        LUAConfigHelper::GetInstance().SetConfig(m_savedConfig);
        GetUIProperties().Clear();
        BuiltDataFixture::TearDown();
    }

    void SetEnglish(const char* key, const char16_t* text)
    {
        m_strings->SetString(key, LanguageTable::Get(LanguageTable::kEnglish).GUID, text);
    }

    // An item entity of the running scene named `name`.
    DravonItemEntity* AddItem(const char* name)
    {
        auto* entity = new DravonItemEntity();
        entity->InitFromTemplate(&m_itemTemplate, CompoundEntity::kCreationFlagNoParts);
        entity->SetName(name);
        entity->SetParent(Manager.GetRootEntity());
        m_scene->AddEntity(entity);
        return entity;
    }
    DravonItemEntity* AddHome(float heat)
    {
        DravonItemEntity* home = AddItem("Home");
        home->WriteParameterValue(NameString("Heat"), heat);
        return home;
    }

    UIElement* Find(const char* name) const { return m_hud->Find(name); }
    // What a text element shows once the posted work has run.
    static std::u16string Shown(UIElement* element)
    {
        RenderTaskStream::FlushTasks(true);
        auto* text = element != nullptr && element->IsUIText() ? static_cast<UIText*>(element) : nullptr;
        return text != nullptr ? text->_GetRenderText() : u"<no text>";
    }
    static std::u16string U(const char* ascii)
    {
        return std::u16string(ascii, ascii + std::char_traits<char>::length(ascii));
    }

    DravonItemEntityTemplate m_itemTemplate;
    std::unique_ptr<DravonScene> m_scene;
    EngineConfig m_config;
    EngineConfig* m_savedConfig = nullptr;
    HudConfigServices m_services;
    StringManager* m_savedStrings = nullptr;
    std::unique_ptr<StringManager> m_strings;
    DravonCurrentDateTime m_savedDate;
    std::unique_ptr<DravonUIHud> m_hud;
    LogCapture m_log;
};
} // namespace hudtest
