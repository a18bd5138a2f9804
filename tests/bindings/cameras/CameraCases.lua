-- Camera package cases. `cc` is the game's camera controller; the test host
-- gives it clocks of its own and leaves it without subcontrollers.

local cases = {}

cases[#cases + 1] = {"constants", function()
    local expected = {
        CAMERASUBCONTROLLER_BASE = 0, CAMERASUBCONTROLLER_RTS = 1, CAMERASUBCONTROLLER_RTSTARGET = 2,
        GCCF_LINEAR = 0, GCCF_HALFSINE = 1, GCCF_INVHALFSINE = 2, GCCF_SINE = 3,
        GCCF_GAMEPLAYTIME = 16, GCCF_SYSTEMTIME = 32,
    }
    for name, value in pairs(expected) do
        ExpectEqual(_G[name], value, name)
    end
end}

cases[#cases + 1] = {"each kind comes back as its own class with its rows", function()
    local kinds = {
        {CAMERASUBCONTROLLER_BASE, VCBaseCameraSubcontroller, false},
        {CAMERASUBCONTROLLER_RTS, VCRTSCameraSubcontroller, true},
        {CAMERASUBCONTROLLER_RTSTARGET, VCRTSTargetCameraSubcontroller, true},
    }
    for _, kind in ipairs(kinds) do
        local sub = cc:AddNewSubcontroller(kind[1])
        ExpectEqual(getmetatable(sub), kind[2], "class of kind " .. kind[1])
        ExpectEqual(sub.SetRotation ~= nil, true, "base rows of kind " .. kind[1])
        ExpectEqual(sub.GoToPositionTimeLerp ~= nil, kind[3], "RTS rows of kind " .. kind[1])
        ExpectEqual(cc:AddNewSubcontroller(kind[1]) ~= sub, true, "a new one each time")
    end
    ExpectEqual(cc:AddNewSubcontroller(3), nil, "unknown kind")
    ExpectEqual(cc:AddNewSubcontroller(-1), nil, "negative kind")
end}

cases[#cases + 1] = {"subcontroller results are views that follow it", function()
    local sub = cc:AddNewSubcontroller(CAMERASUBCONTROLLER_RTS)
    local position, offset = sub:GetPosition(), sub:GetGlobalOffset()
    sub:SetPosition(V(1, 2, 3, 1))
    sub:SetGlobalOffset(V(0, 5, 0, 0))
    ExpectVector(position, {1, 2, 3, 1}, "GetPosition")
    ExpectVector(offset, {0, 5, 0, 0}, "GetGlobalOffset")
    -- The RTS position drive moves it too.
    sub:GoToPositionTimeLerp(V(7, 8, 9, 1), 0)
    sub:SetPosition(V(-1, 0, 0, 1))
    ExpectVector(position, {-1, 0, 0, 1}, "after SetPosition of the RTS kind")
    sub:SetFOV(35)
    sub:SetShakeFactor(0.25)
    ExpectNear(sub:GetFOV(), 35, "FOV")
    ExpectNear(sub:GetShakeFactor(), 0.25, "shake factor")
    ExpectError(function() position.x = 3 end, "read-only", "writing through a view")
end}

cases[#cases + 1] = {"optional object arguments take nil and reject other values", function()
    local sub = cc:AddNewSubcontroller(CAMERASUBCONTROLLER_RTS)
    sub:GoToPosition(V(10, 0, 0, 1), 1, nil)
    sub:GoToPosition(V(10, 0, 0, 1), 1)
    sub:ApplyAcceleration(V(1, 0, 0, 0), nil)
    sub:ApplyAcceleration(V(1, 0, 0, 0), BoundingBox4:Instance(V(-5, -5, -5, 1), V(5, 5, 5, 1)))
    ExpectError(function() sub:GoToPosition(V(10, 0, 0, 1), 1, 4) end, "argument #4", "a number as direction")
    ExpectError(function() sub:ApplyAcceleration(V(1, 0, 0, 0), V(1, 1, 1, 1)) end, "argument #3",
        "a Vector as box")
    ExpectError(function() sub:GoToPositionLerp(nil) end, "argument #2", "nil target")
end}

cases[#cases + 1] = {"DeleteSubcontroller", function()
    local current = cc:AddNewSubcontroller(CAMERASUBCONTROLLER_BASE)
    local other = cc:AddNewSubcontroller(CAMERASUBCONTROLLER_RTS)
    cc:SetCurrentSubcontroller(current, 0, GCCF_LINEAR)
    ExpectEqual(cc:DeleteSubcontroller(current), false, "the current one")
    ExpectEqual(cc:DeleteSubcontroller(nil), false, "nil")
    ExpectEqual(cc:DeleteSubcontroller(other), true, "another one")
    ExpectError(function() other:SetFOV(20) end, "released", "a row on the deleted value")
    ExpectError(function() return other:GetPosition() end, "released", "a getter on the deleted value")
    ExpectError(function() cc:DeleteSubcontroller(other) end, "released", "deleting it again")
    ExpectError(function() cc:SetCurrentSubcontroller(other, 0, 0) end, "released",
        "selecting it")
    ExpectError(function() cc:DeleteSubcontroller(V(0, 0, 0, 0)) end, "argument #2", "a foreign value")
    current:SetFOV(20)
    ExpectNear(current:GetFOV(), 20, "the current one still works")
end}

cases[#cases + 1] = {"a view of a deleted subcontroller dies with it", function()
    local current = cc:AddNewSubcontroller(CAMERASUBCONTROLLER_BASE)
    cc:SetCurrentSubcontroller(current, 0, 0)
    local sub = cc:AddNewSubcontroller(CAMERASUBCONTROLLER_BASE)
    local rotation = sub:GetRotation()
    ExpectEqual(cc:DeleteSubcontroller(sub), true, "deleted")
    ExpectError(function() current:SetRotation(rotation) end, "released", "its rotation view")
end}

cases[#cases + 1] = {"TargetViewCamera creation forms and inherited rows", function()
    -- "new" hands the camera to the engine for good, so it is not called here.
    ExpectEqual(type(TargetViewCamera.new), "function", "new")
    for name, make in pairs({
        new_local = function() return TargetViewCamera:new_local() end,
        call = function() return TargetViewCamera() end,
    }) do
        local camera = make()
        ExpectEqual(getmetatable(camera), TargetViewCamera, name)
        camera:SetYawPitch(0, 100)
        camera:RotateLocal(10, 0)
        camera:SetBackgroundColor(V(1, 0, 0, 1))
        ExpectVector(camera:GetViewMatrix().v[3], {0, 0, 0, 1}, name .. " view matrix before any frame")
    end
end}

cases[#cases + 1] = {"TargetViewCamera target is a view that follows moves", function()
    local camera = TargetViewCamera()
    camera:SetTargetPosition(V(1, 2, 3, 1))
    local target = camera:GetTargetPosition()
    -- Yaw and pitch 0: camera axes are world axes.
    camera:MoveLocal(V(1, 0, 0, 0))
    ExpectVector(target, {2, 2, 3, 1}, "after MoveLocal")
    camera:Focus(BoundingBox4:Instance(V(1, 1, 1, 1), V(3, 5, 3, 1)), Matrix.ONE)
    ExpectVector(target, {2, 3, 2, 1}, "Focus centres the box")
    camera:SetViewDistance(4)
    camera:AlterViewDistance(-1)
    camera:RotateAroundEye(0, 0)
    ExpectVector(target, {2, 3, 2, 1}, "turning by nothing keeps the target")
    camera:SetFOV(20)
end}

cases[#cases + 1] = {"controller rows", function()
    ExpectEqual(cc:StartCameraShakeEffect(0, 1, 1, 1, 1, 1, 0), false, "no duration")
    ExpectEqual(cc:StartCameraShakeEffect(2, 1, 1, 1, 1, 1, GCCF_SYSTEMTIME), true, "a shake")
    ExpectEqual(cc:StartCameraShakeEffect(2, 1, 1, 1, 1, 1, 0), false, "while one runs")
    cc:ResetCameraShakeEffect()
    ExpectEqual(cc:StartCameraShakeEffect(2, 1, 1, 1, 1, 1, 0), true, "after the reset")
    cc:SetSoundListenerAltitude(42)
    ExpectNear(cc:GetSoundListenerAltitude(), 42, "listener altitude")
    cc:SetClipPlanes(1, 500)
    ExpectEqual(cc:SetCurrentSubcontroller(nil, 0, 0), true, "selecting nil is ignored")
    ExpectEqual(getmetatable(cc:GetCameraInvViewProjectionMatrix()), getmetatable(Matrix.ZERO),
        "matrices are read-only views")
    -- No frame has been drawn: view and projection are identity, so the clip
    -- volume is -1 <= x, y <= 1 and 0 <= z <= 1.
    ExpectEqual(cc:IsPointInsideFrustum(V(0.5, -0.5, 0.5, 1)), true, "a point inside")
    ExpectEqual(cc:IsPointInsideFrustum(V(0, 0, -0.5, 1)), false, "a point behind")
    ExpectEqual(cc:IsPointInsideFrustum(V(2, 0, 0.5, 1)), false, "a point to the side")
end}

RunCases(cases)
