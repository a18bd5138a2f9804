-- Multiplayer and replicated-property rows over the scene that
-- EntityMultiplayerTest.cpp builds: scout (a property set, multiplayer id 42,
-- placed at (1, 2, 3)), rock (no set), authority and proxy (created with
-- those roles, no set).

local kPositionType = 10 -- the horizontal position: no script constant

-- Appends one property of each kind to scout and answers their indexes.
local function AddOneOfEach()
    return {
        float = scout:MPPropAddFloat(0.5, MPPROPTYPE_FLOAT, MPPROPFLAG_NULL, 0, 1, 0.01, "speed"),
        int = scout:MPPropAddInt(300, MPPROPTYPE_INT, MPPROPFLAG_NULL, 0, 255, "ammo"),
        bool = scout:MPPropAddBool(true, MPPROPTYPE_BOOL, MPPROPFLAG_NULL, "armed"),
        vec = scout:MPPropAddVec(V(1, 2, 3, 0), MPPROPTYPE_VEC_POS, MPPROPFLAG_NULL, "aim"),
        entity = scout:MPPropAddEntity(MPPROPTYPE_INT, MPPROPFLAG_NULL, "target"),
        anim = scout:MPPropAddAnim(MPPROPTYPE_INT, MPPROPFLAG_NULL, "pose"),
    }
end

RunCases({
    {"roles and ids", function()
        for _, c in ipairs({
            {"authority", authority, true, false, true},
            {"proxy", proxy, false, true, true},
            {"rock", rock, false, false, false},
        }) do
            ExpectEqual(c[2]:IsMultiplayerAuthority(), c[3], c[1] .. " IsMultiplayerAuthority")
            ExpectEqual(c[2]:IsMultiplayerProxy(), c[4], c[1] .. " IsMultiplayerProxy")
            ExpectEqual(c[2]:IsMultiplayerEntity(), c[5], c[1] .. " IsMultiplayerEntity")
        end
        ExpectEqual(scout:GetMultiplayerId(), 42, "an assigned id")
        ExpectEqual(rock:GetMultiplayerId(), NULL_ENTITY_MULTIPLAYER_ID, "no id")
    end},

    {"the standard properties hold the location the set was made from", function()
        ExpectVector(scout:MPPropGetVec(0), {1, 2, 3, 1}, "position")
        ExpectNear(scout:MPPropGetFloat(1), 2, "height")
        ExpectVector(scout:MPPropGetVec(2), {0, 0, 0, 1}, "rotation")
        ExpectEqual(scout:MPPropGetType(0), kPositionType, "position type")
        ExpectEqual(scout:MPPropGetType(1), MPPROPTYPE_FLOAT_POSY, "height type")
        ExpectEqual(scout:MPPropGetType(2), MPPROPTYPE_VEC_ANGLEY, "rotation type")
    end},

    {"adders append after the standard properties and keep their values", function()
        local i = AddOneOfEach()
        ExpectEqual(i.float, 3, "first added index")
        for n, key in ipairs({"int", "bool", "vec", "entity", "anim"}) do
            ExpectEqual(i[key], 3 + n, key .. " index")
        end
        ExpectNear(scout:MPPropGetFloat(i.float), 0.5, "float")
        ExpectEqual(scout:MPPropGetInt(i.int), 44, "int keeps its low 8 bits")
        ExpectEqual(scout:MPPropGetBool(i.bool), true, "bool")
        ExpectVector(scout:MPPropGetVec(i.vec), {1, 2, 3, 1}, "vec")
        ExpectEqual(scout:MPPropGetEntity(i.entity), nil, "entity starts empty")
        local types = {float = MPPROPTYPE_FLOAT, int = MPPROPTYPE_INT, bool = MPPROPTYPE_BOOL,
                       vec = MPPROPTYPE_VEC_POS, entity = MPPROPTYPE_ENTITY, anim = MPPROPTYPE_ANIM}
        for key, t in pairs(types) do
            ExpectEqual(scout:MPPropGetType(i[key]), t, key .. " type")
        end
    end},

    {"setters write what getters read, with their defaults", function()
        -- The properties the adders' case appended.
        local i = {float = 3, int = 4, bool = 5, vec = 6, entity = 7}
        scout:MPPropSetFloat(i.float, 0.25)
        ExpectNear(scout:MPPropGetFloat(i.float), 0.25, "float")
        scout:MPPropSetInt(i.int, 17, true)
        ExpectEqual(scout:MPPropGetInt(i.int), 17, "int")
        scout:MPPropSetBool(i.bool, true)
        scout:MPPropSetBool(i.bool)
        ExpectEqual(scout:MPPropGetBool(i.bool), false, "bool without a value")
        scout:MPPropSetVec(i.vec, V(-4, 5, 6, 0))
        ExpectVector(scout:MPPropGetVec(i.vec), {-4, 5, 6, 1}, "vec")
        scout:MPPropSetEntity(i.entity, rock)
        ExpectEqual(scout:MPPropGetEntity(i.entity), rock, "entity")
        scout:MPPropSetEntity(i.entity, nil)
        ExpectEqual(scout:MPPropGetEntity(i.entity), nil, "entity cleared")
        scout:MPPropSetType(i.int, MPPROPTYPE_FLOAT)
        ExpectEqual(scout:MPPropGetType(i.int), MPPROPTYPE_FLOAT, "SetType")
    end},

    {"position, rotation and location fill the standard properties", function()
        scout:MPPropSetPosition(V(4, 5, 6, 0))
        ExpectVector(scout:MPPropGetVec(0), {4, 5, 6, 1}, "position")
        ExpectNear(scout:MPPropGetFloat(1), 5, "height")
        for _, noLerp in ipairs({true, false}) do
            scout:MPPropSetRotation(V(0, 0, 0, 0))
            scout:MPPropSetRotation(V(0, 45, 0, 0), noLerp)
            ExpectVector(scout:MPPropGetVec(2), {0, 45, 0, 1}, "rotation, noLerp " .. tostring(noLerp))
        end
        local m = Matrix:Instance()
        m:LoadYRotation(30)
        m.v[3] = V(7, 8, 9, 1)
        scout:MPPropSetLocation(m, true)
        ExpectVector(scout:MPPropGetVec(0), {7, 8, 9, 1}, "location's position")
        ExpectNear(scout:MPPropGetFloat(1), 8, "location's height")
        ExpectNear(scout:MPPropGetVec(2).y, 30, "location's rotation", 1e-4)
    end},

    {"MPPropGetVec hands out a copy of its own", function()
        local v = scout:MPPropGetVec(0)
        v.x = 100
        ExpectEqual(scout:MPPropGetVec(0).x ~= 100, true, "the stored value is untouched")
        AddOneOfEach()
        ExpectEqual(v.x, 100, "the copy outlives the set growing")
        ExpectEqual(IsCollectedOnceDropped(function() return scout:MPPropGetVec(0) end), true,
            "collected once dropped")
    end},

    {"without a property set every row answers its neutral value", function()
        for _, row in ipairs({"MPPropGetFloat", "MPPropGetInt", "MPPropGetType"}) do
            ExpectEqual(rock[row](rock, 0), 0, row)
        end
        ExpectEqual(rock:MPPropGetBool(0), false, "MPPropGetBool")
        ExpectVector(rock:MPPropGetVec(0), {0, 0, 0, 0}, "MPPropGetVec")
        ExpectEqual(rock:MPPropGetEntity(0), nil, "MPPropGetEntity")
        ExpectEqual(rock:MPPropHasChanged(0), false, "MPPropHasChanged")
        ExpectEqual(rock:MPPropHasChangedPosition(), false, "MPPropHasChangedPosition")
        ExpectEqual(rock:MPPropHasChangedRotation(), false, "MPPropHasChangedRotation")
        ExpectEqual(rock:MPPropAddFloat(1, MPPROPTYPE_FLOAT, 0, 0, 1, 0.1, "x"), -1, "MPPropAddFloat")
        ExpectEqual(rock:MPPropAddEntity(MPPROPTYPE_ENTITY, 0, "x"), -1, "MPPropAddEntity")
        ExpectEqual(rock:GetPlayerOwner(), nil, "GetPlayerOwner")
    end},

    {"an index outside the set answers the neutral value", function()
        for _, index in ipairs({-1, 64, 99}) do
            ExpectEqual(scout:MPPropGetFloat(index), 0, "MPPropGetFloat " .. index)
            ExpectEqual(scout:MPPropGetInt(index), 0, "MPPropGetInt " .. index)
            ExpectEqual(scout:MPPropGetType(index), 0, "MPPropGetType " .. index)
            ExpectEqual(scout:MPPropGetBool(index), false, "MPPropGetBool " .. index)
            ExpectVector(scout:MPPropGetVec(index), {0, 0, 0, 0}, "MPPropGetVec " .. index)
            ExpectEqual(scout:MPPropGetEntity(index), nil, "MPPropGetEntity " .. index)
            ExpectEqual(scout:MPPropHasChanged(index), false, "MPPropHasChanged " .. index)
        end
    end},

    {"objects the rows need or keep must be of their class", function()
        ExpectError(function() scout:MPPropAddVec(nil, MPPROPTYPE_VEC_POS, 0, "x") end, "MPPropAddVec")
        ExpectError(function() scout:MPPropSetPosition(rock) end, "MPPropSetPosition")
        ExpectError(function() scout:MPPropSetLocation(V(1, 2, 3, 1)) end, "MPPropSetLocation")
        ExpectError(function() scout:MPPropSetAnim(3, nil) end, "MPPropSetAnim")
        ExpectError(function() scout:SetPlayerOwner(rock) end, "SetPlayerOwner")
        ExpectError(function() scout:SetMPAvatarMesh(V(0, 0, 0, 0)) end, "SetMPAvatarMesh")
        ExpectError(function() scout:MPPropSetEntity(3, 5) end, "MPPropSetEntity")
        ExpectError(function() scout:ReplicateAnimEnable(nil, 3, 4) end, "ReplicateAnimEnable")
    end},
})
