/*
 * Checks the script methods of the mesh, flag, trigger, scene parameters, animation graph, in-game
 * UI and effect entities. The fixture's helpers build a template in memory and hand it to
 * KeepTemplate; a test spawns entities from it, runs script text and reads the outcome from the
 * C++ entity, the log or the render data. Wrong argument types must make the script fail, while
 * refused but well-typed calls answer a plain value. The trigger test is the exception in using
 * the global g_luaWrapper and not the fixture's own host.
 */
#include "bindings/entities/EntityScriptScene.h"
#include "support/LogCapture.h"
#include "support/SceneParameterFrames.h"

#include "effects/sfx/SFXEntity.h"
#include "effects/sfx/SFXTemplate.h"
#include "renderer/meshes/MeshTemplateRenderingData.h"
#include "scene/FlagEntity.h"
#include "scene/InGameUIEntity.h"
#include "scene/MeshAnimationGraphEntity.h"
#include "scene/MeshEntity.h"
#include "scene/SceneEntity.h"
#include "scene/SceneParametersEntity.h"
#include "scene/animation/AnimationParams.h"
#include "scene/templates/FlagTemplate.h"
#include "scene/templates/InGameUITemplate.h"
#include "scene/templates/MeshAnimationGraphTemplate.h"
#include "scene/templates/MeshTemplate.h"
#include "scene/templates/SceneParametersTemplate.h"
#include "scene/templates/TriggerTemplate.h"
#include "scene/triggers/TriggerEntity.h"
#include "script/LuaWrapper.h"
#include "script/binding/LuaObjectRuntime.h"
#include "ui/UIElement.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <lua.hpp>
#include <string>

// The entity kinds' rows through the real host, over a scene built from
// small templates made in memory.
namespace
{
// The using declaration makes SetResourceName public for whichever template class is passed in, so
// one wrapper serves all kinds. Base must derive from Resource.
template <typename Base> struct Named : Base
{
    using Resource::SetResourceName;
};

Matrix At(float x, float y, float z)
{
    Matrix location = Matrix::ONE;
    location.rows[3] = Vector(x, y, z, 1.0f);
    return location;
}

class EntityKindsTest : public EntityScriptScene
{
protected:
    // Runs while the meshes still exist, because the base TearDown closes the manager and destroys
    // them. Temporary presets set for all meshes are undone here even when a test stops early.
    void TearDown() override
    {
        MeshEntity::ReturnAllMeshesToDefaultShaderPreset();
        EntityScriptScene::TearDown();
    }

    // A mesh template whose mesh data has shader presets of these names.
    MeshTemplate* MakeMeshTemplate(const char* name, std::initializer_list<const char*> presets)
    {
        auto made = std::make_unique<Named<MeshTemplate>>();
        made->SetResourceName(name);
        made->SetTypeId(ENTITY_MESH);
        // Handed over to the template by SetMeshData below; nothing here deletes it.
        auto* data = new MeshTemplateRenderingData();
        for (const char* preset : presets)
        {
            // Presets keep the order of the list, and tests rely on the resulting indices:
            // {"Base", "Default", "Snow"} makes Snow number 2. Each one gets a single default
            // material.
            MeshShaderPreset shaderPreset;
            shaderPreset.m_name = NameString(preset);
            shaderPreset.m_materials.Add(MeshMaterial());
            data->m_shaderPresets.Add(shaderPreset);
        }
        made->SetMeshData(0, data);
        return KeepTemplate<MeshTemplate>(std::move(made));
    }

    FlagTemplate* MakeFlagTemplate()
    {
        auto made = std::make_unique<Named<FlagTemplate>>();
        made->SetResourceName("Waypoint");
        made->SetTypeId(ENTITY_FLAG);
        return KeepTemplate<FlagTemplate>(std::move(made));
    }

    // Properties are set from text, and one that is refused fails the test. A null `luaClass`
    // leaves the trigger without a script class.
    TriggerTemplate* MakeTriggerTemplate(const char* luaClass)
    {
        auto made = std::make_unique<Named<TriggerTemplate>>();
        made->SetResourceName("Zone");
        made->SetTypeId(ENTITY_TRIGGER);
        EXPECT_TRUE(made->SetPropertyFromString("Trigger shape", "1"));
        if (luaClass)
        {
            EXPECT_TRUE(made->SetPropertyFromString("Lua class", luaClass));
        }
        return KeepTemplate<TriggerTemplate>(std::move(made));
    }

    SceneParametersTemplate* MakeSceneParametersTemplate()
    {
        auto made = std::make_unique<Named<SceneParametersTemplate>>();
        made->SetResourceName("Dusk");
        // Differs from the defaults' fog end of 0, so a test can tell from this one value which
        // parameter set reached the renderer.
        EXPECT_TRUE(made->SetPropertyFromString("Fog end", "75"));
        SceneParametersTemplate* kept = KeepTemplate<SceneParametersTemplate>(std::move(made));
        // Comes after the property is set, so that the renderer data is made from a template that
        // already holds the 75.
        kept->CreateRendererData(false);
        return kept;
    }

    // A template of a kind that needs nothing but its type.
    template <typename T> T* MakeKindTemplate(const char* name)
    {
        auto made = std::make_unique<Named<T>>();
        made->SetResourceName(name);
        return KeepTemplate<T>(std::move(made));
    }

    // Joins the tags with single spaces in list order and keeps duplicates, so one string
    // comparison checks content, order and repeats. No tags give an empty string.
    static std::string Tags(const MeshEntity& mesh)
    {
        std::string tags;
        for (const NameString& tag : mesh.GetAnimationTags())
            tags += std::string(tags.empty() ? "" : " ") + tag.c_str();
        return tags;
    }

    // Runs text that must return one value and reads it by Lua's truth rule, so nil counts as
    // false. A script error also gives false but records a failure, so an EXPECT_FALSE around this
    // call cannot pass because of a broken script.
    bool Boolean(const char* text)
    {
        if (!m_host.ExecuteString(text, 1))
        {
            ADD_FAILURE() << text;
            return false;
        }
        const bool value = lua_toboolean(m_state, -1) != 0;
        m_host.Pop(1);
        return value;
    }
};

TEST_F(EntityKindsTest, MountRefusalsAnswerFalseAndSayWhy)
{
    MeshTemplate* meshTemplate = MakeMeshTemplate("Crate", {"Default"});
    Entity* crate = Spawn(meshTemplate, "Crate", "Crate");
    // Lamp is a child of Crate and Rock is not, which separates the two reasons for a refusal. The
    // templates have no hierarchy, so mounting even the child is refused.
    Spawn(meshTemplate, "Lamp", "Lamp", crate);
    Spawn(meshTemplate, "Rock", "Rock");

    // The parent check comes before the hierarchy check: Rock gets the "only children" message
    // although Crate has no hierarchy either. A node given by name appears in the message, a node
    // given by index does not. A nil entity is refused without a word.
    const struct
    {
        const char* call;
        const char* message; // null: refused silently
    } cases[] = {
        {"return Crate:MountEntity('hand', Rock)",
         "Cannot mount Rock to hand in Crate because only children can be mounted"},
        {"return Crate:MountEntity(0, Rock, Matrix:Instance())",
         "Cannot mount Rock to Crate because only children can be mounted"},
        {"return Crate:MountEntity('hand', Lamp, Matrix:Instance())",
         "Cannot mount Lamp to hand in Crate because Crate has no hierarchy"},
        {"return Crate:MountEntity(2, Lamp)", "Cannot mount Lamp to Crate because Crate has no hierarchy"},
        {"return Crate:MountEntity('hand', nil)", nullptr},
        {"return Crate:MountEntity(1, nil, Matrix:Instance())", nullptr},
    };
    for (const auto& c : cases)
    {
        LogCapture log;
        EXPECT_FALSE(Boolean(c.call)) << c.call;
        if (c.message)
        {
            EXPECT_EQ(log.Count(c.message), 1) << c.call << "\n" << log.All();
        }
        else
        {
            EXPECT_EQ(log.Count("Cannot mount"), 0) << c.call << "\n" << log.All();
        }
    }

    LogCapture log;
    // These are script errors and not refusals: a value of the wrong type, or nil where the method
    // needs an entity. MountEntity accepts a nil entity, but the other three do not.
    for (const char* foreign : {"Crate:MountEntity('hand', Vector:Instance())", "Crate:UnmountEntity(nil)",
                                "Crate:SetMountedEntityOffset(nil)", "Crate:AddAnimationTagsFrom(nil)"})
    {
        EXPECT_FALSE(m_host.ExecuteString(foreign)) << foreign;
    }
}

TEST_F(EntityKindsTest, StartAnimationLogsAMissingAnimationUnlessSilenced)
{
    Spawn(MakeMeshTemplate("Crate", {"Default"}), "Crate", "Crate");
    // The script gets this local object itself, under the global "quiet", so it must outlive the
    // script's use of it.
    AnimationParams quiet;
    // The bit that keeps the missing animation out of the log. The answer stays 0 with or without
    // it.
    quiet.Flags |= 0x400;
    ASSERT_TRUE(PushLuaObject(m_state, &quiet, "AnimationParams"));
    lua_setglobal(m_state, "quiet");

    {
        LogCapture log;
        EXPECT_EQ(Number("return Crate:StartAnimation('root', 'Wave')"), 0.0);
        EXPECT_EQ(log.Count("Animation Wave not found in Crate"), 1) << log.All();
    }
    {
        LogCapture log;
        EXPECT_EQ(Number("return Crate:StartAnimation('root', 'Wave', quiet)"), 0.0);
        EXPECT_EQ(log.Count("not found"), 0) << log.All();
    }
    // Drops the script's reference and collects it while the C++ object is still alive, so no
    // script value is left pointing to a local that is gone.
    Run("quiet = nil collectgarbage('collect')");
}

TEST_F(EntityKindsTest, PresetsForAllMeshesChangeOnlyMeshesThatHaveThePreset)
{
    // Preset positions matter below: Hut has Base 0, Default 1 and Snow 2, while Fence lacks Snow.
    MeshEntity* snowy =
        MeshEntity::From(Spawn(MakeMeshTemplate("Hut", {"Base", "Default", "Snow"}), "Hut", "Hut"));
    MeshEntity* plain =
        MeshEntity::From(Spawn(MakeMeshTemplate("Fence", {"Base", "Default"}), "Fence", "Fence"));
    ASSERT_TRUE(snowy && plain);
    // Both meshes start from Base and not from Default, so the later return to 0 shows that each
    // mesh's own preset comes back and not the one named Default.
    Run("Hut:SetShaderPreset('Base') Fence:SetShaderPreset('Base')");
    ASSERT_EQ(snowy->GetShaderPresetIndex(), 0);
    ASSERT_EQ(plain->GetShaderPresetIndex(), 0);

    Run("MeshEntity:TemporarySetShaderPresetForAllMeshes('Snow')");
    EXPECT_EQ(snowy->GetShaderPresetIndex(), 2);
    EXPECT_EQ(plain->GetShaderPresetIndex(), 0) << "a mesh without the preset is left as it is";

    Run("MeshEntity:ReturnAllMeshesToDefaultShaderPreset()");
    EXPECT_EQ(snowy->GetShaderPresetIndex(), 0) << "back to its own preset";
    EXPECT_EQ(plain->GetShaderPresetIndex(), 0);

    // The custom preset wins only when the flag asks for it.
    Run("Hut:SetCustomTemporaryShaderPreset('Default') Fence:TemporarySetShaderPreset('Missing')");
    // Differs from the call for all meshes: asking one mesh for an unknown preset moves it to
    // Default, index 1, whereas the call for all leaves a mesh without the preset untouched.
    EXPECT_EQ(plain->GetShaderPresetIndex(), 1) << "an unknown name falls back to the default preset";
    Run("MeshEntity:TemporarySetShaderPresetForAllMeshes('Snow', MESH_SHADER_PRESET_USE_CUSTOM_TEMPORARY)");
    // Hut does have Snow at index 2, so 1 proves that its custom preset, Default, took precedence
    // over the name in the call.
    EXPECT_EQ(snowy->GetShaderPresetIndex(), 1);
    EXPECT_TRUE(Boolean("return Hut:HasShaderPreset('Snow') and not Fence:HasShaderPreset('Snow')"));
}

TEST_F(EntityKindsTest, FlagIndexRowsWarnOutsideTheirLinks)
{
    FlagTemplate* flagTemplate = MakeFlagTemplate();
    // A and B lie 10 apart and get connected, so A has one neighbour at index 0. C is never
    // connected to A.
    auto* a = static_cast<FlagEntity*>(Spawn(flagTemplate, "A", "A", nullptr, At(0, 0, 0)));
    auto* b = static_cast<FlagEntity*>(Spawn(flagTemplate, "B", "B", nullptr, At(10, 0, 0)));
    Spawn(flagTemplate, "C", "C", nullptr, At(0, 0, 10));
    ASSERT_TRUE(a->ConnectTo(b));
    // Lengths are brought up to date here, before the case file and the rows below ask for
    // neighbour distances.
    a->UpdateConnectionLengths();

    RunCases("entities/kinds/FlagCases.lua");

    // The index 4294967296 is 2^32, which would become 0 if cut to 32 bits and then pass as A's
    // valid first neighbour. The rows demand nil or 0 and a warning with the full number.
    // GetNeighbourDistance also takes a flag in place of an index, and then an unconnected one
    // such as C gives no warning.
    const struct
    {
        const char* call;
        const char* warning; // null: none
    } cases[] = {
        {"A:GetNeighbour(0)", nullptr},
        {"A:GetNeighbour(1)", "[GetNeighbour] index 1 is outside the list of 1"},
        {"A:GetNeighbour(-1)", "[GetNeighbour] index -1 is outside the list of 1"},
        {"assert(A:GetNeighbour(4294967296) == nil)",
         "[GetNeighbour] index 4294967296 is outside the list of 1"},
        {"assert(A:GetNeighbourDistance(2^32) == 0)", "[GetNeighbourDistance] index 4294967296 is outside"},
        {"A:GetNeighbourDistance(1)", "[GetNeighbourDistance] index 1 is outside"},
        {"A:GetNeighbourDistance(C)", nullptr},
        {"A:GetGlobalPositionOnPath(5, 1, Matrix:Instance())",
         "[GetGlobalPositionOnPath] index 5 is outside"},
        {"A:GetPathPositionNearestToGlobalPoint(1, Vector:Instance())",
         "[GetPathPositionNearestToGlobalPoint] index 1 is outside"},
    };
    for (const auto& c : cases)
    {
        LogCapture log;
        Run(c.call);
        // Counts the text shared by all these warnings, so a second warning, or one where none is
        // expected, fails the row too.
        EXPECT_EQ(log.Count("is outside the list"), c.warning ? 1 : 0) << c.call << "\n" << log.All();
        if (c.warning)
        {
            EXPECT_TRUE(log.Contains(c.warning)) << c.call << "\n" << log.All();
        }
    }
}

TEST_F(EntityKindsTest, ClearingATriggerWithoutAHandlerCallsItsScriptMethod)
{
    // Trigger events reach scripts through the program's host.
    EngineScriptBindings bindings{m_game};
    // The bindings go in before Init, and the class is registered after it, before the trigger
    // that names it is spawned.
    g_luaWrapper.SetEngineBindings(&bindings);
    ASSERT_TRUE(g_luaWrapper.Init());
    g_luaWrapper.RegisterClass("Zone", "TriggerEntity");
    ASSERT_TRUE(
        g_luaWrapper.ExecuteString("cleared = 0 function Zone:OnCleared() cleared = cleared + 1 end"));
    // Spawned without a global, since Spawn would set it in the fixture's own Lua state. The lines
    // below set it in the wrapper's state, where this test's scripts run.
    Entity* zone = Spawn(MakeTriggerTemplate("Zone"), "Gate");
    g_luaWrapper.PushObject(zone);
    lua_setglobal(g_luaWrapper.GetState(), "gate");

    LogCapture run;
    // Each of the two clears calls OnCleared once, even though nothing is inside, so the counter
    // reaches 2. The results are read from the top down: -3 is the counter, -2 the number of
    // entities inside and -1 the active state.
    ASSERT_TRUE(g_luaWrapper.ExecuteString("gate:ClearInsideList() TriggerEntity:ClearAllTriggers() "
                                           "return cleared, gate:GetEntitiesInsideCount(), gate:IsActive()",
                                           3))
        << run.All();
    EXPECT_EQ(g_luaWrapper.ToDouble(-3), 2.0);
    EXPECT_EQ(g_luaWrapper.ToDouble(-2), 0.0);
    g_luaWrapper.Pop(3);

    LogCapture log;
    ASSERT_TRUE(g_luaWrapper.ExecuteString("return gate:GetEntityInside(0)", 1));
    EXPECT_TRUE(lua_isnil(g_luaWrapper.GetState(), -1));
    g_luaWrapper.Pop(1);
    EXPECT_EQ(log.Count("[GetEntityInside] index 0 is outside the list of 0"), 1) << log.All();
    // A nil entity is a script error here, unlike the bad index above, which only warns and
    // answers nil.
    EXPECT_FALSE(g_luaWrapper.ExecuteString("return gate:IsInside(nil)", 1));

    // Order matters: the entities go while the wrapper can still release their script values, then
    // the Lua state closes, and last the pointer to the local bindings is cleared before they go
    // out of scope. TearDown closes the manager once more.
    m_manager.Close();
    g_luaWrapper.Close();
    g_luaWrapper.SetEngineBindings(nullptr);
}

TEST_F(EntityKindsTest, SceneParametersOverrideKeepsTheActiveBoxAndResetGoesFirst)
{
    // The render side shows which set arrived: the template's fog end is 75,
    // the defaults' 0.
    testsupport::SceneDataSession session;
    auto fogEnd = [](const SceneParametersWrapper* set) { return set->Post.FogAndGlow.y; };
    // Both boxes share this template and so the same fog end. Which box is active can therefore be
    // told only from the GUID.
    SceneParametersTemplate* dusk = MakeSceneParametersTemplate();
    Entity* first = Spawn(dusk, "First", "First");
    Entity* second = Spawn(dusk, "Second", "Second");
    SceneEntity* root = SceneParametersEntity::GetSceneRoot();
    ASSERT_NE(root, nullptr);

    Run("First:Activate()");
    EXPECT_EQ(root->GetActiveSceneParamBox(), first->GetGUID());
    EXPECT_EQ(testsupport::SceneDataSession::Finished().Post.FogAndGlow.y, 75.0f);

    // Second's parameters are laid over the scene as an override with no blend time, while First
    // stays the active box.
    Run("Second:Activate(ACTIVATESCENEPARAMSETFLAG_OVERRIDEMODE, 0)");
    EXPECT_EQ(root->GetActiveSceneParamBox(), first->GetGUID()) << "an override leaves the active box";
    EXPECT_TRUE(session.Settled().IsOverrideActive());

    // Reset: the defaults at once, then the blend to the box from there, on
    // the system clock.
    Run("Second:Activate(ACTIVATESCENEPARAMSETFLAG_RESET + ACTIVATESCENEPARAMSETFLAG_BYSYSTEMTIME, 2)");
    EXPECT_EQ(root->GetActiveSceneParamBox(), second->GetGUID());
    // One second into a blend of two, from the defaults' 0 to the template's 75, the fog end is 0
    // + 75 * 1 / 2 = 37.5. Without the reset the blend would not have started from 0.
    testsupport::PostFrameAfter(1.0);
    EXPECT_NEAR(fogEnd(session.Settled().GetCurrentSet()), 37.5f, 0.01f);
    EXPECT_TRUE(session.Settled().IsOverrideActive()) << "the reset does not end the override";

    Run("SceneParametersEntity:DeactivateOverrideParams()");
    EXPECT_FALSE(session.Settled().IsOverrideActive());

    // Sends a null set straight to the renderer without touching the root's active box, so the 75
    // read afterwards shows that the script call applied that box again.
    GetRendererSceneData().ApplySceneParameters(nullptr, 0, 0.0f);
    Run("SceneParametersEntity:ActivateDefaultSceneParams()");
    EXPECT_EQ(fogEnd(&testsupport::SceneDataSession::Finished()), 75.0f) << "the active box again";
}

TEST_F(EntityKindsTest, AnimationTagsFormAListWithoutDuplicates)
{
    MeshTemplate* meshTemplate = MakeMeshTemplate("Crate", {"Default"});
    MeshEntity* crate = MeshEntity::From(Spawn(meshTemplate, "Crate", "Crate"));
    MeshEntity* barrel = MeshEntity::From(Spawn(meshTemplate, "Barrel", "Barrel"));
    ASSERT_TRUE(crate && barrel);

    // The steps build on each other, so their order cannot change. Copying Barrel's "wet cold" to
    // a Crate that holds "wet" adds only "cold"; with false the duplicate check is off and the
    // list becomes "wet cold wet cold". Removing a tag takes out every copy, which leaves "cold
    // cold".
    const struct
    {
        const char* call;
        const char* crateTags;
        const char* barrelTags;
    } steps[] = {
        {"Crate:AddAnimationTag('wet') Crate:AddAnimationTag('wet')", "wet", ""},
        {"Barrel:AddAnimationTag('wet') Barrel:AddAnimationTag('cold')", "wet", "wet cold"},
        {"Crate:AddAnimationTagsFrom(Barrel)", "wet cold", "wet cold"},
        {"Crate:AddAnimationTagsFrom(Barrel, false)", "wet cold wet cold", "wet cold"},
        {"Crate:RemoveAnimationTag('wet')", "cold cold", "wet cold"},
        {"Barrel:RemoveAnimationTagsFrom(Crate)", "cold cold", "wet"},
        {"Crate:ResetAnimationTags()", "", "wet"},
    };
    for (const auto& step : steps)
    {
        Run(step.call);
        EXPECT_EQ(Tags(*crate), step.crateTags) << step.call;
        EXPECT_EQ(Tags(*barrel), step.barrelTags) << step.call;
    }
}

TEST_F(EntityKindsTest, SetControlledMeshDrivesTheRootNodeUnlessNamed)
{
    Spawn(MakeMeshTemplate("Crate", {"Default"}), "Crate", "Crate");
    auto* graph = static_cast<MeshAnimationGraphEntity*>(
        Spawn(MakeKindTemplate<MeshAnimationGraphTemplate>("Walker"), "Walker", "Walker"));
    ASSERT_NE(graph, nullptr);

    // Without a node name the graph drives "root"; the next call replaces that with the name
    // given, for the same mesh.
    Run("Walker:SetControlledMesh(Crate)");
    EXPECT_EQ(graph->GetControlledMesh(), m_manager.FindEntityByName("Crate"));
    EXPECT_STREQ(graph->GetTreeNode().c_str(), "root");
    Run("Walker:SetControlledMesh(Crate, 'spine')");
    EXPECT_STREQ(graph->GetTreeNode().c_str(), "spine");
    // Passing nil releases the mesh and is no error, while an entity that is not a mesh makes the
    // script fail.
    Run("Walker:SetControlledMesh(nil)");
    EXPECT_EQ(graph->GetControlledMesh(), nullptr);
    EXPECT_FALSE(m_host.ExecuteString("Walker:SetControlledMesh(Walker)")) << "not a mesh";
}

// The entity destroys the widget it replaces; a script that still holds that
// widget gets an error, never the freed element.
TEST_F(EntityKindsTest, SetUIElementDestroysTheReplacedWidgetAndItsScriptValue)
{
    auto* panel =
        static_cast<InGameUIEntity*>(Spawn(MakeKindTemplate<InGameUITemplate>("Panel"), "Panel", "Panel"));
    ASSERT_NE(panel, nullptr);
    // Plain new without a delete here: the panel takes each widget over when it is set and
    // destroys it when another widget or nil replaces it.
    auto* first = new UIElement;
    auto* second = new UIElement;
    ASSERT_TRUE(PushLuaObject(m_state, first, "UIElement"));
    lua_setglobal(m_state, "first");
    ASSERT_TRUE(PushLuaObject(m_state, second, "UIElement"));
    lua_setglobal(m_state, "second");

    // The second call passes the widget the panel already holds. It must not be treated as a
    // replacement, which would destroy the very widget being set.
    Run("Panel:SetUIElement(first) Panel:SetUIElement(first)");
    EXPECT_EQ(panel->GetUIElement(), first) << "setting the same widget again keeps it";
    EXPECT_EQ(panel->GetEdgeX(), 0.0f);
    EXPECT_EQ(panel->GetEdgeY(), 0.0f);

    Run("Panel:SetUIElement(second)");
    EXPECT_EQ(panel->GetUIElement(), second);
    // The script global still exists, but its value no longer stands for a widget, so the call
    // fails before it changes the panel: second stays in place.
    EXPECT_FALSE(m_host.ExecuteString("Panel:SetUIElement(first)")) << "the destroyed widget is released";
    EXPECT_EQ(panel->GetUIElement(), second);

    // Clearing with nil destroys the held widget just as a replacement does, so the script's
    // "second" is refused afterwards.
    Run("Panel:SetUIElement(nil)");
    EXPECT_EQ(panel->GetUIElement(), nullptr);
    EXPECT_FALSE(m_host.ExecuteString("Panel:SetUIElement(second)"));
    EXPECT_FALSE(m_host.ExecuteString("Panel:SetUIElement(Panel)")) << "not a widget";
}

// The effect rows whose argument scripts may leave out: a loop name (none
// breaks every loop) and the delete-at-stop switch.
TEST_F(EntityKindsTest, EffectRowsTakeTheirOptionalArguments)
{
    auto* fire = static_cast<SFXEntity*>(Spawn(MakeKindTemplate<SFXTemplate>("Fire"), "Fire", "Fire"));
    ASSERT_NE(fire, nullptr);
    // Leaving the name out and passing nil must both be accepted. No loop is playing here, so the
    // rows check only that the calls run without a script error.
    for (const char* call :
         {"Fire:BreakLoop()", "Fire:BreakLoop(nil)", "Fire:BreakLoop('Burn')", "Fire:SetDeleteAtStop()"})
        EXPECT_TRUE(m_host.ExecuteString(call)) << call;
    // SetDeleteAtStop() was called without an argument just before, so this reads the value that
    // the missing argument stands for.
    EXPECT_FALSE(fire->IsDeleteAtStop()) << "the switch's default is off";
}

TEST_F(EntityKindsTest, KindCases)
{
    // Two entities from one template, whose only preset is Default. The case file finds them as
    // the globals Crate and Barrel and holds the expectations itself.
    MeshTemplate* meshTemplate = MakeMeshTemplate("Crate", {"Default"});
    Spawn(meshTemplate, "Crate", "Crate");
    Spawn(meshTemplate, "Barrel", "Barrel");
    RunCases("entities/kinds/KindCases.lua");
}
} // namespace
