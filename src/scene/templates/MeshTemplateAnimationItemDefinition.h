#pragma once
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/SimpleGUID.h"

// A prop that animations show, hide or attach: frame events name it by
// "Name"; the mesh entity creates it from "Template path" and mounts it to
// "Bone" with the mount offset and rotation.
class MeshTemplateAnimationItemDefinition
    : public RTTIReflected<MeshTemplateAnimationItemDefinition, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "MeshTemplateAnimationItemDefinition";
    static void RegisterRTTI(RTTIClassBuilder<MeshTemplateAnimationItemDefinition>& builder);

    MeshTemplateAnimationItemDefinition() = default;
    ~MeshTemplateAnimationItemDefinition() override;
    MeshTemplateAnimationItemDefinition(const MeshTemplateAnimationItemDefinition&) = delete;
    MeshTemplateAnimationItemDefinition& operator=(const MeshTemplateAnimationItemDefinition&) = delete;

    virtual const char* GetClassName() const { return kRTTIClassName; }

    NameString m_name;
    NameString m_bone;
    Vector m_mountPosition{0.0f, 0.0f, 0.0f, 0.0f};
    Vector m_mountRotation{0.0f, 0.0f, 0.0f, 0.0f};
    SimpleGUID m_templatePath;
};
