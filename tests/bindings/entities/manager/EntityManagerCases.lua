-- EntityManager: creation ladders, lookups, destruction and the layer system.

local em = gEntityManager

local function At(x, y, z)
    return Matrix:Instance(V(1, 0, 0, 0), V(0, 1, 0, 0), V(0, 0, 1, 0), V(x, y, z, 1))
end

local function ExpectAt(entity, x, y, z, what)
    local px, py, pz = PositionOf(entity)
    ExpectNear(px, x, what .. " x"); ExpectNear(py, y, what .. " y"); ExpectNear(pz, z, what .. " z")
end

RunCases({
    {"CreateEntityInGame by name alone: identity location under the root", function()
        local e = em:CreateEntityInGame("Props/Box")
        ExpectEqual(NameOf(ParentOf(e)), NameOf(em:GetRootEntity()), "parent")
        ExpectAt(e, 0, 0, 0, "location")
    end},
    {"CreateEntityInGame by name with parent, location and flags", function()
        local parent = em:CreateEntityInGame("Props/Box", nil)
        local e = em:CreateEntityInGame("Props/Box", parent, At(3, 4, 5), 0, nil)
        ExpectEqual(ParentOf(e), parent, "parent")
        ExpectAt(e, 3, 4, 5, "location")
    end},
    {"CreateEntityInGame by template identifier uses every argument", function()
        local model = em:CreateEntityInGame("Props/Box")
        local parent = em:CreateEntityInGame("Props/Box")
        local e = em:CreateEntityInGame(TemplateIdOf(model), parent, At(-6, 1, 2), 0)
        ExpectEqual(ParentOf(e), parent, "parent")
        ExpectAt(e, -6, 1, 2, "location")
        ExpectAt(em:CreateEntityInGame(TemplateIdOf(model), nil), 0, 0, 0, "identifier and parent only")
    end},
    {"A SimpleGUID is no template identifier: the fallback ignores location and finds nothing", function()
        local model = em:CreateEntityInGame("Props/Box")
        ExpectEqual(em:CreateEntityInGame(GuidOf(model), nil, At(1, 1, 1), 0), nil, "entity")
    end},
    {"CreateEntity with a fifth argument that is no number falls back to the identity location", function()
        ExpectAt(em:CreateEntity("Props/Box", nil, At(7, 0, 7), "two"), 0, 0, 0, "fallback")
        ExpectAt(em:CreateEntity("Props/Box", nil, At(7, 0, 7)), 7, 0, 7, "flags defaulted")
    end},
    {"A missing template logs and yields nil", function()
        ExpectEqual(em:CreateEntityInGame("Props/Missing"), nil, "in game")
        ExpectEqual(em:CreateEntity("Props/Missing", nil), nil, "plain")
    end},
    {"A value that is no entity where an entity or nil belongs raises the script error", function()
        ExpectError(function() em:CreateEntity("Props/Box", V(1, 2, 3, 1)) end, "argument #3")
        ExpectError(function() em:CreateEntityInGame("Props/Box", {}, At(0, 0, 0)) end, "argument #3")
        ExpectError(function() em:DestroyEntity(V(0, 0, 0, 0)) end, "argument #2")
        em:DestroyEntity(nil)
    end},
    {"Name and identifier lookups", function()
        local e = em:CreateEntityInGame("Props/Box")
        ExpectEqual(em:FindEntityByName(NameOf(e)), e, "by name")
        ExpectEqual(em:FindEntityByName(nil), nil, "nil name")
        ExpectEqual(em:FindEntityByName("nobody here"), nil, "unknown name")
        ExpectEqual(em:FindEntityByGUID(GuidOf(e)), e, "by identifier")
    end},
    {"GetEntityByMID keeps the low 16 bits and stops at 4095", function()
        local zero = em:CreateEntityInGame("Props/Box")
        local last = em:CreateEntityInGame("Props/Box")
        SetMID(zero, 0)
        SetMID(last, 4094)
        for _, c in ipairs({{0, zero}, {65536, zero}, {4094, last}, {4094 + 65536, last},
                            {4095, nil}, {4096, nil}, {-1, nil}, {0.9, zero}}) do
            ExpectEqual(em:GetEntityByMID(c[1]), c[2], "id " .. c[1])
        end
    end},
    {"Named entities by index answer nil outside the list", function()
        local count = em:GetNamedEntityCount()
        if count < 1 then error("no named entities") end
        local last = em:GetNamedEntityByIndex(count - 1)
        ExpectEqual(em:FindEntityByName(NameOf(last)) ~= nil, true, "last is named")
        for _, index in ipairs({count, -1, 2 ^ 32}) do
            ExpectEqual(em:GetNamedEntityByIndex(index), nil, "index " .. index)
        end
    end},
    {"Scene queries", function()
        ExpectEqual(em:GetRootEntity() ~= nil, true, "root")
        ExpectEqual(em:GetActiveSceneParamsEntity(), nil, "scene parameters")
        em:LogMPEntities()
    end},
    {"A destroyed entity's userdata is released", function()
        local e = em:CreateEntityInGame("Props/Box")
        local name = NameOf(e)
        em:DestroyEntity(e)
        ExpectEqual(em:FindEntityByName(name), nil, "lookup")
        ExpectError(function() NameOf(e) end, "released")
        ExpectError(function() em:DestroyEntity(e) end, "released")
    end},
    {"Layers hide and show in game by name", function()
        local layers = em:GetLayerSystem()
        layers:HideLayerInGame("Default")
        ExpectEqual(LayerVisibleInGame("Default"), false, "hidden by default argument")
        layers:HideLayerInGame("Default", false)
        ExpectEqual(LayerVisibleInGame("Default"), true, "shown")
        layers:HideLayerInGame("No such layer")
        layers:HideLayerInGame(nil)
        layers:HideLayerGroupInGame("No such group")
        ExpectEqual(LayerVisibleInGame("Default"), true, "an unknown group changes nothing")
    end},
})
