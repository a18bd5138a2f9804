-- LuaEntityPointer (over the entities "first" and "second") and
-- LuaProcTgtAnimPointer (over a targeting animation the fixture owns).

RunCases({
    {"Instance forms", function()
        local p = LuaEntityPointer:Instance(first)
        ExpectEqual(p:Get(), first, "pointer to an entity")
        ExpectEqual(p:IsNull(), false, "IsNull of a set pointer")
        for _, argument in ipairs({"first", 12, V(1, 2, 3, 1)}) do
            local empty = LuaEntityPointer:Instance(argument)
            ExpectEqual(empty:Get(), nil, "Instance(" .. type(argument) .. ")")
            ExpectEqual(empty:IsNull(), true, "IsNull of an empty pointer")
        end
        ExpectEqual(LuaEntityPointer:Instance():IsNull(), true, "no argument")
        ExpectEqual(LuaEntityPointer:Instance(first, second):IsNull(), true, "an extra argument")
    end},
    {"Set, SetNull and nil", function()
        local p = LuaEntityPointer:Instance()
        p:Set(second)
        ExpectEqual(p:Get(), second, "Set")
        p:Set(nil)
        ExpectEqual(p:IsNull(), true, "Set(nil) empties")
        p:Set(first)
        p:SetNull()
        ExpectEqual(p:Get(), nil, "SetNull")
    end},
    {"Set refuses what is not an entity and keeps its target", function()
        local p = LuaEntityPointer:Instance(first)
        ExpectError(function() p:Set(V(0, 0, 0, 0)) end, "'Entity' expected", "a Vector")
        ExpectError(function() p:Set("second") end, "'Entity' expected", "a name")
        ExpectEqual(p:Get(), first, "target after the refused calls")
    end},
    {"a destroyed entity reads nil", function()
        local victim = second
        local p = LuaEntityPointer:Instance(victim)
        local copy = LuaEntityPointer:Instance(victim)
        DestroyEntity("second")
        ExpectEqual(p:Get(), nil, "Get after destruction")
        ExpectEqual(p:IsNull(), true, "IsNull after destruction")
        ExpectEqual(copy:IsNull(), true, "every pointer to it")
        ExpectError(function() p:Set(victim) end, "released", "Set with the destroyed entity")
        p:Set(first)
        ExpectEqual(p:Get(), first, "the pointer is usable again")
    end},
    {"pointers are script-owned", function()
        ExpectEqual(IsCollectedOnceDropped(function() return LuaEntityPointer:Instance(first) end), true,
            "dropped pointer")
    end},
    {"targeting animation pointer", function()
        local aim = NewAim()
        local p = LuaProcTgtAnimPointer:Instance(aim)
        ExpectEqual(p:Get(), aim, "Get")
        ExpectEqual(tolua.type(p:Get()), "ProceduralTargetingAnimation", "pushed under its class")
        ExpectEqual(LuaProcTgtAnimPointer:Instance(first):IsNull(), true, "an entity is not a target")
        ExpectError(function() p:Set(first) end, "'ProceduralTargetingAnimation' expected", "Set(entity)")
        ExpectEqual(p:Get(), aim, "target after the refused Set")
        DestroyAim()
        ExpectEqual(p:Get(), nil, "Get after the animation ended")
        ExpectEqual(p:IsNull(), true, "IsNull after the animation ended")
    end},
})
