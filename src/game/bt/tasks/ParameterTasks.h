#pragma once
#include "core/names/NameString.h"
#include "game/bt/DravonTaskBlock.h"
#include "reflection/SimpleGUID.h"

// Tasks on a character's named parameters, psyche and hit points: level,
// value and level-change gates, change schemes, the dependency solve, the
// psyche gate, hit-point gates and the recovery remark.
//
// Parameters live on item entities: an entity of the target switch that is
// not one carries none of them, and a gate or action asked about it fails
// (1), as it does when the switch finds no live target at all.

// The direction filter of the level-change gate, stored unsigned.
enum class DravonParameterLevelDirection : u32
{
    Any = 0,
    Up = 1,
    Down = 2,
};

// What the level and value gates keep per agent: the entity's parameter
// change counter when the relation was last tested (-1: never), and whether
// the relation held then.
struct BTTaskDravonEntityCheckParameterLevelDecoratorData
{
    i32 seenChangeCounter = -1;
    bool levelEqual = false;
};

// Lets its child start while the level of "Parameter" stands in "Relation"
// to "Level" (an absent parameter has level 0), on the agent or with
// "CheckTargetInsteadOfMe" on its attack target. While the child runs the
// level is read again after every parameter change of the entity, and the
// child is ended (1) once the relation no longer holds.
class BTTaskDravonEntityCheckParameterLevelDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityCheckParameterLevelDecorator,
                               DravonActionDecoratorTask<BTTaskDravonEntityCheckParameterLevelDecoratorData>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityCheckParameterLevelDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, gdy poziom parametru postaci spelnia relacje z podanym poziomem.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityCheckParameterLevelDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;

private:
    NameString m_parameter;
    i32 m_level = 0;
    u32 m_relation = 2;
    bool m_checkTargetInsteadOfMe = false;
};

// As the level gate, on the parameter's value compared with "Value".
class BTTaskDravonEntityCheckParameterValueDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityCheckParameterValueDecorator,
                               DravonActionDecoratorTask<BTTaskDravonEntityCheckParameterLevelDecoratorData>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityCheckParameterValueDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, gdy wartosc parametru postaci spelnia relacje z podana wartoscia.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityCheckParameterValueDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;

private:
    NameString m_parameter;
    float m_value = 0.0f;
    u32 m_relation = 2;
    bool m_checkTargetInsteadOfMe = false;
};

// What the level-change gate keeps per agent: the parameter change counter
// and the level-change count of its last look, and its last answer.
struct BTTaskDravonEntityCheckParameterLevelChangeDecoratorData
{
    i32 seenChangeCounter = -1;
    i32 seenLevelChangeCount = 0;
    bool lastResult = false;
};

// Passes once for each level change of the agent's "Parameter" that fits
// the filters ("From" with "UseFrom", "To" with "UseTo", "Direction"): the
// next evaluation without a further level change fails.
class BTTaskDravonEntityCheckParameterLevelChangeDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityCheckParameterLevelChangeDecorator,
                               DravonDecoratorTask<BTTaskDravonEntityCheckParameterLevelChangeDecoratorData>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityCheckParameterLevelChangeDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz raz po kazdej zmianie poziomu parametru postaci pasujacej do filtrow.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityCheckParameterLevelChangeDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;

private:
    NameString m_parameter;
    i32 m_from = 0;
    bool m_useFrom = false;
    i32 m_to = 1;
    bool m_useTo = false;
    u32 m_direction = 0;
};

// Applies the emotion configuration's change scheme "ParameterChangeSchemeName"
// to the agent (or with "ChangeInTargetInsteadOfMe" to its attack target):
// each entry replaces the parameter's value or adds to it, in order; levels
// stay as they are. A name that names no scheme changes nothing and the
// action still succeeds.
class BTTaskDravonEntityChangeParameter
    : public RTTIReflectedNode<BTTaskDravonEntityChangeParameter, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityChangeParameter";
    static constexpr const char* kTaskHelpText =
        "Zmienia parametry postaci wedlug schematu zmian z konfiguracji emocji.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityChangeParameter>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

private:
    bool m_changeInTargetInsteadOfMe = false;
    NameString m_parameterChangeSchemeName;
};

// Makes the agent recompute the parameters that depend on others (without
// the level reactions) and succeeds.
class BTTaskDravonEntitySolveParameterDependencyShelter
    : public RTTIReflectedNode<BTTaskDravonEntitySolveParameterDependencyShelter, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntitySolveParameterDependencyShelter";
    static constexpr const char* kTaskHelpText = "Przelicza zalezne parametry postaci.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntitySolveParameterDependencyShelter>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
};

// Lets its child start when the psyche the entity's emotional component
// reports has exactly the tag "PsycheTag" and the sub-tag "PsycheSubTag"
// (no answer reads both empty).
class BTTaskDravonEntityCheckPsycheDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityCheckPsycheDecorator, DravonDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityCheckPsycheDecorator";
    static constexpr const char* kTaskHelpText = "Przepuszcza galaz dla postaci o podanym typie psychiki.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityCheckPsycheDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;

private:
    NameString m_psycheTag;
    NameString m_psycheSubTag;
    bool m_checkTargetInsteadOfMe = false;
};

// Lets its child start when the entity's share of its maximum hit points
// (1.0 = full health) stands in "Relation" to the bound "HPPercent". An
// entity whose maximum is not a positive finite number has no share: the
// gate fails.
class BTTaskDravonEntityHPCheckDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityHPCheckDecorator, DravonDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityHPCheckDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, gdy ulamek punktow zycia postaci (1.0 = pelne) spelnia relacje z HPPercent.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityHPCheckDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;

private:
    float m_hpPercent = 0.0f;
    u32 m_relation = 0;
    bool m_checkTargetInsteadOfMe = false;
};

// Lets its child start when the agent's hit points stand in "Relation" to
// its evaluated attack target's hit points plus "HPOffset" (hit points, as
// stored); fails without a live target.
class BTTaskDravonEntityCompareHPDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityCompareHPDecorator, DravonDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityCompareHPDecorator";
    static constexpr const char* kTaskHelpText =
        "Porownuje punkty zycia postaci z punktami zycia celu powiekszonymi o HPOffset.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityCompareHPDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;

private:
    float m_hpOffset = 0.0f;
    u32 m_relation = 0;
};

// The target that received the recovery remark at the last start (null:
// none yet). Kept after the child ends.
struct BTTaskDravonEntityRecoveryInfoDecoratorData
{
    SimpleGUID targetGUID;
};

// Shows the recovery remark "StringName" beside "ParameterName" on the
// agent's character sheet, and on its attack target's, while the child
// runs; both are removed when the child ends, interrupted or not.
class BTTaskDravonEntityRecoveryInfoDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityRecoveryInfoDecorator,
                               DravonDecoratorTask<BTTaskDravonEntityRecoveryInfoDecoratorData>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityRecoveryInfoDecorator";
    static constexpr const char* kTaskHelpText =
        "Pokazuje uwage o regeneracji przy parametrze postaci (i jej celu), dopoki galaz trwa.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityRecoveryInfoDecorator>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    void Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted) override;

private:
    NameString m_parameterName;
    NameString m_stringName;
};
