/*
 * Checks that the effect template kinds are registered under their type ids, build the right
 * template and entity classes, and expose their properties in a fixed order with known defaults.
 * The first test walks a table of expected rows and follows each one from type id to template to
 * entity. The second reads the static class descriptions, then default-constructed templates.
 */
#include "effects/EffectKinds.h"
#include "effects/particles/ParticleEntity.h"
#include "effects/particles/ParticleTemplate.h"
#include "effects/sfx/PhysicalEffectEntity.h"
#include "effects/sfx/PhysicalEffectTemplate.h"
#include "effects/sfx/SFXBeamEntity.h"
#include "effects/sfx/SFXBeamTemplate.h"
#include "effects/sfx/SFXDefinition.h"
#include "reflection/ClassFactory.h"
#include "reflection/TemplateTypeTable.h"
#include "support/ScopedColorSpace.h"

#include <gtest/gtest.h>

#include <memory>

TEST(EffectKindsTest, EachKindIsMadeByItsTypeIdAndMakesItsEntity)
{
    // Comes before the type table is read and before anything is created by type id, since both
    // lookups below depend on the kinds being present.
    LinkEffectKinds();
    // In gamma colour space the linear conversion hands back the stored
    // wireframe colours, which the table below lists.
    const testsupport::ScopedColorSpace gamma(false);
    // One expected row per kind. TypeId doubles as the index into the type table, and Parent is
    // ENTITY_NULL for a kind that derives from no other effect kind; only the beam has a parent,
    // ENTITY_SFX.
    struct Kind
    {
        u32 TypeId;
        u32 Parent;
        const char* TemplateClass;
        const char* EntityClass;
        Vector Wireframe;
    } const kinds[] = {
        {ENTITY_PARTICLE, ENTITY_NULL, "ParticleTemplate", "ParticleEntity",
         Vector(80.0f / 255.0f, 240.0f / 255.0f, 120.0f / 255.0f, 1.0f)},
        {ENTITY_SFX, ENTITY_NULL, "SFXTemplate", "SFXEntity", Vector(1.0f, 0.0f, 1.0f, 1.0f)},
        {ENTITY_SFXBEAM, ENTITY_SFX, "SFXBeamTemplate", "SFXBeamEntity", Vector(1.0f, 0.0f, 1.0f, 1.0f)},
        {ENTITY_PHYSICALEFFECT, ENTITY_NULL, "PhysicalEffectTemplate", "PhysicalEffectEntity",
         Vector(1.0f, 0.0f, 0.0f, 1.0f)},
    };
    const TemplateTypeEntry* table = GetTemplateTypeTable();
    for (const Kind& kind : kinds)
    {
        // Stops at a missing registration, because the creation by id further down would have
        // nothing to build.
        ASSERT_NE(table[kind.TypeId].m_className, nullptr) << kind.TemplateClass;
        EXPECT_STREQ(table[kind.TypeId].m_className, kind.TemplateClass);
        EXPECT_EQ(table[kind.TypeId].m_parent, kind.Parent) << kind.TemplateClass;

        // The test owns what CreateOfType returns, and the path is only a name: no such resource
        // has to exist.
        std::unique_ptr<EntityTemplate> made(EntityTemplate::CreateOfType("Effects/Any", kind.TypeId));
        ASSERT_NE(made, nullptr) << kind.TemplateClass;
        EXPECT_EQ(made->GetTypeId(), kind.TypeId);
        EXPECT_STREQ(made->GetTemplateClassName(), kind.TemplateClass);
        EXPECT_STREQ(made->GetRTTIClass()->GetClassName(), kind.TemplateClass);
        EXPECT_STREQ(made->GetEntityClassName(), kind.EntityClass);
        EXPECT_FALSE(made->AllowsReadAhead()) << kind.TemplateClass;
        Vector wireframe;
        made->GetWireframeColor().ToLinearVector(wireframe);
        // Compared with a tolerance because the stored colour passes through a conversion to
        // floats, for example 80 / 255 for the particle's red.
        EXPECT_NEAR(wireframe.x, kind.Wireframe.x, 1e-5f) << kind.TemplateClass;
        EXPECT_NEAR(wireframe.y, kind.Wireframe.y, 1e-5f) << kind.TemplateClass;
        EXPECT_NEAR(wireframe.z, kind.Wireframe.z, 1e-5f) << kind.TemplateClass;

        // Declared after the template, so it is destroyed first and never outlives the template
        // that made it.
        std::unique_ptr<Entity> entity(made->CreateEntity());
        ASSERT_NE(entity, nullptr) << kind.TemplateClass;
        EXPECT_STREQ(entity->GetRTTIClass()->GetClassName(), kind.EntityClass);
    }
    EXPECT_TRUE(ParticleTemplate().IsParticleKind());
    EXPECT_FALSE(SFXTemplate().IsParticleKind());
}

TEST(EffectKindsTest, TemplatePropertiesKeepTheirOrderAndDefaults)
{
    const RTTIClass* particle = ParticleTemplate::GetStaticRTTIClass();
    // The size is asserted before indexing, so a missing property fails the test instead of
    // reading past the list.
    ASSERT_EQ(particle->GetProperties().Size(), 2);
    EXPECT_STREQ(particle->GetProperties()[0]->GetName(), "Offscreen processing");
    EXPECT_STREQ(particle->GetProperties()[1]->GetName(), "Particle system definition");

    const char* const sfxOrder[] = {"Activity timer", "Offscreen processing", "Activation at start delay",
                                    "Constant BoundingBox Update Enabled", "Use FSE SFX Color Multiplier"};
    const RTTIClass* sfx = SFXTemplate::GetStaticRTTIClass();
    ASSERT_EQ(sfx->GetProperties().Size(), 5);
    for (i32 i = 0; i < 5; ++i)
        EXPECT_STREQ(sfx->GetProperties()[i]->GetName(), sfxOrder[i]);
    // A class lists just the properties it declares itself: the beam adds none, and the five above
    // reach it through its base class.
    EXPECT_EQ(SFXBeamTemplate::GetStaticRTTIClass()->GetProperties().Size(), 0);
    EXPECT_EQ(SFXBeamTemplate::GetStaticRTTIClass()->GetBaseClass(), sfx);

    SFXTemplate effect;
    EXPECT_EQ(effect.GetActivityTimer(), kSFXActivityTimerGameplay);
    EXPECT_TRUE(effect.UsesFSESFXColorMultiplier());
    ASSERT_NE(effect.GetDefinition(), nullptr);
    // A new template already has a definition object, but one without elements, so callers can ask
    // for the count straight away.
    EXPECT_EQ(effect.GetDefinition()->GetElementCount(), 0);

    PhysicalEffectTemplate physical;
    EXPECT_TRUE(physical.GetDefinition().m_meshTemplatePath.IsEmpty());
    EXPECT_TRUE(physical.GetDefinition().m_particleTemplatePath.IsEmpty());
}
