-- LanguageID rows: the forms with and without a GUID, and the "GUID"
-- variable, read in place and assigned by copy. GUID_A, GUID_B and GUID_C
-- are GUID texts set by the test.

local kNull = "00000000-0000-0000-0000-000000000000"

RunCases({
    {"every form makes a language id; the GUID forms copy the GUID", function()
        -- Ids made with "new" belong to the engine, and scripts have no
        -- "delete" for them: the test frees them itself (DeleteLanguageID).
        local engineOwned = {}
        local function new(...)
            local id = LanguageID:new(...)
            engineOwned[#engineOwned + 1] = id
            return id
        end
        local makers = {
            {"new", new},
            {"new_local", function(...) return LanguageID:new_local(...) end},
            {"call", function(...) return LanguageID(...) end},
        }
        for _, maker in ipairs(makers) do
            local empty = maker[2]()
            ExpectEqual(getmetatable(empty), LanguageID, maker[1] .. "() class")
            ExpectEqual(GUIDText(empty.GUID), kNull, maker[1] .. "()")
            local guid = TestGUID(GUID_B)
            local id = maker[2](guid)
            ExpectEqual(getmetatable(id), LanguageID, maker[1] .. "(guid) class")
            ExpectEqual(GUIDText(id.GUID), GUID_B, maker[1] .. "(guid)")
            -- Arguments that are not one GUID take the empty form.
            ExpectEqual(GUIDText(maker[2](5).GUID), kNull, maker[1] .. "(5)")
            ExpectEqual(GUIDText(maker[2](guid, guid).GUID), kNull, maker[1] .. "(guid, guid)")
        end
        for _, id in ipairs(engineOwned) do
            DeleteLanguageID(id)
        end
    end},
    {"GUID reads in place and assigns by copy", function()
        local id = LanguageID(TestGUID(GUID_A))
        local view = id.GUID
        local source = LanguageID(TestGUID(GUID_B))
        id.GUID = source.GUID
        ExpectEqual(GUIDText(view), GUID_B, "a view read earlier sees the assignment")
        source.GUID = TestGUID(GUID_C)
        ExpectEqual(GUIDText(id.GUID), GUID_B, "the assigned copy does not follow its source")
        ExpectEqual(GUIDText(source.GUID), GUID_C, "the source changed")
    end},
    {"GUID refuses values that are not GUIDs", function()
        local id = LanguageID(TestGUID(GUID_A))
        for _, value in ipairs({5, "text", LanguageID()}) do
            ExpectError(function() id.GUID = value end, "'SimpleGUID' expected", "GUID = " .. type(value))
        end
        ExpectError(function() id.GUID = nil end, "'SimpleGUID' expected", "GUID = nil")
        ExpectEqual(GUIDText(id.GUID), GUID_A, "unchanged after refused assignments")
    end},
    {"script-owned ids are collected once dropped", function()
        ExpectEqual(IsCollectedOnceDropped(function() return LanguageID() end), true, "call form")
        ExpectEqual(IsCollectedOnceDropped(function() return LanguageID:new_local(TestGUID(GUID_A)) end),
            true, "new_local(guid)")
    end},
})
