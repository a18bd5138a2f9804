-- EntityManager GetNearestFlag and LOS, with LOSResult.

local em = gEntityManager

local function FlagAt(x, y, z)
    return em:CreateEntityInGame("Graph/Flag", nil,
        Matrix:Instance(V(1, 0, 0, 0), V(0, 1, 0, 0), V(0, 0, 1, 0), V(x, y, z, 1)))
end

RunCases({
    {"GetNearestFlag: strictly inside the radius and never at the position itself", function()
        local here = V(10, 0, 10, 1)
        FlagAt(10, 0, 10)        -- at the position
        local edge = FlagAt(15, 0, 10) -- exactly at radius 5
        ExpectEqual(em:GetNearestFlag(here, 5, nil), nil, "nothing strictly inside")
        local near = FlagAt(10, 0, 14)
        ExpectEqual(em:GetNearestFlag(here, 5, nil), near, "inside")
        ExpectEqual(em:GetNearestFlag(here, 5, near), nil, "excluded")
        ExpectEqual(em:GetNearestFlag(here, 5.001, near), edge, "just beyond the edge")
    end},
    {"GetNearestFlag with a direction keeps flags at or above the minimum dot", function()
        local here = V(-40, 0, -40, 1)
        local east = FlagAt(-37, 0, -40)
        local north = FlagAt(-40, 0, -38)
        ExpectEqual(em:GetNearestFlag(here, 10, nil, V(1, 0, 0, 0), 0.5), east, "east only")
        ExpectEqual(em:GetNearestFlag(here, 10, nil, V(1, 0, 0, 0)), north, "minDot defaults to -1")
        ExpectEqual(em:GetNearestFlag(here, 10, nil, V(0, 0, 0, 0), 0), north, "zero direction: all pass")
        ExpectEqual(em:GetNearestFlag(here, 10, nil, V(-1, 0, 0, 0), 1), nil, "none behind")
    end},
    {"GetNearestFlag: an exclude that is no flag raises the script error", function()
        local box = em:CreateEntityInGame("Props/Box")
        ExpectError(function() em:GetNearestFlag(V(0, 0, 0, 1), 5, box) end, "argument #4")
        ExpectError(function() em:GetNearestFlag(V(0, 0, 0, 1), 5, V(0, 0, 0, 0), V(1, 0, 0, 0)) end,
            "argument #4")
    end},
    {"LOS over an open segment clears the result", function()
        local result = LOSResult:Instance()
        result.Result = LOSRESULT_ENTITY
        result.Entity = em:CreateEntityInGame("Props/Box")
        ExpectEqual(em:LOS(V(-50, 1, 0, 1), V(50, 1, 0, 1), LOSFLAG_BINARY, result, 0xFFFFFFFF, nil, nil),
            true, "open")
        ExpectEqual(result.Result, LOSRESULT_NONE, "Result")
        ExpectEqual(result.Entity, nil, "Entity")
        ExpectError(function() em:LOS(V(0, 0, 0, 1), V(1, 0, 0, 1), 0, result, 0, V(0, 0, 0, 0), nil) end,
            "argument #7")
    end},
    {"LOSResult.Entity reads nil once its entity is destroyed", function()
        local wall = em:CreateEntityInGame("Props/Wall", nil,
            Matrix:Instance(V(1, 0, 0, 0), V(0, 1, 0, 0), V(0, 0, 1, 0), V(30, 1, 30, 1)))
        local hit = LOSResult:Instance()
        ExpectEqual(em:LOS(V(20, 1, 30, 1), V(40, 1, 30, 1), 0, hit, 0xFFFFFFFF, nil, nil), false, "blocked")
        ExpectEqual(hit.Entity, wall, "the query's hit")
        local stored = LOSResult:Instance()
        local box = em:CreateEntityInGame("Props/Box")
        stored.Entity = box
        ExpectEqual(stored.Entity, box, "stored by the script")
        em:DestroyEntity(wall)
        em:DestroyEntity(box)
        ExpectEqual(hit.Entity, nil, "the hit, destroyed")
        ExpectEqual(stored.Entity, nil, "the stored entity, destroyed")
        ExpectEqual(hit.Result, LOSRESULT_ENTITY, "the rest of the record stays")
        stored.Entity = nil
        ExpectEqual(stored.Entity, nil, "cleared")
    end},
    {"LOSResult fields", function()
        local result = LOSResult:Instance()
        ExpectEqual(result.Result, 0, "new Result")
        ExpectEqual(result.Entity, nil, "new Entity")
        ExpectVector(result.Point, {0, 0, 0, 0}, "new Point")
        for _, c in ipairs({{-1, 4294967295}, {4294967295, 4294967295}, {2 ^ 32 + 1, 1}, {7.9, 7}}) do
            result.Result = c[1]
            ExpectEqual(result.Result, c[2], "Result written as " .. c[1])
        end
        local point = result.Point
        point.x = 5
        ExpectEqual(result.Point.x, 5, "Point is a view")
        result.Normal = V(0, 1, 0, 0)
        ExpectVector(result.Normal, {0, 1, 0, 0}, "Normal copied in")
        ExpectEqual(LOSFLAG_BBOX, 32, "LOSFLAG_BBOX")
        ExpectEqual(IsCollectedOnceDropped(function() return LOSResult:Instance() end), true, "collected")
    end},
})
