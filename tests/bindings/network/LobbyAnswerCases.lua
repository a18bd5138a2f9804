-- The engine's fixed lobby answers and session queries, over the test's
-- engine `mp` (no session), and what scripts cannot do with the classes.

-- {function, expected result, arguments...}
local kAnswers = {
    {"LobbyIsOwner", false},
    {"LobbyTeamToMemberID", 0, ELOBBYTEAM_TOWERS},
    {"LobbyGetMemberPresent", false, ELOBBYMEMBERID_PEER},
    {"LobbyGetMemberReady", false, ELOBBYMEMBERID_SELF},
    {"LobbyGetMemberFriend", false, ELOBBYMEMBERID_PEER},
    {"LobbyGetMemberAvatar", -1, ELOBBYMEMBERID_PEER},
    {"LobbyGetMemberGrade", -1, ELOBBYMEMBERID_SELF},
    {"LobbyGetMemberSquadSkill", -1, ELOBBYMEMBERID_SELF},
    {"LobbyGetMemberTowersSkill", -1, ELOBBYMEMBERID_PEER},
    {"LobbyGetMemberRankedSquadSkill", -1, ELOBBYMEMBERID_SELF},
    {"LobbyGetMemberRankedTowersSkill", -1, ELOBBYMEMBERID_PEER},
    {"LobbyGetMemberTeamFilter", ELOBBYTEAM_ANY, ELOBBYMEMBERID_SELF},
    {"LobbyGetMemberTeamFilter", ELOBBYTEAM_ANY, 7},
    {"LobbyGetMemberMapMask", 0, ELOBBYMEMBERID_PEER},
    {"LobbyGetSelectedMap", 0},
    {"LobbyGetAutomatchId", 0},
    {"LobbyGetSelectedMapVariant", 0},
    {"IsMultiplayerGame", false},
    {"IsServer", false},
    {"IsClient", false},
}

RunCases({
    {"fixed answers", function()
        for _, row in ipairs(kAnswers) do
            ExpectEqual(mp[row[1]](mp, unpack(row, 3)), row[2], row[1])
        end
    end},
    {"answers after a selection are still fixed", function()
        mp:LobbySetSelectedMap(3)
        mp:LobbySetSelectedMapVariant(2)
        ExpectEqual(mp:LobbyGetSelectedMap(), 0, "map")
        ExpectEqual(mp:LobbyGetSelectedMapVariant(), 0, "variant")
    end},
    {"a member's name is a new, empty string that the script owns", function()
        local name = mp:LobbyGetMemberNameLuaUnichar(ELOBBYMEMBERID_PEER)
        ExpectEqual(tolua.type(name), "LuaUnicodeString", "class")
        ExpectEqual(name:GetLength(), 0, "length")
        ExpectEqual(name:GetUnicharPtr(), nil, "buffer")
        local other = mp:LobbyGetMemberNameLuaUnichar(ELOBBYMEMBERID_PEER)
        ExpectEqual(rawequal(name, other), false, "one string per call")
        name:AppendChar(65)
        ExpectEqual(other:GetLength(), 0, "the other string after a change")
        ExpectEqual(IsCollectedOnceDropped(function() return mp:LobbyGetMemberNameLuaUnichar(0) end), true,
            "collected")
    end},
    {"scripts can neither create nor delete players or engines", function()
        for _, class in ipairs({"Player", "MultiplayerEngine"}) do
            local classTable = _G[class]
            ExpectEqual(type(classTable), "table", class)
            for _, row in ipairs({"new", "new_local", "delete"}) do
                ExpectEqual(classTable[row], nil, class .. "." .. row)
            end
            ExpectError(function() return classTable() end, nil, class .. "()")
        end
        ExpectError(function() return mp:GetLocalPlayer():delete() end, nil, "player:delete()")
    end},
})
