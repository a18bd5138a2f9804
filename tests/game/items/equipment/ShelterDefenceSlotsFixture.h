#pragma once
#include "../crafting/ConstructionSiteFixture.h"
#include "filesystem/stream/FileReader.h"
#include "filesystem/stream/FileWriter.h"
#include "game/items/equipment/DravonShelterDefenceComponent.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonCellDescriptor.h"
#include "game/movement/DravonWalkingGraphRecords.h"
#include "game/movement/TwoStoreyGraph.h"
#include "game/story/DravonDiary.h"
#include "resources/templates/TemplateFolder.h"
#include "scene/MeshEntity.h"
#include "scene/templates/MeshTemplate.h"
#include "support/ScratchFile.h"

#include <string>

// Defence slots in the construction sites' world (ConstructionSiteFixture.h:
// the program's entity manager, templates made in memory, a running scene,
// the item configuration). Besides its items and templates:
//  - item "OakBarricade" (ShelterDefence, DefenseBoost 3) built in slots of
//    the template "TestBarricade" (an item entity without components);
//  - the mesh template "TestBarricadeBase" that slots' "~Base" children are
//    made of;
//  - the scene's home entity "Home" (with no "Defense" yet).
// Slots get their defence component after their "~Base" child, from one of
// two configurations (plain or last defence) the fixture owns. Every test
// starts and ends with both program-wide lists empty.
namespace defencetest
{
using constructiontest::At;
using Slot = DravonShelterDefenceComponent;

inline DravonShelterDefenceComponent* DefenceOf(DravonGameEntity* entity)
{
    if (entity == nullptr)
        return nullptr;
    return static_cast<DravonShelterDefenceComponent*>(
        entity->FindComponentByClassName(NameString(DravonShelterDefenceComponent::kRTTIClassName), false));
}

// The host names of a list, in order, separated by spaces.
inline std::string Names(const Dynarray<DravonShelterDefenceComponent*>& list)
{
    std::string text;
    for (const DravonShelterDefenceComponent* slot : list)
    {
        const DravonGameEntity* host = slot->GetHostEntity();
        text +=
            (text.empty() ? "" : " ") + std::string(host != nullptr ? host->GetName().c_str() : "(detached)");
    }
    return text;
}

inline std::string OpenSlots()
{
    return Names(DravonShelterDefenceComponent::GetOpenDefenceSlots());
}

inline std::string UnfinishedDefences()
{
    return Names(DravonShelterDefenceComponent::GetUnfinishedDefences());
}

class ShelterDefenceSlots : public constructiontest::ConstructionSite
{
protected:
    void SetUp() override
    {
        ConstructionSite::SetUp();
        ASSERT_EQ(OpenSlots(), "");
        ASSERT_EQ(UnfinishedDefences(), "");
        BarricadeItem = GetDravonItemConfig().GetEntries().Size();
        Define("OakBarricade", DravonItemElementConfig::kDeployShelterDefence, "TestBarricade", "");
        Barricade().m_defenseBoost = 3;
        SlotTemplate = MakeItemTemplate("TestBarricade", "", nullptr);
        BaseMeshTemplate = MakeMeshTemplate("TestBarricadeBase");
        m_lastDefence.m_lastDefense = true;
        Home = Place(BenchTemplate, "Home");
    }
    void TearDown() override
    {
        GetDravonDiary().Clear();
        GetDravonGlobalState().GetGameSetup().SetScenarioName(NameString());
        GetDravonGlobalState().m_radioRepairInProgress = false;
        ConstructionSite::TearDown();
        // Every slot went with the entity manager: none may stay listed.
        EXPECT_EQ(OpenSlots(), "");
        EXPECT_EQ(UnfinishedDefences(), "");
    }

    DravonItemElementConfig& Barricade() { return GetDravonItemConfig().GetEntries()[BarricadeItem]; }

    // A mesh template entered in `folder` (null: the root) as `name`.
    MeshTemplate* MakeMeshTemplate(const char* name)
    {
        auto made = std::make_unique<MeshTemplate>();
        made->SetTypeId(ENTITY_MESH);
        MeshTemplate* result = made.get();
        Enter(std::move(made), name, nullptr);
        return result;
    }
    // An item entity template without components entered as `name` in the
    // folder `folderName` below the root (made when missing).
    DravonItemEntityTemplate* MakeItemTemplateIn(const char* folderName, const char* name)
    {
        TemplateFolder* root = TemplateManager::Get().GetRootFolder();
        TemplateFolder* folder = root->FindSubfolder(folderName, static_cast<u32>(std::strlen(folderName)));
        if (folder == nullptr)
        {
            folder = new TemplateFolder(folderName, root);
            EXPECT_TRUE(root->AddSubfolder(folder));
        }
        auto made = std::make_unique<DravonItemEntityTemplate>();
        EXPECT_TRUE(XMLDeserializeFromText(*made, "<DravonItemEntityTemplate />", "fixture")) << Log.All();
        DravonItemEntityTemplate* result = made.get();
        Enter(std::move(made), name, folder);
        return result;
    }

    // A slot named `name` at (x, 0, 0) of `entityTemplate` (null: the
    // barricade slots'), with a "~Base" child when `withBase`, then its
    // defence component.
    DravonItemEntity* AddSlot(const char* name, float x, bool withBase = true, bool lastDefence = false,
                              EntityTemplate* entityTemplate = nullptr)
    {
        DravonItemEntity* slot =
            Place(entityTemplate != nullptr ? entityTemplate : SlotTemplate, name, At(x, 0.0f, 0.0f));
        if (slot == nullptr)
            return nullptr;
        if (withBase)
            AddBaseChild(*slot);
        slot->AddComponent((lastDefence ? m_lastDefence : m_plainDefence).CreateComponent(0));
        return slot;
    }
    Entity* AddBaseChild(DravonGameEntity& slot)
    {
        Entity* child =
            Manager._CreateEntityInGame(BaseMeshTemplate, &slot, Matrix::ONE, 0, SafePointer<Player>());
        EXPECT_NE(child, nullptr);
        if (child != nullptr)
            child->SetName(Slot::kBaseChildName);
        return child;
    }

    static void Send(DravonGameEntity& slot, i32 eventId) { slot.SendGameEvent(eventId, nullptr, true); }
    static void BeginWork(DravonGameEntity& slot) { Send(slot, DRAVON_EVENT_BEGINDEFENCECONSTRUCTION); }
    static void Complete(DravonGameEntity& slot) { Send(slot, DRAVON_EVENT_COMPLETEDEFENCECONSTRUCTION); }
    static void CallOff(DravonGameEntity& slot) { Send(slot, DRAVON_EVENT_CANCELDEFENCECONSTRUCTION); }

    // The shader preset of the slot's "~Base" child; "(no base)" without one.
    static std::string Look(const DravonGameEntity& slot)
    {
        MeshEntity* mesh = MeshEntity::From(slot.GetChildByName(Slot::kBaseChildName));
        return mesh != nullptr ? mesh->GetShaderPresetName().c_str() : "(no base)";
    }
    float HomeDefense() const { return Home->GetParameterValue(NameString("Defense")); }

    // A walking chain along x at height 0 from 0 to 10 (nodes every 2) and
    // an island at 40-42 that no link reaches. The operator stands at 0.
    void BuildWalkingGraph()
    {
        Dravon& world = *Scene->GetDravonObject();
        twostoreygraph::ResetToOneCell(world);
        i32 linkId = 1;
        twostoreygraph::BuildCorridorAndIsland(world, linkId);
    }

    // The entity's saved state through a scratch file, as a saved game
    // keeps it.
    bool Write(DravonGameEntity& entity)
    {
        FileWriter writer(("/" + m_scratch.Path()).c_str(), nullptr, nullptr, kFileFlagNone);
        return entity.WriteSavedState(writer) && writer.Commit();
    }
    bool Read(DravonGameEntity& entity)
    {
        FileReader reader(("/" + m_scratch.Path()).c_str(), nullptr, nullptr, 0);
        return reader.IsOpen() && entity.ReadSavedState(reader);
    }

    i32 BarricadeItem = -1;
    DravonItemEntityTemplate* SlotTemplate = nullptr;
    MeshTemplate* BaseMeshTemplate = nullptr;
    DravonItemEntity* Home = nullptr;

private:
    DravonShelterDefenceComponentConfig m_plainDefence;
    DravonShelterDefenceComponentConfig m_lastDefence;
    testsupport::ScratchFile m_scratch{"ShelterDefenceSlots"};
};
} // namespace defencetest
