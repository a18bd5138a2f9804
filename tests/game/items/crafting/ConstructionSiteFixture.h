#pragma once
#include "app/game/Game.h"
#include "game/config/DravonMainParams.h"
#include "game/config/DravonNameStringConstants.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonAchievementList.h"
#include "game/flow/RecordingStore.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/items/DravonItemEventPayloads.h"
#include "game/items/crafting/DravonConstructionComponent.h"
#include "game/items/crafting/DravonCraftingRecords.h"
#include "game/script/GameScriptPackage.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "reflection/xml/XMLObjectText.h"
#include "resources/templates/EntityTemplateStub.h"
#include "resources/templates/TemplateFolder.h"
#include "resources/templates/TemplateManager.h"
#include "scene/EntityManager.h"
#include "script/LuaWrapper.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Construction sites over the program's entity manager, a template
// directory built in memory, a running scene with the real script host,
// the item configuration and the achievement list on a recording store.
//
// Item definitions (index: name, DeploymentMode, what it builds):
//  0 Wood       Inventory        (the ingredient)
//  1 Bed        Shelter          "TestBed" (a bed: tag "SleepInBed")
//  2 Barricade  ShelterDefence
//  3 Generator  Build station
//  4 Shelf      Shelter          "NoSuchTemplate" (no such template)
//  5 Bench      Shelter          "TestBench", site "TestLevelSite"
//  6 Stove2     Upgrade          "TestStove2", site "TestStove2Site"
// Templates: "TestSite" (an item entity with a construction site and a
// probe), "TestLevelSite" (the same with auto-construction), "TestBed",
// "TestBench", "TestStove2", "TestStove2Site". Probes record what their
// entity hears as "<label>:<event without DRAVON_EVENT_>" and the reports
// of finished sites as "<label>:report:<site name>:<success>".
namespace constructiontest
{
using Heard = std::vector<std::string>;

constexpr i32 kWood = 0;
constexpr i32 kBed = 1;
constexpr i32 kBarricade = 2;
constexpr i32 kGenerator = 3;
constexpr i32 kShelf = 4;
constexpr i32 kBench = 5;
constexpr i32 kStove2 = 6;

// The events probes listen to.
inline const i32 kProbedEvents[] = {
    DRAVON_EVENT_BEGINDEFENCECONSTRUCTION, DRAVON_EVENT_COMPLETEDEFENCECONSTRUCTION,
    DRAVON_EVENT_CANCELDEFENCECONSTRUCTION, DRAVON_EVENT_BEGIN_BS_CONSTRUCTION,
    DRAVON_EVENT_COMPLETE_BS_CONSTRUCTION,  DRAVON_EVENT_CANCEL_BS_CONSTRUCTION,
    DRAVON_EVENT_STOPCURRENTACTION,         DRAVON_EVENT_CRAFTINGCOMPLETE,
    DRAVON_EVENT_REMOTECRAFTINGCOMPLETED,
};

class ConstructionProbe : public DravonComponent
{
public:
    ConstructionProbe(Heard& heard, std::string label) : m_heard(heard), m_label(std::move(label))
    {
        for (const i32 eventId : kProbedEvents)
            SubscribeTo(eventId);
    }
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        if (eventId == DRAVON_EVENT_REMOTECRAFTINGCOMPLETED)
        {
            const auto* report = static_cast<const DravonRemoteCraftingReport*>(payload);
            const DravonGameEntity* site = report != nullptr ? report->Site.Get() : nullptr;
            m_heard.push_back(m_label + ":report:" + (site != nullptr ? site->GetName().c_str() : "(none)") +
                              ":" + (report != nullptr && report->Success ? "true" : "false"));
            return;
        }
        const char* name = GetGameEventName(eventId);
        const char* prefix = "DRAVON_EVENT_";
        if (std::strncmp(name, prefix, std::strlen(prefix)) == 0)
            name += std::strlen(prefix);
        m_heard.push_back(m_label + ":" + name);
    }

private:
    Heard& m_heard;
    std::string m_label;
};

class ConstructionProbeConfig : public RTTIReflected<ConstructionProbeConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "ConstructionTestProbeConfig";
    static void RegisterRTTI(RTTIClassBuilder<ConstructionProbeConfig>&) {}
    ConstructionProbeConfig(Heard& heard, const char* label) : m_heard(heard), m_label(label) {}
    const char* GetClassName() const override { return kRTTIClassName; }
    DravonComponent* CreateComponent(i32) override { return new ConstructionProbe(m_heard, m_label); }

private:
    Heard& m_heard;
    std::string m_label;
};

inline Matrix At(float x, float y, float z)
{
    Matrix location = Matrix::ONE;
    location.rows[3] = Vector(x, y, z, 1.0f);
    return location;
}

// The construction component of `entity`, or null.
inline DravonConstructionComponent* SiteOf(DravonGameEntity* entity)
{
    if (entity == nullptr)
        return nullptr;
    return static_cast<DravonConstructionComponent*>(
        entity->FindComponentByClassName(NameString(DravonConstructionComponent::kRTTIClassName), false));
}

class ConstructionSite : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -10.0f, -100.0f, 0.0f), Vector(100.0f, 10.0f, 100.0f, 0.0f), 10.0f));
        const u8 emptyIndex[16] = {};
        ASSERT_TRUE(TemplateManager::Get().ReadTemplateInfo(emptyIndex, sizeof(emptyIndex)));
        ASSERT_TRUE(g_luaWrapper.Init());
        OpenGameScriptPackage(g_luaWrapper.GetState());
        ASSERT_TRUE(g_luaWrapper.ExecuteString(
            "built = {}\n"
            "function DravonScene:NewShelterItemBuilt(item)\n"
            "  built[#built + 1] = item == nil and 'nil' or 'item'\n"
            "  lastBuilt = item\n"
            "end\n"
            "function IsLastBuilt(entity) return rawequal(entity, lastBuilt) end\n"));
        GetDravonAchievementList().SetStoreService(&Store);
        GetDravonAchievementList().BuildList();
        // The start-up fills the game's tag names (the beds'); the tests do it here.
        m_filledNames = GetDravonNameStringConstants().SleepInBedTag.IsEmpty();
        if (m_filledNames)
            GetDravonNameStringConstants().Fill();
        m_savedEntryCount = GetDravonItemConfig().GetEntries().Size();
        ASSERT_EQ(m_savedEntryCount, 0) << "the fixture's indices start at 0";

        Define("Wood", DravonItemElementConfig::kDeployInventory, "", "");
        Define("Bed", DravonItemElementConfig::kDeployShelter, "TestBed", "TestSite");
        Define("Barricade", DravonItemElementConfig::kDeployShelterDefence, "", "");
        Define("Generator", DravonItemElementConfig::kDeployBuildStation, "", "");
        Define("Shelf", DravonItemElementConfig::kDeployShelter, "NoSuchTemplate", "");
        Define("Bench", DravonItemElementConfig::kDeployShelter, "TestBench", "TestLevelSite");
        Define("Stove2", DravonItemElementConfig::kDeployUpgrade, "TestStove2", "TestStove2Site");

        SiteTemplate = MakeItemTemplate("TestSite", "", "site");
        SiteTemplate->GetComponents().Add(new DravonConstructionComponentConfig());
        BedTemplate = MakeItemTemplate("TestBed", "<Entry Tag=\"SleepInBed\" />", nullptr);
        BenchTemplate = MakeItemTemplate("TestBench", "", nullptr);

        Scene = &DravonScene::StartNew();
        Crafter = PlaceProbed("Workbench", "crafter");
        Operator = PlaceProbed("Mira", "op");
    }
    void TearDown() override
    {
        Manager.Close();
        DravonScene::StartNew();
        TemplateManager::Get().UnloadAll();
        Templates.clear();
        DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
        while (entries.Size() > m_savedEntryCount)
            entries.RemoveAt(entries.Size() - 1);
        GetDravonGlobalState().Clear();
        GetDravonAchievementList().DestroyList();
        GetDravonAchievementList().SetStoreService(nullptr);
        if (m_filledNames)
            GetDravonNameStringConstants().Clear();
        g_luaWrapper.Close();
    }

    static void Define(const char* name, u32 mode, const char* shelterItem, const char* site)
    {
        DravonItemElementConfig definition;
        definition.m_name.Set(name);
        definition.m_deploymentMode = mode;
        definition.m_shelterItemName.Set(shelterItem);
        definition.m_incompleteShelterItemName.Set(site);
        definition.m_stackSize = 99;
        GetDravonItemConfig().GetEntries().Add(definition);
    }

    // An item entity template entered at the root as `name`, with the
    // additional tags `tagsXml` and, when `probe` is given, a probe
    // labelled so.
    DravonItemEntityTemplate* MakeItemTemplate(const char* name, const std::string& tagsXml, const char* probe)
    {
        const std::string xml = "<DravonItemEntityTemplate><Properties ClassName=\"DravonGameEntityTemplate\">"
                                "<Prop Name=\"AdditionalTags\">" +
                                tagsXml + "</Prop></Properties></DravonItemEntityTemplate>";
        auto made = std::make_unique<DravonItemEntityTemplate>();
        EXPECT_TRUE(XMLDeserializeFromText(*made, xml.c_str(), "fixture")) << Log.All();
        if (probe != nullptr)
            made->GetComponents().Add(new ConstructionProbeConfig(Probed, probe));
        DravonItemEntityTemplate* entityTemplate = made.get();
        Enter(std::move(made), name, nullptr);
        return entityTemplate;
    }

    // Keeps `made` for the test and enters it as `name` in `folder` (the
    // root when null).
    void Enter(std::unique_ptr<EntityTemplate> made, const char* name, TemplateFolder* folder)
    {
        EntityTemplate* entityTemplate = made.get();
        Templates.push_back(std::move(made));
        auto* stub = new EntityTemplateStub();
        stub->SetFileName(name);
        stub->SetTypeId(entityTemplate->GetTypeId());
        entityTemplate->AddRef();
        stub->AdoptTemplate(entityTemplate);
        TemplateFolder* into = folder != nullptr ? folder : TemplateManager::Get().GetRootFolder();
        EXPECT_TRUE(into->AddStub(stub));
    }

    // An item entity of `entityTemplate` created in game, named, set up by
    // the scene.
    DravonItemEntity* Place(EntityTemplate* entityTemplate, const char* name, const Matrix& location = Matrix::ONE)
    {
        Entity* made = Manager._CreateEntityInGame(entityTemplate, nullptr, location, 0, SafePointer<Player>());
        DravonItemEntity* entity = DravonItemEntity::From(made);
        EXPECT_NE(entity, nullptr);
        if (entity == nullptr)
            return nullptr;
        entity->SetName(name);
        Scene->AddEntity(entity);
        return entity;
    }
    // An item entity with only a probe labelled `label`.
    DravonItemEntity* PlaceProbed(const char* name, const char* label)
    {
        DravonItemEntityTemplate* probed = MakeItemTemplate((std::string("Probed_") + name).c_str(), "", label);
        return Place(probed, name);
    }

    // A site standing at `location` that has taken an order for the item at
    // `itemIndex`: `userSeconds` of work, `waitSeconds` of device phase, 3
    // pieces of wood, from the crafter.
    DravonItemEntity* OrderedSite(i32 itemIndex, float userSeconds = 4.0f, float waitSeconds = 0.0f,
                                  const Matrix& location = Matrix::ONE, const char* name = "Site")
    {
        DravonItemEntity* site = Place(SiteTemplate, name, location);
        DravonInventoryContainer ingredients;
        ingredients.AddItems(NameString("Wood"), 3);
        DravonConstructionInit init;
        init.Crafter = Crafter;
        init.ItemIndex = itemIndex;
        init.Ingredients = &ingredients;
        init.CraftTime = userSeconds;
        init.WaitTime = waitSeconds;
        if (site != nullptr)
            site->SendGameEvent(DRAVON_EVENT_INITCONSTRUCTION, &init, true);
        EXPECT_EQ(ingredients.GetTotalItemCount(), 0) << "the site takes the ingredients over";
        return site;
    }

    // The operator begins (or continues) work at the site.
    void Begin(DravonGameEntity& site)
    {
        DravonContinueCraftingRequest request;
        request.Inventory = &GetDravonGlobalState().GetGlobalInventory();
        request.Operator = Operator;
        site.SendGameEvent(DRAVON_EVENT_BEGINORCONTINUECRAFTING, &request, true);
    }
    void Cancel(DravonGameEntity& site)
    {
        site.SendGameEvent(DRAVON_EVENT_CANCELCRAFTING, &GetDravonGlobalState().GetGlobalInventory(), true);
    }

    Heard TakeProbed()
    {
        Heard taken;
        taken.swap(Probed);
        return taken;
    }
    static std::string BuiltCalls()
    {
        if (!g_luaWrapper.ExecuteString("return table.concat(built, ' ')", 1))
            return "(no script)";
        std::string text = g_luaWrapper.ToString(-1);
        g_luaWrapper.Pop(1);
        return text;
    }
    static bool IsLastBuilt(DravonGameEntity* entity)
    {
        g_luaWrapper.PushObject(entity);
        if (!g_luaWrapper.CallGlobalFunction("IsLastBuilt", 1, 1))
            return false;
        const bool same = g_luaWrapper.ToBool(-1);
        g_luaWrapper.Pop(1);
        return same;
    }
    // The scene's live game entities made from `entityTemplate`.
    std::vector<DravonGameEntity*> EntitiesOf(const EntityTemplate* entityTemplate) const
    {
        std::vector<DravonGameEntity*> found;
        for (const SafePointer<DravonGameEntity>& entity : Scene->GetGameEntities())
        {
            if (entity.Get() != nullptr && entity->GetTemplate() == entityTemplate)
                found.push_back(entity.Get());
        }
        return found;
    }
    static i32 GlobalWood() { return GetDravonGlobalState().GetGlobalInventory().GetItemCount(NameString("Wood")); }

    // Declared first, destroyed last: entities and stubs use the templates.
    std::vector<std::unique_ptr<EntityTemplate>> Templates;
    LogCapture Log;
    Heard Probed;
    achievementtest::RecordingStore Store;
    EntityManager& Manager = GetEntityManager();
    DravonScene* Scene = nullptr;
    DravonItemEntityTemplate* SiteTemplate = nullptr;
    DravonItemEntityTemplate* BedTemplate = nullptr;
    DravonItemEntityTemplate* BenchTemplate = nullptr;
    DravonItemEntity* Crafter = nullptr;
    DravonItemEntity* Operator = nullptr;

private:
    i32 m_savedEntryCount = 0;
    bool m_filledNames = false;
};
} // namespace constructiontest
