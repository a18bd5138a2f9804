-- EntitySetIterator, NearEntitiesGatherer and EntitiesVicinityMonitor.

local em = gEntityManager

local function BoxAt(name, x, z, group)
    local e = em:CreateEntityInGame("Props/Box", nil,
        Matrix:Instance(V(1, 0, 0, 0), V(0, 1, 0, 0), V(0, 0, 1, 0), V(x, 0, z, 1)))
    if group then SetGroup(e, group) end
    return e
end

local function Walk(iterator)
    local seen = {}
    local e = iterator:GetNext()
    while e do
        seen[#seen + 1] = e
        e = iterator:GetNext()
    end
    return seen
end

-- The same entities in any order (an entity's sets come in identifier order).
local function ExpectSameEntities(actual, expected, what)
    local names, wanted = {}, {}
    for i, e in ipairs(actual) do names[i] = NameOf(e) end
    for i, e in ipairs(expected) do wanted[i] = NameOf(e) end
    table.sort(names); table.sort(wanted)
    ExpectEqual(table.concat(names, ","), table.concat(wanted, ","), what)
end

local function ExpectList(actual, expected, what)
    ExpectEqual(#actual, #expected, what .. " count")
    for i = 1, #expected do ExpectEqual(actual[i], expected[i], what .. " " .. i) end
end

local a, b, c, d = BoxAt("a", 0, 0), BoxAt("b", 1, 0), BoxAt("c", 2, 0), BoxAt("d", 3, 0)
AddToSet("Crew", a); AddToSet("Crew", b); AddToSet("Crew", c)
AddToSet("Watch", a); AddToSet("Watch", c); AddToSet("Watch", d)

RunCases({
    {"A set's members in order; destroyed ones skipped; nil stays at the end", function()
        local iterator = EntitySetIterator("crew")
        ExpectEqual(iterator:GetNext(), a, "first")
        local doomed = BoxAt("doomed", 5, 5)
        AddToSet("Doomed", doomed); AddToSet("Doomed", d)
        local other = EntitySetIterator:new_local("Doomed")
        em:DestroyEntity(doomed)
        ExpectList(Walk(other), {d}, "after destruction")
        ExpectEqual(other:GetNext(), nil, "still at the end")
        ExpectList(Walk(iterator), {b, c}, "rest")
    end},
    {"An entity's co-members once each, itself excluded", function()
        ExpectSameEntities(Walk(EntitySetIterator(a)), {b, c, d}, "from a")
        ExpectSameEntities(Walk(EntitySetIterator:Instance(d)), {a, c}, "from d")
        local iterator = EntitySetIterator()
        iterator:Init(c)
        ExpectSameEntities(Walk(iterator), {a, b, d}, "Init with an entity")
        iterator:Init("Watch")
        ExpectList(Walk(iterator), {a, c, d}, "Init with a set")
    end},
    {"Entities that drew the same random id are both listed", function()
        SeedRandom(7); local x = BoxAt("x", 4, 4)
        SeedRandom(7); local y = BoxAt("y", 4, 5)
        ExpectEqual(RandomIdOf(x), RandomIdOf(y), "same random id")
        local z = BoxAt("z", 4, 6)
        AddToSet("Twins", x); AddToSet("Twins", y); AddToSet("Twins", z)
        ExpectList(Walk(EntitySetIterator(z)), {x, y}, "both twins")
    end},
    {"Empty iterators: unknown set, no sets, anything else", function()
        for _, iterator in ipairs({EntitySetIterator("nobody"), EntitySetIterator(BoxAt("lonely", 9, 9)),
                                   EntitySetIterator(5), EntitySetIterator:new_local({}), EntitySetIterator:Instance(),
                                   EntitySetIterator:Instance(V(0, 0, 0, 0))}) do
            ExpectEqual(iterator:GetNext(), nil, "empty")
        end
    end},
    {"new_local, the call and Instance are collected", function()
        ExpectEqual(IsCollectedOnceDropped(function() return EntitySetIterator:new_local("Crew") end), true,
            "new_local")
        ExpectEqual(IsCollectedOnceDropped(function() return EntitySetIterator("Crew") end), true, "call")
        ExpectEqual(IsCollectedOnceDropped(function() return EntitySetIterator:Instance("Crew") end), true,
            "Instance")
    end},
    {"Gatherer forms; a destroyed entity reads nil and the count stays", function()
        local near1, near2 = BoxAt("g1", 50, 50, 2), BoxAt("g2", 52, 50, 2)
        BoxAt("g3", 51, 50, 4)
        local gatherer = NearEntitiesGatherer:Instance()
        gatherer:Init(2, V(50, 0, 50, 1), 3)
        ExpectEqual(gatherer:GetEntitiesNumber(), 2, "in range")
        gatherer:Init(6, BoundingBox4:Instance(V(49, -1, 49, 1), V(51.5, 1, 51, 1)))
        ExpectEqual(gatherer:GetEntitiesNumber(), 2, "box")
        gatherer:Init(2, V(50, 0, 50, 1), BoundingBox4:Instance(V(1, -1, -1, 1), V(3, 1, 1, 1)))
        ExpectEqual(gatherer:GetEntity(0), near2, "moved box")
        gatherer:Init(2, OBBox4:Instance())
        gatherer:Init(2, V(50, 0, 50, 1), 3)
        em:DestroyEntity(near1)
        ExpectEqual(gatherer:GetEntitiesNumber(), 2, "count unchanged")
        local left = {gatherer:GetEntity(0), gatherer:GetEntity(1)}
        ExpectEqual((left[1] == nil) ~= (left[2] == nil), true, "one slot reads nil")
        ExpectEqual(gatherer:GetEntity(2), nil, "past the end")
        ExpectEqual(gatherer:GetEntity(-1), nil, "negative")
        ExpectEqual(IsCollectedOnceDropped(function() return NearEntitiesGatherer:Instance() end), true,
            "collected")
    end},
    {"Monitor: changes to near and far; a destroyed entity reads nil", function()
        local m1, m2 = BoxAt("m1", -50, -50, 8), BoxAt("m2", -60, -50, 8)
        local monitor = EntitiesVicinityMonitor:Instance()
        monitor:Init(8)
        monitor:AddTestPosition(V(-50, 0, -50, 1), 2)
        monitor:CalculateEntitiesVicinityChange()
        ExpectEqual(monitor:GetEntitiesChangedToNearNumber(), 1, "near")
        ExpectEqual(monitor:GetEntityChangedToNear(0), m1, "m1 near")
        monitor:AddTestPosition(V(-60, 0, -50, 1), 2)
        monitor:CalculateEntitiesVicinityChange()
        ExpectEqual(monitor:GetEntityChangedToNear(0), m2, "m2 near")
        ExpectEqual(monitor:GetEntityChangedToFar(0), m1, "m1 far")
        em:DestroyEntity(m2)
        ExpectEqual(monitor:GetEntitiesChangedToNearNumber(), 1, "list kept")
        ExpectEqual(monitor:GetEntityChangedToNear(0), nil, "destroyed reads nil")
        ExpectEqual(monitor:GetEntityChangedToNear(1), nil, "near past the end")
        ExpectEqual(monitor:GetEntityChangedToFar(1), nil, "far past the end")
        monitor:Reset()
        ExpectEqual(monitor:GetEntitiesChangedToFarNumber(), 0, "reset")
        ExpectEqual(IsCollectedOnceDropped(function() return EntitiesVicinityMonitor:Instance() end), true,
            "collected")
    end},
})
