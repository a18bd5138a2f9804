#include "DelegateTestSupport.h"

#include "app/game/Game.h"
#include "app/game/GameShellServices.h"
#include "filesystem/FileSystem.h"
#include "game/config/DravonGraphicsConfig.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/shelter/DravonScene.h"
#include "resources/templates/EntityTemplate.h"
#include "resources/templates/EntityTemplateStub.h"
#include "resources/templates/TemplateFolder.h"
#include "resources/templates/TemplateManager.h"
#include "scene/ColorEnvelopeEntity.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"
#include "scene/layers/EntityLayer.h"
#include "scene/templates/ColorEnvelopeTemplate.h"
#include "script/LuaWrapper.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The delegate's scene-switch hooks through the engine's own switch, on the
// real script host: what runs in which order, the scene script's name
// rules, the development entities a switch removes, and the outline
// envelopes a scene start makes.
namespace delegatescenehookstest
{
using namespace delegatetest;

// The main script records each hook it is given, and the delegate's scene
// parameters ask for the state `requestedState` names.
constexpr const char* kMainScript = R"(
function Game:OnSwitchScene(name) Record("script:OnSwitchScene " .. tostring(name)) end
function Game:OnDuringSwitchScene() Record("script:OnDuringSwitchScene") end
function Game:OnAfterSwitchScene()
    Record("script:OnAfterSwitchScene")
    NoteDevMarker()
end
function DravonGameDelegate:LoadSceneParams()
    Record("script:LoadSceneParams")
    if requestedState then self:RequestState(requestedState) end
end
)";

// Strings recorded from scripts live as long as the program: the call log
// keeps their addresses.
const char* InternRecorded(const std::string& text)
{
    static std::deque<std::string> kept;
    for (const std::string& held : kept)
    {
        if (held == text)
            return held.c_str();
    }
    kept.push_back(text);
    return kept.back().c_str();
}

int RecordFromScript(lua_State* state)
{
    const char* text = lua_tostring(state, 1);
    RecordGameSystemCall(InternRecorded(text != nullptr ? text : "(nil)"));
    return 0;
}

int NoteDevMarkerFromScript(lua_State*)
{
    RecordGameSystemCall(GetEntityManager().FindEntityByName("DevMarker") != nullptr ? "DevMarker there"
                                                                                     : "DevMarker gone");
    return 0;
}

// A spy state that also records the switch hooks.
class SwitchSpy : public SpyState
{
public:
    SwitchSpy(const char* name, const SpyCalls& calls, const char* beforeSwitch, const char* onSwitch,
              bool gameState = false)
        : SpyState(name, calls, gameState), m_beforeSwitch(beforeSwitch), m_onSwitch(onSwitch)
    {
    }
    void OnBeforeSwitchScene() override { RecordGameSystemCall(m_beforeSwitch); }
    void OnSwitchScene() override { RecordGameSystemCall(m_onSwitch); }

private:
    const char* m_beforeSwitch;
    const char* m_onSwitch;
};

// A dweller's answer to whether it attacks from the shadow: the second
// byte of the two-byte answer.
class ShadowAnswer : public DravonComponent
{
public:
    ShadowAnswer() { SubscribeTo(DRAVON_EVENT_ISATTACKINGFROMSHADOW); }
    void HandleGameEvent(DravonComponentHost&, i32, void* payload, void*) override
    {
        static_cast<u8*>(payload)[1] = attacking ? 1 : 0;
    }
    bool attacking = false;
};

// Templates named in memory, as the template manager names loaded ones.
struct NamedPlainTemplate : EntityTemplate
{
    using Resource::SetResourceName;
};
struct NamedEnvelopeTemplate : ColorEnvelopeTemplate
{
    using Resource::SetResourceName;
};

class DelegateSceneHooks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -20.0f, -100.0f, 1.0f), Vector(100.0f, 20.0f, 100.0f, 1.0f), 10.0f));
        ASSERT_TRUE(GetTemplateManager().Init());
        std::filesystem::create_directories(m_home.Path() + "/common/scripts");
        std::filesystem::create_directories(m_home.Path() + "/scenes/Sub");
        ASSERT_TRUE(testsupport::WriteFileBytes(m_home.Path() + "/common/scripts/Main.lua", kMainScript));
        WriteSceneScript("Bakery");
        WriteSceneScript("Bakery.Night");
        WriteSceneScript("Sub/Cellar");
        ASSERT_TRUE(FileSystem::Get().MountDirectory("common", (m_home.Path() + "/common").c_str()));
        ASSERT_TRUE(FileSystem::Get().MountDirectory("scenes", (m_home.Path() + "/scenes").c_str()));
        ASSERT_TRUE(g_luaWrapper.Init());
        lua_register(g_luaWrapper.GetState(), "Record", &RecordFromScript);
        lua_register(g_luaWrapper.GetState(), "NoteDevMarker", &NoteDevMarkerFromScript);
        m_delegate.LoadMainScript();

        m_game = new SwitchSpy("Game", kGameSpy, "Game::OnBeforeSwitchScene", "Game::OnSwitchScene");
        m_menu = new SwitchSpy("Menu", kMenuSpy, "Menu::OnBeforeSwitchScene", "Menu::OnSwitchScene");
        m_delegate.AppendGameState(m_game);
        m_delegate.AppendGameState(m_menu);
        m_delegate.SetCurrentState(m_game);
        // The state has seen its scene start.
        m_delegate.StartStateAfterSceneStart();
        ClearGameSystemCalls();
        SetGameSystemCallRecording(true);
    }
    void TearDown() override
    {
        m_delegate.DeleteGameStates();
        DravonScene::DestroyRunning();
        g_luaWrapper.Close();
        FileSystem::Get().UnmountAll();
        Manager.Close();
        GetTemplateManager().UnloadAll();
        m_templates.clear();
        GetDravonGraphicsConfig().Reset();
        m_delegate.SetScavengeForTesting(false);
        ClearGameSystemCalls();
    }

    void WriteSceneScript(const std::string& name)
    {
        ASSERT_TRUE(testsupport::WriteFileBytes(m_home.Path() + "/scenes/" + name + ".lua",
                                                "Record('scene:" + name + "')\n"));
    }

    // The engine's switch to `scene`, its hooks reaching the test's
    // delegate; no scene data is read.
    void SwitchTo(const char* scene)
    {
        class NoSceneData final : public GameShellServices
        {
        public:
            bool IsStandaloneBuild() override { return false; }
        } shell;
        Game& game = GetGame();
        GameDelegate* saved = game.GetDelegate();
        game.SetDelegate(&m_delegate);
        game.SetShellServices(&shell);
        game.SwitchScene(scene, 0);
        game.Update(true);
        game.SetShellServices(nullptr);
        game.SetDelegate(saved);
    }

    void SetRequestedState(const char* name)
    {
        const std::string chunk = name != nullptr ? std::string("requestedState = '") + name + "'"
                                                  : std::string("requestedState = nil");
        ASSERT_TRUE(g_luaWrapper.ExecuteString(chunk.c_str()));
    }

    // A template listed at the directory's root under `name`, with `guid`.
    template <class Kind> Kind* ListTemplate(const char* name, const SimpleGUID& guid)
    {
        auto made = std::make_unique<Kind>();
        made->SetResourceName(name);
        made->SetGUID(guid);
        auto* stub = new EntityTemplateStub();
        stub->SetFileName(name);
        stub->SetGUID(guid);
        stub->SetTypeId(made->GetTypeId());
        made->AddRef();
        stub->AdoptTemplate(made.get());
        EXPECT_TRUE(GetTemplateManager().GetRootFolder()->AddStub(stub));
        EXPECT_TRUE(GetTemplateManager().RegisterStub(stub));
        Kind* kept = made.get();
        m_templates.push_back(std::move(made));
        return kept;
    }
    static SimpleGUID GUIDOf(const char* text)
    {
        SimpleGUID guid;
        EXPECT_TRUE(guid.FromString(text));
        return guid;
    }

    Entity* Place(const char* templateName, const char* name, const Vector& at, Entity* parent = nullptr)
    {
        Matrix location = Matrix::ONE;
        location[3] = at;
        Entity* entity = Manager.CreateEntityInGame(templateName, parent, location, 0);
        EXPECT_NE(entity, nullptr) << templateName;
        if (entity != nullptr)
            entity->SetName(name);
        return entity;
    }

    // The recorded calls of the scripts, the scene scripts, the spies and
    // the focus, in order.
    static std::vector<std::string> HookCalls()
    {
        std::vector<std::string> calls;
        for (const std::string& call : CallsSince())
        {
            // The engine's step after the switch ticks the current state.
            if (call.ends_with("::Update") || call.ends_with("::ProcessInput"))
                continue;
            if (call.starts_with("script:") || call.starts_with("scene:") || call.starts_with("Game::") ||
                call.starts_with("Menu::") || call == "DravonFocusData::ReleaseFocus")
                calls.push_back(call);
        }
        return calls;
    }

    testsupport::TempHome m_home;
    EntityManager& Manager = GetEntityManager();
    TestDelegate m_delegate;
    SwitchSpy* m_game = nullptr;
    SwitchSpy* m_menu = nullptr;
    std::vector<std::unique_ptr<EntityTemplate>> m_templates;
};

TEST_F(DelegateSceneHooks, ASwitchRunsTheHooksInTheirStepsAndAppliesTheRequestBeforeTheSceneStarts)
{
    struct Case
    {
        const char* requested;
        std::vector<std::string> applied;
        std::vector<std::string> started;
    };
    const Case cases[] = {
        // Another state: the old one stops and leaves, the new one enters
        // during the switch and starts once the scene does.
        {"Menu",
         {"Game::OnStop", "Game::OnExit", "Menu::OnEnter"},
         {"Menu::OnStart", "Menu::OnAfterSwitchScene"}},
        // The current state: only its OnReenter; it has seen a scene start.
        {"Game", {"Game::OnReenter"}, {"Game::OnAfterSwitchScene"}},
        // A name no state has requests nothing.
        {"Nowhere", {}, {"Game::OnAfterSwitchScene"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.requested);
        m_delegate.SetCurrentState(m_game);
        m_delegate.StartStateAfterSceneStart();
        SetRequestedState(c.requested);
        ClearGameSystemCalls();

        SwitchTo("Bakery");

        std::vector<std::string> expected = {"Game::OnBeforeSwitchScene",
                                             "script:OnSwitchScene Bakery",
                                             "DravonFocusData::ReleaseFocus",
                                             "Game::OnSwitchScene",
                                             "script:OnDuringSwitchScene",
                                             "scene:Bakery",
                                             "script:LoadSceneParams"};
        expected.insert(expected.end(), c.applied.begin(), c.applied.end());
        expected.push_back("script:OnAfterSwitchScene");
        expected.push_back("DravonFocusData::ReleaseFocus");
        expected.insert(expected.end(), c.started.begin(), c.started.end());
        EXPECT_EQ(HookCalls(), expected);
        EXPECT_EQ(m_delegate.GetPendingState(), nullptr);
        EXPECT_NE(GetRunningDravonScene(), nullptr) << "the scene started";
    }
}

TEST_F(DelegateSceneHooks, SceneScriptNamesStayInsideTheScenesFolder)
{
    struct Case
    {
        std::string scene;
        const char* suffix;
        const char* ran; // null: nothing ran
        bool refused;
    };
    const std::string longest(DravonGameDelegate::kSceneScriptNameSize, 'a');
    const Case cases[] = {
        {"Bakery", "", "scene:Bakery", false},
        {"Bakery", "Night", "scene:Bakery.Night", false},
        {"Sub/Cellar", "", "scene:Sub/Cellar", false},
        {"../Bakery", "", nullptr, true},
        {"Sub/../Bakery", "", nullptr, true},
        {"/Bakery", "", nullptr, true},
        {"Sub//Cellar", "", nullptr, true},
        {"Sub/", "", nullptr, true},
        {"Bakery", "../Night", nullptr, true},
        {"Bakery", "Night.lua", nullptr, true},
        {"Bak ery", "", nullptr, true},
        // A name that fits the buffer exactly is tried (there is no such
        // file); one character more is refused, never cut to fit.
        {longest, "", nullptr, false},
        {longest.substr(0, longest.size() - 1), "N", nullptr, true},
    };
    SetRequestedState(nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scene.substr(0, 40) + " / " + c.suffix);
        m_delegate.SetSceneScriptSuffix(NameString(c.suffix));
        ClearGameSystemCalls();
        LogCapture log;

        SwitchTo(c.scene.c_str());

        std::vector<std::string> ran;
        for (const std::string& call : CallsSince())
        {
            if (call.starts_with("scene:"))
                ran.push_back(call);
        }
        EXPECT_EQ(ran, c.ran != nullptr ? std::vector<std::string>{c.ran} : std::vector<std::string>{});
        EXPECT_EQ(log.Count("Scene script refused"), c.refused ? 1 : 0) << log.All();
    }
    m_delegate.SetSceneScriptSuffix(NameString());
}

TEST_F(DelegateSceneHooks, AFinalBuildRemovesTheDevelopmentTemplatesEntitiesBeforeTheScriptHearsOfTheSwitch)
{
    const SimpleGUID removed = m_delegate.GetRemovedTemplateGUIDs()[0];
    ASSERT_EQ(m_delegate.GetRemovedTemplateGUIDs().Size(), 13);
    ListTemplate<NamedPlainTemplate>("DevMarkerKind", removed);
    ListTemplate<NamedPlainTemplate>("CrateKind", GUIDOf("4E4E7E57-0000-4000-8000-000000000001"));
    SetRequestedState(nullptr);

    for (const bool finalBuild : {false, true})
    {
        SCOPED_TRACE(finalBuild ? "final build" : "development build");
        ScopedFinalBuild build(finalBuild);
        Entity* marker = Place("DevMarkerKind", "DevMarker", Vector(1.0f, 0.0f, 0.0f, 1.0f));
        Place("DevMarkerKind", "DevMarkerChild", Vector(1.0f, 1.0f, 0.0f, 1.0f), marker);
        Place("DevMarkerKind", "SecondDevMarker", Vector(2.0f, 0.0f, 0.0f, 1.0f));
        Place("CrateKind", "Crate", Vector(3.0f, 0.0f, 0.0f, 1.0f));
        ClearGameSystemCalls();

        SwitchTo("Bakery");

        const std::vector<std::string> calls = CallsSince();
        const auto noted = [&](const char* note) { return std::count(calls.begin(), calls.end(), note); };
        EXPECT_EQ(noted("DevMarker there"), finalBuild ? 0 : 1);
        EXPECT_EQ(noted("DevMarker gone"), finalBuild ? 1 : 0);
        EXPECT_EQ(Manager.FindEntityByName("SecondDevMarker") == nullptr, finalBuild);
        EXPECT_EQ(Manager.FindEntityByName("DevMarkerChild") == nullptr, finalBuild);
        EXPECT_NE(Manager.FindEntityByName("Crate"), nullptr);
        for (const char* name : {"DevMarker", "DevMarkerChild", "SecondDevMarker", "Crate"})
        {
            if (Entity* left = Manager.FindEntityByName(name))
                Manager.DestroyEntity(left);
        }
    }
}

TEST_F(DelegateSceneHooks, TheSecondShelterLosesItsHighTemporaryEntitiesAndWidensItsFace)
{
    ListTemplate<NamedPlainTemplate>("CrateKind", GUIDOf("4E4E7E57-0000-4000-8000-000000000001"));
    EntityLayer temp;
    temp.SetName("TEMP");
    temp.SetId(200);
    EntityLayer other;
    other.SetName("TEMPORARY");
    other.SetId(201);
    SetRequestedState(nullptr);

    for (const char* scene : {"Bakery", "!WIP/0_home_shelter_B"})
    {
        SCOPED_TRACE(scene);
        const bool fixedUp = std::string(scene) != "Bakery";
        Place("CrateKind", "AtTheLimit", Vector(0.0f, 7.0f, 0.0f, 1.0f))->SetLayer(200);
        Place("CrateKind", "AboveTheLimit", Vector(0.0f, 7.5f, 0.0f, 1.0f))->SetLayer(200);
        Place("CrateKind", "OtherLayerHigh", Vector(0.0f, 9.0f, 0.0f, 1.0f))->SetLayer(201);
        Entity* face = Place("CrateKind", "Face_10m_006", Vector(0.0f, 0.0f, 0.0f, 1.0f));
        face->SetGlobalScale(Vector(2.0f, 2.0f, 2.0f, 0.0f));

        SwitchTo(scene);

        EXPECT_NE(Manager.FindEntityByName("AtTheLimit"), nullptr);
        EXPECT_EQ(Manager.FindEntityByName("AboveTheLimit") == nullptr, fixedUp);
        EXPECT_NE(Manager.FindEntityByName("OtherLayerHigh"), nullptr);
        const Vector& scale = face->GetGlobalScale();
        EXPECT_NEAR(scale.x, fixedUp ? 3.0f : 2.0f, 1e-4f);
        EXPECT_NEAR(scale.y, 2.0f, 1e-4f);
        EXPECT_NEAR(scale.z, fixedUp ? 3.0f : 2.0f, 1e-4f);
        for (const char* name : {"AtTheLimit", "AboveTheLimit", "OtherLayerHigh", "Face_10m_006"})
        {
            if (Entity* left = Manager.FindEntityByName(name))
                Manager.DestroyEntity(left);
        }
    }
}

TEST_F(DelegateSceneHooks, AMissingOrForeignEnvelopeTemplateLeavesItsSlotEmptyAndItsColourTheDefault)
{
    NamedEnvelopeTemplate* selected = ListTemplate<NamedEnvelopeTemplate>(
        "SelectedOutline", GUIDOf("4E4E7E57-0000-4000-8000-000000000011"));
    ASSERT_TRUE(selected->GetEnvelope().AddKey(0, HDRColor(255, 0, 0, 255, 1.0f)));
    ASSERT_TRUE(selected->GetEnvelope().AddKey(1024, HDRColor(0, 0, 255, 255, 1.0f)));
    ListTemplate<NamedPlainTemplate>("NotAnEnvelope", GUIDOf("4E4E7E57-0000-4000-8000-000000000012"));
    DravonGraphicsConfig& graphics = GetDravonGraphicsConfig();
    graphics.m_selectedCharacterOutlineEnvelopeTemplateName = NameString("SelectedOutline");
    graphics.m_hiddenCharacterOutlineEnvelopeTemplateName = NameString("MissingOutline");
    graphics.m_neutralCharacterOutlineEnvelopeTemplateName = NameString("NotAnEnvelope");
    SetRequestedState(nullptr);
    LogCapture log;

    SwitchTo("Bakery");

    ASSERT_NE(m_delegate.GetOutlineEnvelope(DravonGameDelegate::kSelectedOutlineSlot), nullptr);
    for (const i32 slot :
         {0, 2, DravonGameDelegate::kNeutralOutlineSlot, DravonGameDelegate::kHiddenOutlineSlot})
    {
        EXPECT_EQ(m_delegate.GetOutlineEnvelope(slot), nullptr) << "slot " << slot;
    }
    EXPECT_EQ(log.Count("Unable to find template: MissingOutline"), 1) << log.All();
    // The entity of the template of another kind went again: only the
    // envelope is left below the scene root.
    i32 entities = 0;
    for (i32 i = 0; i < Manager.GetRootEntity()->GetChildCount(); ++i)
    {
        if (Manager.GetRootEntity()->GetChild(i) != nullptr)
            ++entities;
    }
    EXPECT_EQ(entities, 1);

    // The friendly colour follows the selected envelope over the game
    // clock's step; the neutral one keeps the default of the scene start.
    const OutlineParams defaults = GetGame().GetDefaultOutlineParams();
    m_delegate.UpdateOutlineColours();
    EXPECT_EQ(m_delegate.GetOutlineParams().m_colorFriendly, HDRColor(255, 0, 0, 255, 1.0f));
    GetGame().GetGameTimer().Tick(0.5f);
    m_delegate.UpdateOutlineColours();
    const HDRColor halfway = m_delegate.GetOutlineParams().m_colorFriendly;
    EXPECT_GT(halfway.b, 0);
    EXPECT_LT(halfway.r, 255);
    EXPECT_EQ(m_delegate.GetOutlineParams().m_colorNeutral, defaults.m_colorNeutral);
    EXPECT_EQ(GetGame().GetOutlineParams().m_colorFriendly, halfway) << "written to the engine";

    // A dweller's new selection starts the animation again.
    m_delegate.ResetOutlineEnvelopes();
    GetGame().GetGameTimer().Tick(0.0f);
    m_delegate.UpdateOutlineColours();
    EXPECT_EQ(m_delegate.GetOutlineParams().m_colorFriendly, HDRColor(255, 0, 0, 255, 1.0f));
}
TEST_F(DelegateSceneHooks,
       TheFriendlyColourIsTheHiddenEnvelopesWhileTheFirstDwellerAttacksFromTheShadowOnAScavenge)
{
    NamedEnvelopeTemplate* selected = ListTemplate<NamedEnvelopeTemplate>(
        "SelectedOutline", GUIDOf("4E4E7E57-0000-4000-8000-000000000011"));
    ASSERT_TRUE(selected->GetEnvelope().AddKey(0, HDRColor(255, 0, 0, 255, 1.0f)));
    NamedEnvelopeTemplate* hidden =
        ListTemplate<NamedEnvelopeTemplate>("HiddenOutline", GUIDOf("4E4E7E57-0000-4000-8000-000000000013"));
    ASSERT_TRUE(hidden->GetEnvelope().AddKey(0, HDRColor(0, 255, 0, 255, 1.0f)));
    GetDravonGraphicsConfig().m_selectedCharacterOutlineEnvelopeTemplateName = NameString("SelectedOutline");
    GetDravonGraphicsConfig().m_hiddenCharacterOutlineEnvelopeTemplateName = NameString("HiddenOutline");
    auto* inGame = new SwitchSpy("Run", kGameSpy, "Run::OnBeforeSwitchScene", "Run::OnSwitchScene", true);
    m_delegate.AppendGameState(inGame);
    SetRequestedState(nullptr);
    SwitchTo("Bakery");
    ASSERT_NE(GetRunningDravonScene(), nullptr);
    DravonGameEntity dweller;
    auto* answer = new ShadowAnswer();
    dweller.AddComponent(answer);
    GetRunningDravonScene()->AddDweller(&dweller);

    struct Case
    {
        bool inGameState;
        bool scavenge;
        bool attacking;
        HDRColor friendly;
    };
    const HDRColor red(255, 0, 0, 255, 1.0f);
    const HDRColor green(0, 255, 0, 255, 1.0f);
    const Case cases[] = {
        {true, true, true, green},
        {true, true, false, red},
        {true, false, true, red},
        {false, true, true, red},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "game state " << c.inGameState << " scavenge " << c.scavenge
                                        << " attacking " << c.attacking);
        m_delegate.SetCurrentState(c.inGameState ? static_cast<DravonGameStateBase*>(inGame) : m_menu);
        m_delegate.SetScavengeForTesting(c.scavenge);
        answer->attacking = c.attacking;
        m_delegate.UpdateOutlineColours();
        EXPECT_EQ(m_delegate.GetOutlineParams().m_colorFriendly, c.friendly);
    }
    GetRunningDravonScene()->RemoveDweller(&dweller);
}
} // namespace delegatescenehookstest
