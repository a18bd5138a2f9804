-- One table row per kind: its class derives for scripts from the listed
-- base and carries its own functions; then the mesh rows that work without
-- a skeleton, over the meshes Crate and Barrel.

local kKinds = {
    {"LightEntity", "Entity", {}},
    {"GraphEntity", "Entity", {}},
    {"CompoundEntity", "Entity", {}},
    {"MeshEntity", "Entity", {"StartAnimation", "MountEntity", "GetLocalCollisionBoundingBox"}},
    {"FlagEntity", "Entity", {"GetNeighbour", "GetPathPositionNearestToGlobalPoint"}},
    {"TriggerEntity", "Entity", {"ClearInsideList", "RecheckAllTriggers"}},
    {"ParticleEntity", "Entity", {"StartSpawning", "StopSpawning", "SetSpeedMultiplier"}},
    {"SFXEntity", "Entity", {"SetElementLocalColor", "ActivateLoop", "Restart", "SetDeleteAtStop"}},
    {"AmbientSoundEntity", "CompoundEntity", {"Start", "Stop"}},
    {"SceneParametersEntity", "Entity", {"Activate", "ActivateDefaultSceneParams", "DeactivateOverrideParams"}},
    {"InGameUIEntity", "Entity", {"SetUIElement"}},
    {"ColorEnvelopeEntity", "Entity", {"Advance", "Reset", "GetLinearColor"}},
    {"MeshAnimationGraphEntity", "Entity", {"SetControlledMesh", "StartAnimation"}},
}

local cases = {}
for _, kind in ipairs(kKinds) do
    local name, base, rows = kind[1], kind[2], kind[3]
    cases[#cases + 1] = {name .. " derives from " .. base, function()
        local class = _G[name]
        ExpectEqual(type(class), "table", name)
        ExpectEqual(getmetatable(class), _G[base], name .. " base")
        ExpectEqual(class.new, nil, name .. " is not created by scripts")
        for _, row in ipairs(rows) do
            ExpectEqual(type(class[row]), "function", name .. "." .. row)
        end
    end}
end

cases[#cases + 1] = {"constants", function()
    ExpectEqual(MESH_SHADER_PRESET_USE_CUSTOM_TEMPORARY, 1)
    ExpectEqual(ACTIVATESCENEPARAMSETFLAG_BYGAMETIME, 0)
    ExpectEqual(ACTIVATESCENEPARAMSETFLAG_OVERRIDEMODE, 1)
    ExpectEqual(ACTIVATESCENEPARAMSETFLAG_KILLOVERRIDEMODEIFANY, 2)
    ExpectEqual(ACTIVATESCENEPARAMSETFLAG_BYGAMEPLAYTIME, 4)
    ExpectEqual(ACTIVATESCENEPARAMSETFLAG_BYSYSTEMTIME, 8)
    ExpectEqual(ACTIVATESCENEPARAMSETFLAG_RESET, 64)
end}

cases[#cases + 1] = {"rows without a skeleton answer their fallbacks", function()
    ExpectEqual(Crate:GetHierarchySubobjectIndex("hand"), -1, "no node")
    ExpectMatrix(Crate:GetLocalHierarchyPosition(0), {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}},
        "identity")
    Crate:SetGlobalPosition3(1, 2, 3)
    local out = Matrix:Instance()
    Crate:GetGlobalHierarchyPosition(0, out)
    ExpectVector(out.v[3], {1, 2, 3, 1}, "the entity's global matrix")
    local at = Vector:Instance()
    Crate:GetGlobalHierarchyPositionVector(0, at)
    ExpectVector(at, {1, 2, 3, 1}, "its translation")
    Crate:GetTemplateHierarchyPosition(0, out)
    ExpectVector(out.v[3], {0, 0, 0, 1}, "template rest: identity")
    ExpectEqual(Crate:SetAnimationProgress("root", -1, 0.5), false, "no node")
    ExpectEqual(Crate:GetAnimationDrivenMovementSpeed(), 0, "no drive")
    ExpectEqual(Crate:GetTargetingModeIndex("aim"), -1, "no mode")
    ExpectEqual(Crate:StartProceduralTargetingAnimation("root"), nil, "nothing to attach to")
    ExpectEqual(Crate:GetReplicatedEncAnimData(), 127, "no root animation")
end}

cases[#cases + 1] = {"the collision box is a read-only view of the template's", function()
    local box = Crate:GetLocalCollisionBoundingBox()
    ExpectEqual(getmetatable(box), getmetatable(Barrel:GetLocalCollisionBoundingBox()), "same view class")
    ExpectError(function() box:Set(BoundingBox4.ZERO4) end, "read-only", "write")
end}

RunCases(cases)
