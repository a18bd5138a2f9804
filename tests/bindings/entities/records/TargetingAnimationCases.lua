-- ProceduralTargetingAnimation rows over an animation the fixture owns
-- (NewAim); AimState() answers finishing, fade weight, target entity, custom
-- timer set, aiming enabled.

RunCases({
    {"SetTargetPoint forms and GetTargetPoint", function()
        local aim = NewAim()
        local out = V(9, 9, 9, 9)
        ExpectEqual(aim:GetTargetPoint(out), false, "no target point yet")
        ExpectVector(out, {9, 9, 9, 9}, "out untouched")
        aim:SetTargetPoint(1, 2, 3)
        ExpectEqual(aim:GetTargetPoint(out), true, "numbers, valid by default")
        ExpectVector(out, {1, 2, 3, 0}, "numbers form")
        aim:SetTargetPoint(V(4, 5, 6, 1))
        aim:GetTargetPoint(out)
        ExpectVector(out, {4, 5, 6, 1}, "vector form")
        aim:SetTargetPoint(7, 8, 9, false)
        ExpectEqual(aim:GetTargetPoint(out), false, "invalid point")
        aim:SetTargetPoint(V(1, 1, 1, 1), false)
        ExpectEqual(aim:GetTargetPoint(out), false, "invalid vector")
    end},
    {"SetTargetEntity keeps a weak reference; nil drops the point", function()
        local aim = NewAim()
        aim:SetTargetEntity(first)
        ExpectEqual(select(3, AimState()), first, "target entity")
        aim:SetTargetPoint(1, 2, 3)
        aim:SetTargetEntity(nil)
        ExpectEqual(select(3, AimState()), nil, "nil clears the entity")
        ExpectEqual(aim:GetTargetPoint(V(0, 0, 0, 0)), false, "nil clears the point")
        aim:SetTargetEntity(second)
        DestroyEntity("second")
        ExpectEqual(select(3, AimState()), nil, "destroyed target reads nil")
        ExpectError(function() aim:SetTargetEntity(V(0, 0, 0, 0)) end, "'Entity' expected", "a Vector")
        ExpectError(function() aim:SetRotationCallbackListener(aim) end, "'Entity' expected", "itself")
    end},
    {"GetRotationVector is a view that follows SetRotationVector", function()
        local aim = NewAim()
        local rotation = aim:GetRotationVector()
        ExpectEqual(tolua.type(rotation), "const Vector", "read-only view")
        aim:SetRotationVector(V(10, 20, 0, 0), false)
        ExpectVector(rotation, {10, 20, 0, 0}, "view follows")
        ExpectEqual(select(5, AimState()), true, "aiming goes on when not frozen")
        aim:SetRotationVector(V(30, 40, 0, 0))
        ExpectEqual(select(5, AimState()), false, "frozen by default")
        ExpectError(function() rotation:Set(0, 0, 0, 0) end, "read-only", "writing through the view")
    end},
    {"Stop finishes at once whatever the time", function()
        for _, time in ipairs({0, 5, -1}) do
            local aim = NewAim()
            aim:Stop(time)
            local finishing, weight = AimState()
            ExpectEqual(finishing, true, "finishing after Stop(" .. time .. ")")
            ExpectEqual(weight, 0, "weight after Stop(" .. time .. ")")
        end
    end},
    {"settings rows take their arguments and defaults", function()
        local aim = NewAim()
        aim:EnableAxis()
        aim:EnableAxis(true, false)
        aim:EnableStabilizer()
        aim:EnableStabilizer(true)
        aim:SetRotationLimits(V(-10, -20, 0, 0), V(10, 20, 0, 0))
        aim:SetRotationLimits2(-5, 5, -15, 15)
        aim:SetRotationSpeed(45, 90)
        aim:SetRotationSlowDownZone(5, 10)
        aim:SetRotationCallbackListener(first)
        aim:SetRotationCallbackListener(nil)
        aim:SetRotationCallbackSpeed(2, 1)
        ExpectEqual(select(4, AimState()), false, "no custom timer yet")
        aim:SetTimer(GameplayTimer())
        ExpectEqual(select(4, AimState()), true, "custom timer")
        ExpectError(function() aim:SetTimer(nil) end, "'GameTimer' expected", "SetTimer(nil)")
    end},
    {"a script's own timer lives as long as the animation that runs on it", function()
        local weak = setmetatable({}, {__mode = "v"})
        -- Each step runs in a frame of its own, so that no register of this
        -- one keeps the animation or the timer.
        local function aimOnOwnTimer()
            local aim = NewAim()
            local timer = GameTimer:Instance()
            weak[1] = timer
            aim:SetTimer(timer)
            return aim
        end
        local function startOnOwnTimer() aimOnOwnTimer() end
        local function switchToGameplayTimer() aimOnOwnTimer():SetTimer(GameplayTimer()) end
        -- The animation's released value has a finalizer: it is finalized in
        -- one cycle, freed (dropping its link) in the next, and the timer
        -- goes in the one after.
        local function collected()
            for _ = 1, 3 do collectgarbage("collect") end
            return weak[1] == nil
        end
        startOnOwnTimer()
        ExpectEqual(collected(), false, "dropped by the script, kept for the animation")
        ExpectEqual(select(4, AimState()), true, "the animation runs on it")
        DestroyAim()
        ExpectEqual(collected(), true, "free once the mesh deleted the animation")
        switchToGameplayTimer()
        ExpectEqual(collected(), true, "free once the animation runs on another timer")
    end},
    {"the animation and its views fail once the mesh deletes it", function()
        local aim = NewAim()
        local rotation = aim:GetRotationVector()
        DestroyAim()
        ExpectError(function() aim:SetRotationSpeed(1, 1) end, "released", "a row on the deleted animation")
        ExpectError(function() return rotation.x end, nil, "a view into the deleted animation")
    end},
})
