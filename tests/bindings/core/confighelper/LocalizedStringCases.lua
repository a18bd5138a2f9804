-- GetLocalizedString against the engine's string manager, whose English
-- table holds "Menu/Title" = "Shelter" and "Menu/Quit" = "Quit".

local function Text(s)
    return gConfigHelper:ToAsciiUnsafe(s)
end

RunCases({
    {"the key's text in the current language", function()
        local title = gConfigHelper:GetLocalizedString("Menu/Title")
        ExpectEqual(getmetatable(title), LuaUnicodeString, "a changeable LuaUnicodeString")
        ExpectEqual(title:GetLength(), 7, "length")
        ExpectEqual(Text(title), "Shelter", "text")
        ExpectEqual(Text(gConfigHelper:GetLocalizedString("Menu/Quit")), "Quit", "another key")
    end},
    {"a missing or absent key gives an empty string", function()
        ExpectEqual(gConfigHelper:GetLocalizedString("Menu/Nowhere"):GetLength(), 0, "missing key")
        ExpectEqual(gConfigHelper:GetLocalizedString(nil):GetLength(), 0, "nil key")
    end},
    {"each call hands over a new string that changes alone", function()
        local first = gConfigHelper:GetLocalizedString("Menu/Title")
        local second = gConfigHelper:GetLocalizedString("Menu/Title")
        ExpectEqual(rawequal(first, second), false, "two objects")
        first:RemoveLastChar()
        first:AppendChar(88)
        ExpectEqual(Text(first), "ShelteX", "changed")
        ExpectEqual(Text(second), "Shelter", "the other copy")
        first:Clear()
        ExpectEqual(Text(gConfigHelper:GetLocalizedString("Menu/Title")), "Shelter", "the table")
    end},
    {"scripts own the string", function()
        ExpectEqual(IsCollectedOnceDropped(function() return gConfigHelper:GetLocalizedString("Menu/Title") end),
            true, "collected once dropped")
        local s = gConfigHelper:GetLocalizedString("Menu/Quit")
        s:delete()
        ExpectError(function() return s:GetLength() end, "released", "used after delete")
    end},
})
