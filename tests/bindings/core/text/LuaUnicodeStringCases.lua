-- LuaUnicodeString rows: the forms that make a string, and its length
-- through appends, removals and clears.

RunCases({
    {"Instance copies a unichar text, anything else gives an empty string", function()
        local abc = LuaUnicodeString:Instance(Unichars("abc"))
        ExpectEqual(abc:GetLength(), 3, "Instance('abc')")
        ExpectEqual(Units(abc:GetUnicharPtr()), "61,62,63", "Instance('abc') units")
        ExpectEqual(LuaUnicodeString:Instance(Unichars("")):GetLength(), 0, "Instance('')")
        for _, argument in ipairs({"abc", 7, {}}) do
            local s = LuaUnicodeString:Instance(argument)
            ExpectEqual(getmetatable(s), LuaUnicodeString, "Instance(" .. type(argument) .. ") class")
            ExpectEqual(s:GetLength(), 0, "Instance(" .. type(argument) .. ")")
        end
        ExpectEqual(LuaUnicodeString:Instance(nil):GetLength(), 0, "Instance(nil)")
        ExpectEqual(LuaUnicodeString:Instance():GetLength(), 0, "Instance()")
        -- A character pointer read back from a string is not a unichar text.
        local source = LuaUnicodeString:Instance(Unichars("xy"))
        ExpectEqual(type(source:GetUnicharPtr()), "userdata", "GetUnicharPtr")
        ExpectEqual(LuaUnicodeString:Instance(source:GetUnicharPtr()):GetLength(), 0, "Instance(pointer)")
    end},
    {"new strings are empty; script-owned ones are collected", function()
        for _, make in ipairs({function() return LuaUnicodeString:new() end,
                               function() return LuaUnicodeString:new_local() end,
                               function() return LuaUnicodeString() end}) do
            local s = make()
            ExpectEqual(s:GetLength(), 0, "new string")
            ExpectEqual(s:GetUnicharPtr(), nil, "no buffer yet")
            -- Every form may be deleted; "new" must be.
            s:delete()
        end
        local engineOwned = LuaUnicodeString:new()
        engineOwned:delete()
        ExpectError(function() engineOwned:GetLength() end, "released", "use after delete")
        ExpectEqual(IsCollectedOnceDropped(function() return LuaUnicodeString() end), true, "call form")
        ExpectEqual(IsCollectedOnceDropped(function() return LuaUnicodeString:Instance() end), true, "Instance")
    end},
    {"AppendChar, RemoveLastChar and Clear", function()
        local s = LuaUnicodeString()
        s:RemoveLastChar()
        ExpectEqual(s:GetLength(), 0, "removing from an empty string")
        s:AppendChar(0x41)
        ExpectEqual(s:GetLength(), 1, "first append")
        s:AppendChar(0x263A)
        s:AppendChar(0x42)
        ExpectEqual(s:GetLength(), 3, "three appends")
        ExpectEqual(Units(s:GetUnicharPtr()), "41,263A,42", "units after three appends")
        s:RemoveLastChar()
        ExpectEqual(s:GetLength(), 2, "after one removal")
        ExpectEqual(Units(s:GetUnicharPtr()), "41,263A", "units after one removal")
        s:Clear()
        ExpectEqual(s:GetLength(), 0, "after Clear")
        s:AppendChar(0x43)
        ExpectEqual(s:GetLength(), 1, "append after Clear")
        ExpectEqual(Units(s:GetUnicharPtr()), "43", "units after Clear and an append")
    end},
})
