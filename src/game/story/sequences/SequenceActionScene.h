#pragma once
#include "sequences/SequenceAction.h"

// What a cutscene changes in the scene itself: its look, effects, layers
// and mesh animations. Entities are found by entity name.

// Blends the scene's parameters towards the scene-parameters template
// `FSETemplate` (loaded when needed) over `BlendTime` seconds; a negative
// time takes the template's own.
class SequenceActionActivateFSE : public RTTIReflected<SequenceActionActivateFSE, SequenceAction>
{
public:
    static constexpr const char* kRTTIClassName = "SequenceActionActivateFSE";
    static void RegisterRTTI(RTTIClassBuilder<SequenceActionActivateFSE>& builder);

    SequenceActionActivateFSE() : RTTIReflected(true) {}

    const char* GetClassName() const override { return kRTTIClassName; }
    void OnBegin(Sequence* sequence, bool skipping) override;

    NameString m_fseTemplate;
    float m_blendTime = 0.0f;
};

// Restarts the effect entity named "Target entity name".
class SequenceActionSfxStart : public RTTIReflected<SequenceActionSfxStart, SequenceAction>
{
public:
    static constexpr const char* kRTTIClassName = "SequenceActionSfxStart";
    static void RegisterRTTI(RTTIClassBuilder<SequenceActionSfxStart>& builder);

    SequenceActionSfxStart() : RTTIReflected(true) {}

    const char* GetClassName() const override { return kRTTIClassName; }
    void OnBegin(Sequence* sequence, bool skipping) override;

    NameString m_targetEntityName;
};

// Records ("Layer Name", `Show`) in the campaign state, which saves it, and
// applies every recorded pair again in order, so that the latest word on a
// layer holds, now and after a load.
class SequenceActionShowOrHideLayer : public RTTIReflected<SequenceActionShowOrHideLayer, SequenceAction>
{
public:
    static constexpr const char* kRTTIClassName = "SequenceActionShowOrHideLayer";
    static void RegisterRTTI(RTTIClassBuilder<SequenceActionShowOrHideLayer>& builder);

    SequenceActionShowOrHideLayer() : RTTIReflected(true) {}

    const char* GetClassName() const override { return kRTTIClassName; }
    void OnBegin(Sequence* sequence, bool skipping) override;

    NameString m_layerName;
    bool m_show = true;
};

// Starts "Animation name" on the node "root" of the mesh entity named
// "Mesh entity name" (time wrapped like a loop). Nothing when either name is
// empty; problems are warnings.
class SequenceActionStartMeshAnimation
    : public RTTIReflected<SequenceActionStartMeshAnimation, SequenceAction>
{
public:
    static constexpr const char* kRTTIClassName = "SequenceActionStartMeshAnimation";
    static void RegisterRTTI(RTTIClassBuilder<SequenceActionStartMeshAnimation>& builder);

    SequenceActionStartMeshAnimation() : RTTIReflected(true) {}

    const char* GetClassName() const override { return kRTTIClassName; }
    void OnBegin(Sequence* sequence, bool skipping) override;

    NameString m_meshEntityName;
    NameString m_animationName;
};

// A line in the console, to see that a track runs.
class SequenceActionTest : public RTTIReflected<SequenceActionTest, SequenceAction>
{
public:
    static constexpr const char* kRTTIClassName = "SequenceActionTest";
    static void RegisterRTTI(RTTIClassBuilder<SequenceActionTest>& builder);

    SequenceActionTest() : RTTIReflected(true) {}

    const char* GetClassName() const override { return kRTTIClassName; }
    void OnBegin(Sequence* sequence, bool skipping) override;
};

class MeshEntity;
// Starts `animation` on the node "root" of `mesh` the way cutscenes do
// (default parameters with the time wrapped); false when it did not start.
bool StartSequenceMeshAnimation(MeshEntity& mesh, const NameString& animation);
