#pragma once
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "game/bt/DravonTaskBlock.h"

// Tasks with which scripted moments take the camera and the player's input
// away and give them back: the game camera's position, zoom and vertical
// focus offset, the camera block, the gamepad input block, the gamepad
// camera unlock and the mouse input block, and a gate on whether the agent
// is the dweller the player steers with a gamepad.
//
// The switches are process-wide state of their owners (the game camera,
// the game object, the game delegate): a tree that sets one leaves it set
// for everybody until some tree or game state sets it back. None of these
// tasks keeps per-agent data, and every action ends in the update in which
// it starts. Their parameters are read as stored; none is read through a
// tree-variable binding.

// Sets the game camera's block ("Block"). Other game systems save and
// restore the block around their own camera moves.
class BTTaskDravonBlockCamera : public RTTIReflectedNode<BTTaskDravonBlockCamera, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonBlockCamera";
    static constexpr const char* kTaskHelpText = "Blokuje (lub odblokowuje) kamere gry.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonBlockCamera>& builder);

    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;

private:
    bool m_block = false;
};

// Moves the game camera to an entity: the one named "CameraPosName" or,
// when no name is given, the first item of the running scene tagged
// "CameraPosTag", moved by "CameraPosOffset", over "LerpTime" seconds
// (at once for none), eased by a half sine with "HalfSineInterpolation",
// else linearly. The camera keeps its height. Fails when neither name nor
// tag is set (logged), when the entity is not found, or without an agent.
class BTTaskDravonSetCameraPosition
    : public RTTIReflectedNode<BTTaskDravonSetCameraPosition, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonSetCameraPosition";
    static constexpr const char* kTaskHelpText =
        "Przesuwa kamere do obiektu o podanej nazwie (albo do przedmiotu z podanym tagiem).";
    // The interpolation kinds of the camera's timed move.
    static constexpr i32 kLinearMove = 1;
    static constexpr i32 kHalfSineMove = 3;
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonSetCameraPosition>& builder);

    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;

private:
    NameString m_cameraPosName;
    float m_lerpTime = 0.0f;
    bool m_halfSineInterpolation = false;
    Vector m_cameraPosOffset = Vector(0.0f, 0.0f, 0.0f, 1.0f);
    NameString m_cameraPosTag;
};

// Sets the game camera's vertical focus offset ("Offset").
class BTTaskDravonSetCameraVerticalFocusOffset
    : public RTTIReflectedNode<BTTaskDravonSetCameraVerticalFocusOffset, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonSetCameraVerticalFocusOffset";
    static constexpr const char* kTaskHelpText = "Ustawia pionowe przesuniecie punktu, na ktory patrzy kamera.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonSetCameraVerticalFocusOffset>& builder);

    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;

private:
    float m_offset = 0.0f;
};

// Zooms the game camera to "Zoom" (0 widest, 1 closest): with "Curve type"
// "None" at once ("Instant") or by the camera's own smoothing, otherwise as
// a blend from the present zoom along the curve over "Duration" seconds,
// "Instant" then being of no account. The camera block is lifted for the
// call and put back as found, so a blocked camera still zooms.
class BTTaskDravonSetCameraZoom : public RTTIReflectedNode<BTTaskDravonSetCameraZoom, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonSetCameraZoom";
    static constexpr const char* kTaskHelpText =
        "Zmienia przyblizenie kamery, od razu albo plynnie po wybranej krzywej.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonSetCameraZoom>& builder);

    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;

private:
    float m_zoom = 1.0f;
    bool m_instant = false;
    u32 m_curveType = 5;
    float m_duration = 0.0f;
};

// Sets the game's gamepad input block ("BlockInput") whenever its branch is
// evaluated while it is idle, whether or not the branch is then started.
class BTTaskDravonForceBlockGamepadInput
    : public RTTIReflectedNode<BTTaskDravonForceBlockGamepadInput, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonForceBlockGamepadInput";
    static constexpr const char* kTaskHelpText = "Blokuje (lub odblokowuje) sterowanie padem.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonForceBlockGamepadInput>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;

private:
    bool m_blockInput = false;
};

// Sets the game camera's gamepad camera unlock ("UnlockCamera") on every
// evaluation while idle, as the gamepad block does.
class BTTaskDravonForceUnlockGamepadCamera
    : public RTTIReflectedNode<BTTaskDravonForceUnlockGamepadCamera, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonForceUnlockGamepadCamera";
    static constexpr const char* kTaskHelpText =
        "Odblokowuje (lub blokuje) kamere, ktora przy padzie podaza za postacia.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonForceUnlockGamepadCamera>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;

private:
    bool m_unlockCamera = false;
};

// Sets the game's mouse input block ("BlockMouseInput") and the delegate's
// mouse-input-enabled flag to the opposite, with a log line, on every
// evaluation while idle, as the gamepad block does.
class ZK_BTTaskDravonBlockMouseInput
    : public RTTIReflectedNode<ZK_BTTaskDravonBlockMouseInput, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "ZK_BTTaskDravonBlockMouseInput";
    static constexpr const char* kTaskHelpText = "Blokuje (lub odblokowuje) sterowanie mysza.";
    static void RegisterRTTI(RTTIClassBuilder<ZK_BTTaskDravonBlockMouseInput>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;

private:
    bool m_blockMouseInput = false;
};

// Lets its child start when the agent is the focused dweller and the
// player's input mode is the gamepad's; "InvertCondition" turns the answer
// round.
class BTTaskDravonDwellerIsControlledWithGamepad
    : public RTTIReflectedNode<BTTaskDravonDwellerIsControlledWithGamepad, DravonDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonDwellerIsControlledWithGamepad";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, gdy postac jest wybrana i gracz steruje padem.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonDwellerIsControlledWithGamepad>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;

private:
    bool m_invertCondition = false;
};
