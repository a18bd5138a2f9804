-- The VerySimpleCharacterController rows over an open 10 x 10 walk map
-- (tile (x, y) centred on world (x, 0, y)), driven by AdvanceFrame.

local Controller = VerySimpleCharacterController

-- A new controller for `walker`, standing on (x, 0, z).
local function Fresh(x, z, radius)
    walker:SetGlobalPosition(V(x, 0, z, 1))
    if radius then
        return Controller:Instance(walker, radius)
    end
    return Controller:Instance(walker)
end

local function Frame(c)
    AdvanceFrame(0.1)
    c:Tick()
end

local function RunUntilIdle(c)
    for _ = 1, 300 do
        if c:IsIdle() then return true end
        Frame(c)
    end
    return c:IsIdle()
end

local function Copy(v)
    return V(v.x, v.y, v.z, v.w)
end

-- An axis-aligned box of half size 1 around `centre`.
local function UnitBox(centre)
    local box = OBBox4:Instance()
    box:SetCenter(centre)
    box.Extent[0] = V(1, 0, 0, 0)
    box.Extent[1] = V(0, 1, 0, 0)
    box.Extent[2] = V(0, 0, 1, 0)
    return box
end

local function ExpectStanding(x, z, what, tolerance)
    local p = walker:GetGlobalPosition()
    ExpectNear(p.x, x, (what or "walker") .. " x", tolerance)
    ExpectNear(p.z, z, (what or "walker") .. " z", tolerance)
end

RunCases {
    {"Instance stands a 0.25 sphere on the entity and starts idle", function()
        local c = Fresh(2, 3)
        ExpectVector(c:GetPosition(), {2, 0.25, 3, 1}, "default radius")
        ExpectEqual(c:IsIdle(), true, "idle")
        ExpectEqual(c:GetReachabilityTestResult(), false, "reachability result")
        ExpectVector(c:GetReachablePoint(), {0, 0, 0, 1}, "reachable point")
        ExpectVector(c:GetLastPathSegmentDirection(), {0, 0, 0, 0}, "segment direction")
        ExpectVector(Fresh(2, 3, 0.5):GetPosition(), {2, 0.5, 3, 1}, "radius 0.5")
        ExpectVector(Controller:Instance(nil):GetPosition(), {0, 0, 0, 1}, "no entity")
        ExpectError(function() Controller:Instance(V(1, 2, 3, 4)) end, "Entity", "a Vector as entity")
    end},

    {"route requests do nothing before InitPathfinder", function()
        local c = Fresh(1, 1)
        c:MoveToPoint(V(6, 0, 4, 1))
        ExpectEqual(c:IsIdle(), true, "idle without a path finder")
        c:TestReachability(V(6, 0, 4, 1))
        Frame(c)
        ExpectEqual(c:IsIdle(), true, "idle after a test")
        ExpectEqual(c:GetReachabilityTestResult(), false, "no result")
        ExpectStanding(1, 1)
        c:InitPathfinder()
        c:MoveToPoint(V(6, 0, 4, 1))
        ExpectEqual(c:IsIdle(), false, "planning once it has one")
        c:Stop()
        ExpectEqual(c:IsIdle(), true, "idle after Stop")
        ExpectStanding(1, 1, "after Stop")
    end},

    {"MoveToPoint walks the entity there and records its progress", function()
        local c = Fresh(1, 1)
        c:InitPathfinder()
        c:SetPathMovementVelocity(5)
        c:MoveToPoint(V(6, 0, 4, 1))
        local direction = c:GetLastPathSegmentDirection()
        Frame(c)
        Frame(c)
        ExpectEqual(c:IsIdle(), false, "following")
        ExpectNear(direction:Length(), 1, "segment direction length", 1e-3)
        ExpectEqual(c:HasBeenFollowingPathRecently(), true, "progress this frame")
        ExpectEqual(RunUntilIdle(c), true, "arrives")
        ExpectStanding(6, 4, "arrived", 0.05)
        ExpectVector(direction, {0, 0, 0, 0}, "direction once arrived")
        AdvanceFrame(0.2)
        AdvanceFrame(0.2)
        ExpectEqual(c:HasBeenFollowingPathRecently(), false, "default 0.3 s after arriving")
        ExpectEqual(c:HasBeenFollowingPathRecently(1), true, "within 1 s")
    end},

    {"a reachability test answers on Tick and its route can be followed", function()
        local c = Fresh(1, 1)
        c:InitPathfinder()
        c:TestReachability(V(5, 0, 7, 1), 400)
        ExpectEqual(c:IsIdle(), false, "testing")
        Frame(c)
        ExpectEqual(c:IsIdle(), true, "answered")
        ExpectEqual(c:GetReachabilityTestResult(), true, "reachable")
        ExpectVector(c:GetReachablePoint(), {5, 0, 7, 1}, "reachable point", 1e-3)
        ExpectStanding(1, 1, "a test does not move")
        c:MoveToLastReachablePoint()
        ExpectEqual(c:IsIdle(), false, "following the tested route")
        ExpectEqual(c:GetReachabilityTestResult(), false, "result cleared")
        c:SetPathMovementVelocity(5)
        ExpectEqual(RunUntilIdle(c), true, "arrives")
        ExpectStanding(5, 7, "at the reachable point", 0.05)
    end},

    {"a failed reachability test leaves nothing to follow", function()
        local c = Fresh(1, 1)
        c:InitPathfinder()
        c:TestReachability(V(3, 0, 3, 1))
        Frame(c)
        ExpectEqual(c:GetReachabilityTestResult(), true, "first test reachable")
        c:TestReachability(V(50, 0, 50, 1))
        ExpectEqual(c:IsIdle(), true, "off the map: no test runs")
        ExpectEqual(c:GetReachabilityTestResult(), false, "result cleared by the failure")
        c:MoveToLastReachablePoint()
        ExpectEqual(c:IsIdle(), true, "nothing followed")
        Frame(c)
        ExpectStanding(1, 1, "after the failed test")
    end},

    {"Move with a zero velocity only stops following", function()
        local c = Fresh(1, 1)
        c:InitPathfinder()
        c:SetPathMovementVelocity(5)
        c:MoveToPoint(V(8, 0, 1, 1))
        Frame(c)
        Frame(c)
        ExpectEqual(c:IsIdle(), false, "following")
        local before = Copy(c:GetPosition())
        local standing = Copy(walker:GetGlobalPosition())
        AdvanceFrame(0.1)
        c:Move(V(0, 0, 0, 0))
        ExpectEqual(c:IsIdle(), true, "stopped")
        ExpectVector(c:GetPosition(), {before.x, before.y, before.z, before.w}, "position kept")
        ExpectStanding(standing.x, standing.z, "entity kept")
        ExpectVector(c:GetLastPathSegmentDirection(), {0, 0, 0, 0}, "direction zeroed")
    end},

    {"Move travels velocity times the frame and the entity follows", function()
        local c = Fresh(1, 1)
        AdvanceFrame(0.1)
        c:Move(V(10, 0, 5, 0))
        ExpectVector(c:GetPosition(), {2, 0.25, 1.5, 1}, "controller", 1e-4)
        ExpectStanding(2, 1.5, "entity", 1e-4)
    end},

    {"rows handed the controller's own views use the values they were given", function()
        local c = Fresh(2, 3)
        c:SetPosition(c:GetPosition())
        ExpectVector(walker:GetGlobalPosition(), {2, 0.25, 3, 1}, "the entity goes to the point given")
        ExpectVector(c:GetPosition(), {2, 0.5, 3, 1}, "the sphere stands on it")

        c = Fresh(1, 1)
        c:InitPathfinder()
        c:SetPathMovementVelocity(5)
        c:MoveToPoint(V(8, 0, 1, 1))
        Frame(c)
        Frame(c)
        local direction = c:GetLastPathSegmentDirection()
        local velocity = Copy(direction)
        local before = Copy(c:GetPosition())
        AdvanceFrame(0.1)
        -- Move stops following, which zeroes the direction it was handed.
        c:Move(direction)
        ExpectEqual(c:IsIdle(), true, "stopped")
        ExpectVector(c:GetPosition(), {before.x + velocity.x * 0.1, before.y, before.z + velocity.z * 0.1, 1},
            "moved along the direction as it was", 1e-4)
    end},

    {"FreezeYPosition keeps the frozen height through SetPosition", function()
        local c = Fresh(4, 4)
        c:FreezeYPosition(true)
        c:SetPosition(V(6, 3, 2, 1))
        ExpectVector(c:GetPosition(), {6, 0.25, 2, 1}, "frozen")
        ExpectVector(walker:GetGlobalPosition(), {6, 3, 2, 1}, "the entity goes where it was sent")
        c:FreezeYPosition(false)
        c:SetPosition(V(6, 3, 2, 1))
        ExpectVector(c:GetPosition(), {6, 3.25, 2, 1}, "thawed")
    end},

    {"a constraint box holds the controller until it is reset", function()
        local c = Fresh(5, 5)
        -- Centre with w = 0, as the script constructors leave it.
        local box = UnitBox(V(5, 0.25, 5, 0))
        c:SetMoveConstraints(box)
        AdvanceFrame(0.1)
        c:Move(V(20, 0, 0, 0))
        local held = c:GetPosition().x
        if held > 6 - 0.25 + 1e-3 or held < 6 - 0.25 - 0.01 then
            error("held at x = " .. held .. ", expected just inside 5.75")
        end
        ExpectNear(c:GetPosition().y, 0.25, "height inside the box", 1e-3)
        c:Move(V(0, 0, -20, 0))
        if c:GetPosition().z < 4.25 - 1e-3 then
            error("left the box through its near face: z = " .. c:GetPosition().z)
        end
        c:ResetMoveConstaints()
        c:Move(V(20, 0, 0, 0))
        ExpectNear(c:GetPosition().x, held + 2, "free after the reset", 1e-4)
        ExpectStanding(held + 2, c:GetPosition().z, "entity follows", 1e-4)
    end},

    {"MoveAwayFromMySphere pushes out to the combined radius", function()
        local c = Fresh(5, 5)
        AdvanceFrame(0.1)
        c:MoveAwayFromMySphere(V(4.5, 0.25, 5, 1), V(1, 0, 0, 0), 1, nil)
        ExpectNear(c:GetPosition().x, 5.75, "pushed along the direction", 1e-4)
        ExpectNear(c:GetPosition().z, 5, "no sideways push", 1e-4)
        ExpectStanding(5.75, 5, "entity follows", 1e-4)
        c:MoveAwayFromMySphere(V(0, 0, 0, 1), V(1, 0, 0, 0), 1, walker)
        ExpectStanding(5.75, 5, "outside the sphere: no push", 1e-4)
    end},

    {"a controller without a live entity runs every row", function()
        local box = UnitBox(V(3, 0, 3, 1))
        local orphan = Controller:Instance(doomed)
        orphan:InitPathfinder()
        orphan:SetPathMovementVelocity(5)
        orphan:MoveToPoint(V(8, 0, 8, 1))
        Frame(orphan)
        DestroyEntity("doomed")
        local loose = Controller:Instance(nil)
        loose:InitPathfinder()
        for _, c in ipairs({orphan, loose}) do
            Frame(c)
            Frame(c)
            c:Move(V(1, 0, 0, 0))
            ExpectEqual(c:IsIdle(), true, "Move stops following")
            c:Move(V(0, 0, 0, 0))
            c:SetPosition(V(2, 0, 2, 1))
            ExpectVector(c:GetPosition(), {2, 0.25, 2, 1}, "SetPosition")
            c:MoveAwayFromMySphere(V(2, 0.25, 2, 1), V(1, 0, 0, 0), 1, nil)
            c:SetMoveConstraints(box)
            c:Move(V(5, 0, 0, 0))
            c:ResetMoveConstaints()
            c:FreezeYPosition(true)
            c:SetAutoStepHeight(0.2)
            c:TestReachability(V(4, 0, 4, 1))
            Frame(c)
            c:MoveToLastReachablePoint()
            ExpectEqual(RunUntilIdle(c), true, "follows a route with nothing to move")
            c:MoveToPoint(V(6, 0, 6, 1))
            Frame(c)
            c:Stop(false)
            c:HasBeenFollowingPathRecently()
        end
        ExpectError(function() Controller:Instance(doomed) end, "released", "a destroyed entity")
    end},

    {"views follow the controller and die with it", function()
        local c = Fresh(1, 1)
        local position = c:GetPosition()
        local reachable = c:GetReachablePoint()
        c:SetPosition(V(7, 0, 2, 1))
        ExpectVector(position, {7, 0.25, 2, 1}, "view after SetPosition")
        AdvanceFrame(0.1)
        c:Move(V(0, 0, 10, 0))
        ExpectVector(position, {7, 0.25, 3, 1}, "view after Move", 1e-4)
        ExpectError(function() position:Set(0, 0, 0, 0) end, "read-only", "writing a view")
        c:delete()
        ExpectError(function() return position.x end, "released", "position view after delete")
        ExpectError(function() return reachable.x end, "released", "reachable view after delete")
        ExpectError(function() c:IsIdle() end, "released", "a row after delete")
        ExpectError(function() c:delete() end, "released", "a second delete")
    end},

    {"a dropped controller is collected", function()
        ExpectEqual(IsCollectedOnceDropped(function() return Fresh(1, 1) end), true, "collected")
    end},
}
