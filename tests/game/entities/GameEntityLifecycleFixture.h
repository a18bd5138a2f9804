#pragma once
#include "game/config/DravonArchetypesConfig.h"
#include "game/entities/DravonComponentConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityTemplate.h"
#include "game/entities/RecordingComponent.h"
#include "game/script/GameScriptPackage.h"
#include "script/LuaWrapper.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>
#include <vector>

namespace lifecycletest
{
using Calls = std::vector<std::string>;

// Where the probe components record what they hear; each test's fixture
// points it at its own list.
inline Calls* g_calls = nullptr;

// The events the probes listen to: everything the lifecycle raises.
inline std::initializer_list<i32> ProbeEvents()
{
    static const std::initializer_list<i32> events = {
        DRAVON_EVENT_UPDATE,        DRAVON_EVENT_DWELLERLEAVESROOM, DRAVON_EVENT_DIE,
        DRAVON_EVENT_HPBROADCAST,   DRAVON_EVENT_ONAFTERINIT,       DRAVON_EVENT_ONFIRSTINIT,
        DRAVON_EVENT_ONAFTERSCENEINIT, DRAVON_EVENT_FOCUS,         DRAVON_EVENT_ONENDDAYORNIGHT,
        DRAVON_EVENT_SHUTUP,        DRAVON_EVENT_SKIPTIME,          DRAVON_EVENT_GETSOUNDENTRYVOLUMEMULTIPLIER};
    return events;
}

// A configuration whose components record "<label>:<event>"; its own first
// property is "ProbeLabel", so an archetype adds no second one of its kind.
class ProbeConfig : public RTTIReflected<ProbeConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "LifecycleProbeConfig";
    static void RegisterRTTI(RTTIClassBuilder<ProbeConfig>& builder)
    {
        builder.Add("ProbeLabel", &ProbeConfig::m_label);
    }
    const char* GetClassName() const override { return kRTTIClassName; }
    DravonComponent* CreateComponent(i32) override
    {
        return new RecordingComponent(*g_calls, m_label.c_str(), ProbeEvents(), nullptr, this);
    }
    NameString m_label;
};

// Another kind, judged by its own first property "OtherLabel".
class OtherProbeConfig : public RTTIReflected<OtherProbeConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "LifecycleOtherProbeConfig";
    static void RegisterRTTI(RTTIClassBuilder<OtherProbeConfig>& builder)
    {
        builder.Add("OtherLabel", &OtherProbeConfig::m_label);
    }
    const char* GetClassName() const override { return kRTTIClassName; }
    DravonComponent* CreateComponent(i32) override
    {
        return new RecordingComponent(*g_calls, m_label.c_str(), ProbeEvents(), nullptr, this);
    }
    NameString m_label;
};

inline ProbeConfig* Probe(const char* label)
{
    auto* config = new ProbeConfig();
    config->m_label.Set(label);
    return config;
}

inline OtherProbeConfig* OtherProbe(const char* label)
{
    auto* config = new OtherProbeConfig();
    config->m_label.Set(label);
    return config;
}

inline DravonArchetypeData* Archetype(const char* name, const char* parent, std::initializer_list<const char*> tags)
{
    auto* archetype = new DravonArchetypeData();
    archetype->m_archetypeName.Set(name);
    archetype->m_childOf.Set(parent);
    for (const char* tag : tags)
    {
        DravonTagEntry entry;
        entry.m_tag.Set(tag);
        archetype->m_additionalTags.Add(entry);
    }
    return archetype;
}

// The real script host with the entity script class "LifecycleProbe",
// whose hooks append their names to the global list "hooks"; the template
// (script class "LifecycleProbe", a probe "t", the tags "Resident" and
// "Cook", the AI constant "Mood", archetype "Dweller" when a test sets one) and the archetypes
// configuration, emptied again afterwards.
class GameEntityLifecycle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_calls = &m_calls;
        ASSERT_TRUE(g_luaWrapper.Init());
        OpenGameScriptPackage(g_luaWrapper.GetState());
        g_luaWrapper.RegisterClass("LifecycleProbe", nullptr);
        ASSERT_TRUE(g_luaWrapper.ExecuteString(
            "hooks = {}\n"
            "for _, name in ipairs({'FirstTimeInit', 'Init', 'AfterInit', 'Update', 'OnDayBegin',\n"
            "                      'OnAfterDayBegin', 'Deinit'}) do\n"
            "  LifecycleProbe[name] = function(self) hooks[#hooks + 1] = name end\n"
            "end\n"
            "function LifecycleProbe:OnSkipTime(value, count, flag)\n"
            "  hooks[#hooks + 1] = 'OnSkipTime ' .. tostring(value) .. ' ' .. tostring(count) .. ' ' .. tostring(flag)\n"
            "end\n"));
        LoadTemplate("");
        GetDravonArchetypesConfig().Reset();
    }
    void TearDown() override
    {
        GetDravonArchetypesConfig().Reset();
        g_luaWrapper.Close();
        g_calls = nullptr;
    }

    // The template's own levels; `archetype` may be empty.
    void LoadTemplate(const char* archetype, bool destroyOnDeath = false)
    {
        const std::string text =
            std::string("<DravonGameEntityTemplate>"
                        "<Properties ClassName=\"EntityTemplate\"><Prop Name=\"Lua class\" Value=\"LifecycleProbe\" />"
                        "</Properties>"
                        "<Properties ClassName=\"DravonGameEntityTemplate\">"
                        "<Prop Name=\"Archetype Name\" Value=\"") +
            archetype +
            "\" /><Prop Name=\"Savable\" Value=\"1\" />"
            "<Prop Name=\"AdditionalTags\"><Entry Tag=\"Resident\" /><Entry Tag=\"Cook\" /></Prop>"
            "<Prop Name=\"AIConstants\"><Entry Name=\"Mood\" Value=\"Calm\" /></Prop>"
            "<Prop Name=\"DestroyOnDeath\" Value=\"" +
            (destroyOnDeath ? "1" : "0") + "\" /></Properties></DravonGameEntityTemplate>";
        TiXmlDocument document;
        document.Parse(text.c_str());
        ASSERT_FALSE(document.Error()) << document.ErrorDesc();
        m_template.XMLDeserialize(*document.RootElement(), 0);
        m_template.GetComponents().Add(Probe("t"));
    }

    // A new entity of the template, with its own tag "Cook" and, when
    // asked, an additional configuration "e".
    DravonGameEntity* NewEntity(bool additionalConfig = false)
    {
        auto* entity = static_cast<DravonGameEntity*>(m_template.CreateEntity());
        entity->InitFromTemplate(&m_template, CompoundEntity::kCreationFlagNoParts);
        DravonTagEntry cook;
        cook.m_tag.Set("Cook");
        entity->GetAdditionalTags().Add(cook);
        if (additionalConfig)
            entity->GetAdditionalComponents().Add(Probe("e"));
        return entity;
    }

    static std::string Hooks()
    {
        if (!g_luaWrapper.ExecuteString("return table.concat(hooks, ', ')", 1))
            return "(no hooks)";
        std::string text = g_luaWrapper.ToString(-1);
        g_luaWrapper.Pop(1);
        g_luaWrapper.ExecuteString("hooks = {}");
        return text;
    }

    static std::string Tags(const DravonGameEntity& entity)
    {
        std::string text;
        for (const NameString& tag : entity.GetTags())
            text += (text.empty() ? "" : " ") + std::string(tag.c_str());
        return text;
    }

    Calls TakeCalls()
    {
        Calls taken;
        taken.swap(m_calls);
        return taken;
    }

    Calls m_calls;
    DravonGameEntityTemplate m_template;
};
} // namespace lifecycletest
