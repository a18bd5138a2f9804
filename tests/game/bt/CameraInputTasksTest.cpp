// The camera and input tasks on the game's real camera (its controller at a
// window size, a running scene with a camera box), the game object's input
// switches and the delegate: the camera position by name before tag, its
// offset and easing; the zoom for each curve, also while the camera is
// blocked; the vertical offset and the camera block; the gamepad, camera
// unlock and mouse switches, also when only evaluated; and the gamepad gate.
#include "game/bt/tasks/CameraInputTasks.h"
#include "../flow/DelegateTestSupport.h"
#include "../flow/GameCameraStage.h"
#include "GameTaskFixture.h"
#include "TaskParameterTable.h"
#include "ai/generic/BTTaskPrioritySelector.h"
#include "ai/generic/BTTaskSequence.h"
#include "app/camera/CameraSubcontrollers.h"
#include "app/camera/GameCameraContext.h"
#include "game/bt/GameTaskClasses.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/flow/DravonFocusData.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "input/InputKeys.h"
#include "input/InputManager.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace camerainputtaskstest
{
constexpr const char* kNeitherLine = "Either CameraPosName or CameraPosTag must be set";

// Puts the delegate, the camera and the main parameters, which are shared by the whole test
// program, into a known state and restores what it changed. The stage supplies the window size,
// the scene and the frames.
class CameraInputTasks : public GameTaskFixture
{
protected:
    void SetUp() override
    {
        GameTaskFixture::SetUp();
        // These parameters are global and would change the zoom of later tests, so all four are
        // saved first. The index in m_savedFov is the same here and in TearDown.
        DravonMainParams& params = GetDravonMainParams();
        m_savedFov[0] = params.m_cameraFOV;
        m_savedFov[1] = params.m_cameraMinFOV;
        m_savedFov[2] = params.m_cameraMaxFOV;
        m_savedFov[3] = params.m_cameraMaxWidescreenFOV;
        // A field of view of 30 to 50 degrees: zoom 0.5 is the start's 40.
        params.m_cameraFOV = 40.0f;
        params.m_cameraMinFOV = 30.0f;
        params.m_cameraMaxFOV = 50.0f;
        params.m_cameraMaxWidescreenFOV = 50.0f;
        m_savedGamepadBlock = GetGame().IsGamepadInputBlocked();
        m_savedMouseEnabled = GetDravonGameDelegate().IsMouseInputEnabled();
        GetDravonGameDelegate().SetPauseFlag(false);
        // The delegate is given a pointer to a member of this fixture, so TearDown must take it
        // back before the fixture goes.
        GetDravonGameDelegate().SetInput(&m_input);
        m_stage.StartScene(-100.0f, 100.0f, -100.0f, 100.0f);
        // Comes after the field of view was replaced, because the start zoom of 0.5 that the zoom
        // test counts on depends on those limits.
        Camera().Setup();
        m_stage.Refresh();
    }
    void TearDown() override
    {
        // The focus may still point at an agent's entity after a failed assertion, so it is
        // cleared before the base teardown lets the agents go.
        GetDravonGameDelegate().GetFocusData().SetFocusedDweller(nullptr);
        GameTaskFixture::TearDown();
        GetDravonGameDelegate().SetInput(nullptr);
        GetGame().SetGamepadInputBlocked(m_savedGamepadBlock);
        // The block's value at start-up; the game object has no query.
        GetGame().SetMouseInputBlocked(false);
        GetDravonGameDelegate().SetMouseInputEnabled(m_savedMouseEnabled);
        DravonMainParams& params = GetDravonMainParams();
        params.m_cameraFOV = m_savedFov[0];
        params.m_cameraMinFOV = m_savedFov[1];
        params.m_cameraMaxFOV = m_savedFov[2];
        params.m_cameraMaxWidescreenFOV = m_savedFov[3];
    }

    static DravonGameCamera& Camera() { return GetDravonGameCamera(); }
    static VCRTSCameraSubcontroller& Rts()
    {
        VCRTSCameraSubcontroller* rts = Camera().GetSubcontroller();
        // EXPECT instead of ASSERT, because ASSERT needs a function that returns void.
        EXPECT_NE(rts, nullptr);
        return *rts;
    }

    // An item of the world named `name` at (x, 0, z), tagged `tag` when
    // given; the entity manager owns it.
    DravonItemEntity* PlaceItem(const char* name, float x, float z, const char* tag = nullptr)
    {
        m_itemTemplate.SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);
        auto* item = new DravonItemEntity();
        item->InitFromTemplate(&m_itemTemplate, CompoundEntity::kCreationFlagNoParts);
        item->SetName(name);
        // Hanging the item under the root entity places it in the world where the camera task can
        // find it.
        item->SetParent(GetEntityManager().GetRootEntity());
        item->SetGlobalPosition(Vector(x, 0.0f, z, 1.0f));
        if (tag != nullptr)
            item->AddTag(NameString(tag));
        return item;
    }

    // One update of a tree made of `task` alone, for a new agent.
    i32 RunOnce(BehaviourNode* task) { return Step(MakeAgent(Own(task))); }

private:
    // Declared before the stage: the items made from it go with the stage's
    // world, so it must outlive the stage.
    DravonItemEntityTemplate m_itemTemplate;

protected:
    GameCameraStage m_stage{1280, 720};
    delegatetest::ScriptedInput m_input;

private:
    float m_savedFov[4] = {};
    bool m_savedGamepadBlock = false;
    bool m_savedMouseEnabled = true;
};

TEST_F(CameraInputTasks, TheClassesAreRegisteredWithTheirParameters)
{
    // Comes before the first lookup by class name, as in the tests below that create their nodes
    // by name.
    LinkGameTaskClasses();
    const u32 in = kBehaviourPropertyListenable;
    // Each parameter is given as its name, flags and default text, in order of declaration.
    ExpectTaskParameters("BTTaskDravonBlockCamera", {{"Block", in, "0"}});
    ExpectTaskParameters("BTTaskDravonSetCameraPosition", {{"CameraPosName", in, ""},
                                                           {"LerpTime", in, "0.000000"},
                                                           {"HalfSineInterpolation", in, "0"},
                                                           {"CameraPosOffset", in, "0.000000 0.000000 0.000000 1.000000"},
                                                           {"CameraPosTag", in, ""}});
    ExpectTaskParameters("BTTaskDravonSetCameraVerticalFocusOffset", {{"Offset", in, "0.000000"}});
    // The default curve "5" is the last name in the list checked below, "None": unless told
    // otherwise, the task sets the zoom without a blend.
    ExpectTaskParameters("BTTaskDravonSetCameraZoom", {{"Zoom", in, "1.000000"},
                                                       {"Instant", in, "0"},
                                                       {"Curve type", 0x80, "5"},
                                                       {"Duration", 0, "0.000000"}});
    ExpectTaskParameters("BTTaskDravonForceBlockGamepadInput", {{"BlockInput", in, "0"}});
    ExpectTaskParameters("BTTaskDravonForceUnlockGamepadCamera", {{"UnlockCamera", in, "0"}});
    ExpectTaskParameters("ZK_BTTaskDravonBlockMouseInput", {{"BlockMouseInput", in, "0"}});
    ExpectTaskParameters("BTTaskDravonDwellerIsControlledWithGamepad", {{"InvertCondition", 0, "0"}});

    // The position task is of version 2; its last three parameters came
    // with it.
    const RTTIClass* position = RTTIClassRegistry::GetInstance().FindClass("BTTaskDravonSetCameraPosition");
    EXPECT_EQ(position->GetVersion(), 2u);
    const u32 since[] = {0, 0, 2, 2, 2};
    for (i32 i = 0; i < 5; ++i)
        EXPECT_EQ(position->GetProperties()[i]->GetSinceVersion(), since[i]) << i;
    // The curve names, index = stored value.
    const RTTIProperty* curve =
        RTTIClassRegistry::GetInstance().FindClass("BTTaskDravonSetCameraZoom")->FindPropertyInHierarchy("Curve type");
    ASSERT_NE(curve, nullptr);
    const auto* names = static_cast<const char* const*>(curve->GetExtraData());
    ASSERT_NE(names, nullptr);
    // The position of a name is the number a tree stores, so moving an entry would change what
    // existing trees mean. The zoom test uses the same numbers.
    const char* const expected[] = {"Linear", "Square", "Inverted Square", "HalfSine", "Follow target", "None"};
    for (i32 i = 0; i < 6; ++i)
        EXPECT_STREQ(names[i], expected[i]) << i;
    // The list has no count; the null after the sixth name is what ends it.
    EXPECT_EQ(names[6], nullptr);
}

TEST_F(CameraInputTasks, TheCameraGoesToTheNamedEntityElseToATaggedItemPlusTheOffsetAtOnce)
{
    // Each item has both a name and a tag, and the tags differ, so finding one by the other's key
    // would put the camera in the wrong place.
    PlaceItem("Stove", 10.0f, 5.0f, "Decoy");
    PlaceItem("Window", -20.0f, 4.0f, "CameraSpot");
    // The offset is (1, 2, 3). By name, (10, 5) becomes (11, 8); by tag, (-20, 4) becomes (-19,
    // 7). Failing rows expect (0, 0), where the camera is put before each run.
    const struct
    {
        const char* what;
        const char* name;
        const char* tag;
        i32 result;
        // Where the camera stands afterwards (x, z), its height kept.
        float x, z;
        bool neitherLine;
    } cases[] = {
        {"by name", "Stove", "", 0, 11.0f, 8.0f, false},
        {"by tag", "", "CameraSpot", 0, -19.0f, 7.0f, false},
        {"the name wins over the tag", "Stove", "CameraSpot", 0, 11.0f, 8.0f, false},
        {"an unknown name, the tag ignored", "Nobody", "CameraSpot", 1, 0.0f, 0.0f, false},
        {"an unknown tag", "", "NoSuchTag", 1, 0.0f, 0.0f, false},
        {"neither", "", "", 1, 0.0f, 0.0f, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Camera().SetPosition(Vector(0.0f, 25.0f, 0.0f, 1.0f));
        m_log.Clear();
        auto* task = new BTTaskDravonSetCameraPosition();
        Set(*task, "CameraPosName", c.name);
        Set(*task, "CameraPosTag", c.tag);
        // The 2 is the offset's height and must have no effect: the camera is expected to stay at
        // 25.
        Set(*task, "CameraPosOffset", "1 2 3 1");
        EXPECT_EQ(RunOnce(task), c.result);
        EXPECT_EQ(Camera().GetPosition(), Vector(c.x, 25.0f, c.z, 1.0f));
        // LerpTime was left at its default of 0, so the move is over within the task's own update.
        EXPECT_FALSE(Camera().IsMoving());
        // The line is for two empty parameters; a name or tag that finds nothing fails without it.
        EXPECT_EQ(m_log.Contains(kNeitherLine), c.neitherLine);
    }
}

TEST_F(CameraInputTasks, ATimedMoveEasesLinearlyOrByAHalfSine)
{
    PlaceItem("Stove", 40.0f, 0.0f);
    // A quarter of the way through the time the two easings stand apart.
    ASSERT_GT(std::fabs(ShapeBlendFraction(0.25f, 1) - ShapeBlendFraction(0.25f, 3)), 0.01f);
    // Each row pairs the parameter's text with the easing kind that the expected position is
    // computed from.
    const struct
    {
        const char* halfSine;
        i32 kind;
    } cases[] = {{"0", BTTaskDravonSetCameraPosition::kLinearMove},
                 {"1", BTTaskDravonSetCameraPosition::kHalfSineMove}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.halfSine);
        Camera().SetPosition(Vector(0.0f, 25.0f, 0.0f, 1.0f));
        auto* task = new BTTaskDravonSetCameraPosition();
        Set(*task, "CameraPosName", "Stove");
        Set(*task, "LerpTime", "2");
        Set(*task, "HalfSineInterpolation", c.halfSine);
        // The task succeeds at once and does not wait for the move, which goes on in the frames
        // below.
        EXPECT_EQ(RunOnce(task), 0);
        EXPECT_TRUE(Camera().IsMoving());
        EXPECT_EQ(Rts().GetDriveState(), kDriveTimed);
        EXPECT_EQ(Rts().GetDriveTarget(), Vector(40.0f, 25.0f, 0.0f, 1.0f));
        // Half a second of the two is a quarter of the time, so x must be 40 times the eased
        // fraction at 0.25.
        m_stage.Frame(0.5f);
        EXPECT_NEAR(Camera().GetPosition().x, 40.0f * ShapeBlendFraction(0.25f, c.kind), 1e-3f);
        // Together 2.5 seconds, past the end of the move: the camera must stop at 40 and not run
        // beyond it.
        m_stage.Frame(2.0f);
        Camera().Update();
        EXPECT_FALSE(Camera().IsMoving());
        EXPECT_NEAR(Camera().GetPosition().x, 40.0f, 1e-4f);
    }
}

TEST_F(CameraInputTasks, WithoutAnAgentThePositionTaskFailsAndTheCameraStays)
{
    PlaceItem("Stove", 10.0f, 5.0f);
    Camera().SetPosition(Vector(0.0f, 25.0f, 0.0f, 1.0f));
    auto* task = new BTTaskDravonSetCameraPosition();
    Set(*task, "CameraPosName", "Stove");
    // Own keeps the node alive while the instance below, built by hand, uses it.
    Own(task);
    // A tree entity that belongs to nobody.
    BehaviourTreeEntity lone;
    // MakeAgent would supply a game entity, so the tree is built and ticked directly on a bare
    // tree entity. The named item does exist, which leaves the missing agent as the reason for the
    // failure.
    BehaviourTreeInstance instance(&lone);
    ASSERT_TRUE(instance.Build(task));
    EXPECT_EQ(instance.TickTree(task), 1);
    // The fixture does not know this instance, so the task's data in it is released here, before
    // the instance goes out of scope.
    task->ReleaseInstanceData(instance, 0);
    EXPECT_EQ(Camera().GetPosition(), Vector(0.0f, 25.0f, 0.0f, 1.0f));
}

TEST_F(CameraInputTasks, TheZoomIsSetOrBlendedByTheCurveAlsoWhileTheCameraIsBlocked)
{
    const struct
    {
        const char* what;
        const char* curve;
        const char* instant;
        bool blocked;
        // Set at once (no curve), or else a blend of that curve is started.
        bool blend;
    } cases[] = {
        {"no curve, instant", "5", "1", false, false},
        {"no curve, smoothed", "5", "0", false, false},
        {"no curve while blocked", "5", "1", true, false},
        {"linear", "0", "0", false, true},
        {"linear, instant ignored", "0", "1", false, true},
        {"square", "1", "0", false, true},
        {"inverted square", "2", "0", false, true},
        {"half sine while blocked", "3", "0", true, true},
        {"follow target", "4", "0", false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Brings zoom, curve and field of view back to the start, since each row leaves the camera
        // at 0.9.
        Camera().Setup();
        // Read before the task runs, because the smoothed row must still find this value right
        // after it.
        const float startFov = Rts().GetFOV();
        Camera().SetBlocked(c.blocked);
        auto* task = new BTTaskDravonSetCameraZoom();
        Set(*task, "Zoom", "0.9");
        Set(*task, "Curve type", c.curve);
        Set(*task, "Instant", c.instant);
        Set(*task, "Duration", "1");
        EXPECT_EQ(RunOnce(task), 0);
        // The task may have to get past the block to set the zoom, but the block itself must come
        // out unchanged in both directions.
        EXPECT_EQ(Camera().IsBlocked(), c.blocked) << "the block as it was found";
        const float targetFov = Camera().FieldOfViewForZoom(0.9f);
        if (!c.blend)
        {
            EXPECT_FLOAT_EQ(Camera().GetZoom(), 0.9f);
            EXPECT_FLOAT_EQ(Camera().GetTargetFieldOfView(), targetFov);
            EXPECT_EQ(Camera().GetZoomCurve(), kDravonZoomCurveNone);
            // Without a curve, zoom and target change at once in either case. "Instant" decides
            // whether the actual field of view jumps there too or still stands at its start value
            // after the task.
            EXPECT_FLOAT_EQ(Rts().GetFOV(), c.instant[0] == '1' ? targetFov : startFov);
            continue;
        }
        EXPECT_FLOAT_EQ(Camera().GetZoom(), 0.5f) << "a blend moves the zoom in the updates";
        // The digit of the parameter is the curve's stored value: "3" gives 3, the half sine.
        EXPECT_EQ(Camera().GetZoomCurve(), c.curve[0] - '0');
        EXPECT_FLOAT_EQ(Camera().GetZoomStart(), 0.5f);
        EXPECT_FLOAT_EQ(Camera().GetZoomTarget(), 0.9f);
        EXPECT_FLOAT_EQ(Camera().GetZoomDuration(), 1.0f);
        // Updates of a tenth of a second: still on the way after 0.9 s of
        // the second, over (and near the target) by 1.2 s.
        for (i32 i = 0; i < 9; ++i)
        {
            m_stage.Frame(0.1f);
            Camera().Update();
        }
        // The bounds are loose on purpose: the curves are at different points after 0.9 s, but
        // each must have left 0.5 and not yet reached 0.9.
        EXPECT_GT(Camera().GetZoom(), 0.5f);
        EXPECT_LT(Camera().GetZoom(), 0.9f);
        EXPECT_EQ(Camera().GetZoomCurve(), c.curve[0] - '0');
        for (i32 i = 0; i < 3; ++i)
        {
            m_stage.Frame(0.1f);
            Camera().Update();
        }
        EXPECT_EQ(Camera().GetZoomCurve(), kDravonZoomCurveNone);
        EXPECT_NEAR(Camera().GetZoom(), 0.9f, 0.1f);
        // Still blocked after twelve updates, so in the half sine row the blend ran to its end
        // under the block.
        EXPECT_EQ(Camera().IsBlocked(), c.blocked);
    }
}

TEST_F(CameraInputTasks, TheCameraBlockAndTheVerticalOffsetAreSetAsGiven)
{
    const struct
    {
        const char* block;
        const char* offset;
        bool blocked;
        float vertical;
    } cases[] = {{"1", "2.5", true, 2.5f}, {"0", "-1", false, -1.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.block);
        // Starts from the opposite state, so the task has to change something in both rows.
        Camera().SetBlocked(!c.blocked);
        auto* block = new BTTaskDravonBlockCamera();
        Set(*block, "Block", c.block);
        EXPECT_EQ(RunOnce(block), 0);
        EXPECT_EQ(Camera().IsBlocked(), c.blocked);
        auto* offset = new BTTaskDravonSetCameraVerticalFocusOffset();
        Set(*offset, "Offset", c.offset);
        EXPECT_EQ(RunOnce(offset), 0);
        EXPECT_FLOAT_EQ(Camera().GetVerticalFocusOffset(), c.vertical);
    }
}

// The three switches the input tasks set, each read where it lives.
enum class InputSwitch
{
    GamepadInputBlock,
    GamepadCameraUnlock,
    MouseInputBlock,
};
// Ties a switch to the task class and the parameter that set it, so the tests below can treat all
// three alike.
struct SwitchCase
{
    InputSwitch which;
    const char* className;
    const char* parameter;
};
// The mouse test takes its entry by index 2, so the order matters.
const SwitchCase kSwitches[] = {
    {InputSwitch::GamepadInputBlock, "BTTaskDravonForceBlockGamepadInput", "BlockInput"},
    {InputSwitch::GamepadCameraUnlock, "BTTaskDravonForceUnlockGamepadCamera", "UnlockCamera"},
    {InputSwitch::MouseInputBlock, "ZK_BTTaskDravonBlockMouseInput", "BlockMouseInput"},
};

// Whether the switch is on. The game object does not report its mouse
// block; the delegate's flag stands for it (checked against the game's
// buttons in the mouse test).
bool SwitchIsOn(InputSwitch which)
{
    switch (which)
    {
    case InputSwitch::GamepadInputBlock:
        return GetGame().IsGamepadInputBlocked();
    case InputSwitch::GamepadCameraUnlock:
        return GetDravonGameCamera().IsGamepadCameraUnlocked();
    case InputSwitch::MouseInputBlock:
        // The delegate keeps "enabled" while the task sets "blocked", hence the negation.
        return !GetDravonGameDelegate().IsMouseInputEnabled();
    }
    return false;
}

// Creates the node through the class factory by name, so LinkGameTaskClasses has to run first. The
// caller takes the node over.
BehaviourNode* MakeSwitch(const SwitchCase& c, const char* value)
{
    auto* node = static_cast<BehaviourNode*>(ClassFactory::Create(c.className));
    EXPECT_NE(node, nullptr);
    // Catches a parameter name that the class does not know, which would otherwise leave the
    // switch at its default of off.
    EXPECT_TRUE(node->SetPropertyFromString(c.parameter, value));
    return node;
}

TEST_F(CameraInputTasks, EachInputSwitchIsSetOnAndOffAndTheTaskSucceeds)
{
    LinkGameTaskClasses();
    for (const SwitchCase& c : kSwitches)
    {
        SCOPED_TRACE(c.className);
        EXPECT_EQ(RunOnce(MakeSwitch(c, "1")), 0);
        EXPECT_TRUE(SwitchIsOn(c.which));
        // The second run shows that 0 really switches off, and it leaves the switch as the next
        // tests expect it.
        EXPECT_EQ(RunOnce(MakeSwitch(c, "0")), 0);
        EXPECT_FALSE(SwitchIsOn(c.which));
    }
}

TEST_F(CameraInputTasks, ASwitchFlipsWhenItsBranchIsOnlyEvaluated)
{
    LinkGameTaskClasses();
    for (const SwitchCase& c : kSwitches)
    {
        SCOPED_TRACE(c.className);
        // If the switch were already on, the check after the update would prove nothing.
        ASSERT_FALSE(SwitchIsOn(c.which));
        // The selector evaluates the first branch (the switch, then a gate
        // that refuses) and runs the second.
        auto* tried = new BTTaskSequence();
        // With the full check, the sequence asks the gate behind the switch as well before it
        // starts, so the whole branch is refused up front.
        tried->SetFullConditionCheck(true);
        tried->AddChild(MakeSwitch(c, "1"));
        tried->AddChild(MakeScripted<ScriptedGameAction>("refused", "", "", "1"));
        auto* root = new BTTaskPrioritySelector();
        root->AddChild(tried);
        root->AddChild(MakeScripted<ScriptedGameAction>("chosen", "2"));
        Agent& agent = MakeAgent(Own(root));
        ScriptedTaskLog::Take();
        EXPECT_EQ(Step(agent), 0);
        const std::string calls = ScriptedTaskLog::Take();
        // Three signs that the branch was evaluated but not run: the gate was asked, it never
        // started, and the second branch did.
        EXPECT_NE(calls.find("refused:Condition"), std::string::npos) << calls;
        EXPECT_EQ(calls.find("refused:Start"), std::string::npos) << calls;
        EXPECT_NE(calls.find("chosen:Start"), std::string::npos) << calls;
        EXPECT_TRUE(SwitchIsOn(c.which));
        // The tree goes first, since evaluating it again would turn the switch back on.
        Release(agent);
        // Turns the switch off with the same task class, so the next test starts clean.
        EXPECT_EQ(RunOnce(MakeSwitch(c, "0")), 0);
    }
}

TEST_F(CameraInputTasks, TheMouseBlockLogsItsValueAndSilencesTheGamesButtons)
{
    LinkGameTaskClasses();
    // The third entry of kSwitches is the mouse block.
    const SwitchCase& mouse = kSwitches[2];
    // The left button held down, as the window layer reports it.
    InputManager& input = GetGame().GetInputManager();
    // The last argument tells press from release: 0 here, 1 where the button is let go.
    input.OnMouseButton(0.5f, 0.5f, 0);
    input.Update(Time::FromSeconds(1.0));
    // Needed as a starting point: without a button that counts as pressed, the false expected
    // under the block would mean nothing.
    ASSERT_TRUE(GetGame().IsMouseButtonPressed(kMouseButtonLeft));

    // The block comes first and its removal second, while the button stays down throughout. The
    // game's answer therefore changes from false back to true through the switch alone, and the
    // test ends with the mouse enabled.
    const struct
    {
        const char* value;
        const char* line;
        bool enabled;
    } cases[] = {
        {"1", "ZK_BTTaskDravonBlockMouseInput::Block(1)", false},
        {"0", "ZK_BTTaskDravonBlockMouseInput::Block(0)", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        m_log.Clear();
        EXPECT_EQ(RunOnce(MakeSwitch(mouse, c.value)), 0);
        EXPECT_EQ(m_log.Count(c.line), 1);
        EXPECT_EQ(GetDravonGameDelegate().IsMouseInputEnabled(), c.enabled);
        EXPECT_EQ(GetGame().IsMouseButtonPressed(kMouseButtonLeft), c.enabled);
    }

    // The button let go again for the tests after this one.
    input.OnMouseButton(0.5f, 0.5f, 1);
    // The times go on rising from the 1.0 used for the press.
    input.Update(Time::FromSeconds(2.0));
    input.Update(Time::FromSeconds(3.0));
    EXPECT_FALSE(GetGame().IsMouseButtonPressed(kMouseButtonLeft));
    // The press's emulated tap and its events go too.
    input.EndAllTaps();
    // The taps must be ended before this call, which removes just the ended ones. The input
    // manager belongs to the game object, so leftovers would reach other tests.
    input.RemoveEndedTaps();
    input.ClearEvents();
}

TEST_F(CameraInputTasks, TheGamepadGatePassesForTheFocusedDwellerOnlyInGamepadMode)
{
    const struct
    {
        const char* what;
        bool focused;
        // As the rows show, 0 is the gamepad, 1 the mouse and 2 touch.
        u32 inputMode;
        const char* invert;
        i32 result;
    } cases[] = {
        {"focused, gamepad", true, 0, "0", 0},
        {"focused, mouse", true, 1, "0", 1},
        {"focused, mouse, inverted", true, 1, "1", 0},
        {"focused, touch", true, 2, "0", 1},
        {"another dweller focused, gamepad", false, 0, "0", 1},
        {"another dweller focused, gamepad, inverted", false, 0, "1", 0},
        {"focused, gamepad, inverted", true, 0, "1", 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The delegate was given m_input in SetUp, so setting the mode here is enough for the gate
        // to see it.
        m_input.inputMode = c.inputMode;
        auto* gate = new BTTaskDravonDwellerIsControlledWithGamepad();
        Set(*gate, "InvertCondition", c.invert);
        gate->AddChild(MakeScripted<ScriptedGameAction>("branch", "0"));
        Agent& agent = MakeAgent(Own(gate));
        // A second real dweller to focus, so "another is focused" is a different case from "nobody
        // is focused", which is tested at the end.
        Agent& other = MakeAgent(Own(MakeScripted<ScriptedGameAction>("other", "0")));
        DravonFocusData& focus = GetDravonGameDelegate().GetFocusData();
        focus.SetFocusedDweller(c.focused ? agent.entity.get() : other.entity.get());
        // Makes sure the focus was accepted; otherwise the rows that expect a refusal could pass
        // for the wrong reason.
        ASSERT_EQ(focus.GetFocusedDweller(), c.focused ? agent.entity.get() : other.entity.get());
        ScriptedTaskLog::Take();
        EXPECT_EQ(Step(agent), c.result);
        // The branch succeeds as soon as it starts, so a result of 0 must go together with its
        // start, and a refusing gate must not touch it.
        EXPECT_EQ(ScriptedTaskLog::Take().find("branch:Start") != std::string::npos, c.result == 0);
        focus.SetFocusedDweller(nullptr);
    }
    // Nobody focused: not controlled.
    m_input.inputMode = 0;
    // InvertCondition stays at its default of 0 and the mode is the gamepad's, so the missing
    // focus is the one thing that can make the gate refuse.
    auto* gate = new BTTaskDravonDwellerIsControlledWithGamepad();
    gate->AddChild(MakeScripted<ScriptedGameAction>("branch", "0"));
    EXPECT_EQ(RunOnce(gate), 1);
}
} // namespace camerainputtaskstest
