-- The rows that stand for other platforms' and services' features: each
-- answers its constant whatever it is given, and every answer is exactly one
-- value (nil counted), or none.

local NOTHING = {}

-- How many values the row answers, and the first of them.
local function Answers(name, ...)
    local function Collect(ok, ...)
        if not ok then
            error(name .. ": " .. tostring((...)), 0)
        end
        return select("#", ...), (...)
    end
    return Collect(pcall(gConfigHelper[name], gConfigHelper, ...))
end

local stubs = {
    {"DumpTraceFile", NOTHING}, {"DumpMemoryAllocations", NOTHING}, {"StopRecording", NOTHING},
    {"GoogleGameServicesSignIn", NOTHING}, {"GoogleGameServicesSignOut", NOTHING},
    {"FlurryApsalarEnd", NOTHING}, {"iRateDisplayRatePrompt", NOTHING}, {"iRateLogEvent", NOTHING},
    {"PS4CancelPsnRequest", NOTHING}, {"PS4OpenPsnErrorUI", NOTHING}, {"PS4OpenPsnAgeRestrictionUI", NOTHING},
    {"PS4DeclineInvitation", NOTHING}, {"PS4OpenNetworkErrorUI", NOTHING}, {"PS4SetContentRestriction", NOTHING},
    {"RecordOutputToFile", NOTHING, "capture.txt", true},
    {"SetGoogleCloudImageNumberAndDesc", NOTHING, 3, "slot"},
    {"FlurryApsalarBegin", NOTHING, "event"}, {"FlurryApsalarSimpleEvent", NOTHING, "event"},
    {"PS4OpenProfileUI", NOTHING, "player"},
    {"FlurryApsalarAddInt", NOTHING, "n", 1}, {"FlurryApsalarAddFloat", NOTHING, "f", 0.5},
    {"FlurryApsalarAddString", NOTHING, "s", "v"},
    {"iRateEnable", NOTHING, true},
    {"PostOnFacebook", NOTHING, "a", "b", "c", "d", "e"},
    {"XBoxDisplaySigninUI", NOTHING}, {"XBoxDisplaySigninUI", NOTHING, 0},
    {"IsAndroid", false}, {"IsPS4", false}, {"IsGoogleGameServicesSignedIn", false},
    {"IsGoogleGameServicesAvailable", false}, {"PS4IsPsnActive", false}, {"PS4IsPsnAgeRestricted", false},
    {"PS4ShouldStartInMultiplayerMode", false}, {"PS4HasPendingInvitation", false},
    {"PS4IsConnectedToNetwork", false}, {"PS4IsLeaderboardRequestCompleted", false},
    {"PS4IsLeaderboardRequestCompletedSuccessfully", false},
    {"XBoxIsPlayerLoggedIn", false}, {"XBoxIsPlayerLoggedIn", false, 1},
    {"PS4RequestLeaderboardData", false, "board", 0, 5}, {"PS4RequestLeaderboardData", false, "board", 0},
    {"PS4IsPsnStatusValid", true},
    {"GetEulaUrl", ""}, {"GetPrivacyPolicyUrl", ""}, {"GetTermsOfServiceUrl", ""},
    {"GetProgramMagic", nil}, {"PS4GetActivePlayerName", nil}, {"PS4GetLeaderboardRequestName", nil, 2},
    {"PS4GetLeaderboardRequestResultCount", 0}, {"PS4GetLeaderboardRequestTotalPlayers", 0},
    {"PS4GetLeaderboardRequestScore", 0, 2},
}

RunCases({
    {"every stub answers its constant", function()
        for _, stub in ipairs(stubs) do
            local name, expected = stub[1], stub[2]
            local count, answer = Answers(name, select(3, unpack(stub, 1, table.maxn(stub))))
            if expected == NOTHING then
                ExpectEqual(count, 0, name .. " answers nothing")
            else
                ExpectEqual(count, 1, name .. " answers one value")
                ExpectEqual(answer, expected, name)
            end
        end
    end},
    {"arguments of the wrong kind are ignored", function()
        ExpectEqual(select(2, Answers("PS4GetLeaderboardRequestScore", "not a number")), 0, "score")
        ExpectEqual(select(2, Answers("IsAndroid", {}, 1, "x")), false, "IsAndroid")
        ExpectEqual(select(1, Answers("PostOnFacebook", nil, 1)), 0, "PostOnFacebook")
    end},
    {"stubs need the helper as self", function()
        ExpectError(function() return gConfigHelper.IsAndroid() end, "LUAConfigHelper", "IsAndroid without self")
        ExpectError(function() return gConfigHelper.GetProgramMagic(V(0, 0, 0, 0)) end, "LUAConfigHelper",
            "GetProgramMagic on a Vector")
    end},
})
