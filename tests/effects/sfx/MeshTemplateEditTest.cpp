#include "effects/EffectTestScene.h"
#include "effects/sfx/PhysicalEffectEntity.h"
#include "effects/sfx/PhysicalEffectRenderingContext.h"
#include "effects/sfx/PhysicalEffectTemplate.h"
#include "effects/sfx/SFXBeamEntity.h"
#include "effects/sfx/SFXBeamTemplate.h"
#include "effects/sfx/SFXContext.h"
#include "effects/sfx/SFXDefinition.h"
#include "effects/sfx/SFXElementDefinition.h"
#include "effects/sfx/SFXProbeElement.h"
#include "scene/animation/MeshHierarchy.h"
#include "scene/templates/MeshTemplate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace effecttest;

namespace
{
// An element that draws a mesh template and counts its refreshes; its
// contexts record the relinks.
sfxprobe::ProbeElementDefinition* MeshDrawingElement(const MeshTemplate* mesh)
{
    auto* element = new sfxprobe::ProbeElementDefinition();
    element->Mesh = mesh;
    return element;
}

std::vector<u32> Relinks(const SFXContext& context, u32 index)
{
    auto* probe = static_cast<sfxprobe::ProbeElementContext*>(context.GetElementContext(index));
    return probe != nullptr ? probe->Changed : std::vector<u32>{99};
}

// An entity bound to a template without a context, that keeps what it is
// told.
class ListeningEntity : public Entity
{
public:
    explicit ListeningEntity(EntityTemplate& entityTemplate)
    {
        InitFromTemplate(&entityTemplate, ENTITYCREATION_DONOTCREATERENDERINGCONTEXT);
    }
    void NotifyMeshTemplateChanged(MeshTemplate& meshTemplate) override { Told.push_back(&meshTemplate); }

    std::vector<MeshTemplate*> Told;
};

// A one-bone skeleton: an edit re-reads its tree and refreshes entities.
MeshHierarchy* OneBoneSkeleton()
{
    MeshBone bone;
    bone.name.Set("Root");
    bone.paletteIndex = 0;
    const Matrix identity = Matrix::ONE;
    auto* hierarchy = new MeshHierarchy;
    EXPECT_TRUE(hierarchy->SetSkeleton(&bone, &identity, 1, &identity, 1));
    return hierarchy;
}

class MeshTemplateEditTest : public EffectScene
{
protected:
    void SetUp() override
    {
        EffectScene::SetUp();
        Edited.SetHierarchy(0, OneBoneSkeleton());
    }

    Named<MeshTemplate> Edited{"Crate"};
    Named<MeshTemplate> Other{"Barrel"};
};
} // namespace

// An edit reaches every effect and physical-effect entity (derived kinds
// included), whatever their own template; an effect rebuilds exactly the
// elements that draw the edited mesh.
TEST_F(MeshTemplateEditTest, EffectsAndPhysicalEffectsHearOfAnEditedMeshTemplate)
{
    Named<SFXTemplate> effect("Sparks");
    auto* drawsEdited = MeshDrawingElement(&Edited);
    auto* drawsOther = MeshDrawingElement(&Other);
    auto* drawsNothing = MeshDrawingElement(nullptr);
    effect.GetDefinition()->AddElement(drawsEdited);
    effect.GetDefinition()->AddElement(drawsOther);
    effect.GetDefinition()->AddElement(drawsNothing);
    SFXEntity* sparks = SFXEntity::From(CreateInEditor(effect));
    ASSERT_NE(sparks, nullptr);
    SFXContext* context = sparks->GetEffectContext();
    ASSERT_NE(context, nullptr);

    Named<SFXBeamTemplate> beamTemplate("Beam");
    Named<PhysicalEffectTemplate> physicalTemplate("Debris");
    Entity* physical = CreateInGame(physicalTemplate);
    ASSERT_NE(PhysicalEffectEntity::From(physical), nullptr);
    const EntityRenderingContext* physicalContext = physical->GetRenderingContext();

    struct Listener
    {
        const char* what;
        EntityTemplate* bound;
        bool told;
    };
    const Listener listeners[] = {
        {"effect", &effect, true},
        {"beam", &beamTemplate, true},
        {"physical effect", &physicalTemplate, true},
        {"mesh of another template", &Other, false},
    };
    std::vector<ListeningEntity*> entities;
    for (const Listener& listener : listeners)
        entities.push_back(new ListeningEntity(*listener.bound));

    Edited.OnPropertyChanged("Animation tree definition");
    Sync();

    for (size_t i = 0; i < entities.size(); ++i)
    {
        SCOPED_TRACE(listeners[i].what);
        const std::vector<MeshTemplate*> expected =
            listeners[i].told ? std::vector<MeshTemplate*>{&Edited} : std::vector<MeshTemplate*>{};
        EXPECT_EQ(entities[i]->Told, expected);
    }
    EXPECT_EQ(drawsEdited->Refreshes, 1);
    EXPECT_EQ(drawsOther->Refreshes, 0);
    EXPECT_EQ(drawsNothing->Refreshes, 0);
    // Only the element drawing the edited mesh relinks, by its index.
    EXPECT_EQ(Relinks(*context, 0), std::vector<u32>{0});
    EXPECT_EQ(Relinks(*context, 1), std::vector<u32>{});
    EXPECT_EQ(Relinks(*context, 2), std::vector<u32>{});
    // The physical effect keeps its running context.
    EXPECT_EQ(physical->GetRenderingContext(), physicalContext);

    // A template without a skeleton refreshes nobody.
    Other.OnPropertyChanged("Animation tree definition");
    Sync();
    EXPECT_EQ(drawsOther->Refreshes, 0);
    EXPECT_EQ(Relinks(*context, 1), std::vector<u32>{});

    for (ListeningEntity* entity : entities)
        delete entity;
    // The templates live on this stack: their entities go first.
    Manager.DestroyEntity(physical);
    Manager.DestroyEntity(sparks);
    Sync();
}
