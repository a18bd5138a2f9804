-- SequenceActionFactory, SequenceSpawner and SequenceSystem rows: a script
-- action class with one parameter of each type, a sequence spawned from it
-- and read back through the editor queries.

local factory, spawner, system = gSequenceActionFactory, gSequenceSpawner, gSequenceSystem

-- Property type codes of the reflection.
local kFloat, kInt, kText, kBool = 9, 10, 13, 20

-- As a script reload does it: definitions between the two sync calls.
local function RegisterFade()
    factory:BeginLuaActionsSync()
    local id = factory:RegisterLuaSequenceActionClass("CaseFade", "NoSuchBase", false, "Target")
    factory:AddLuaSequenceActionParam(id, "Strength", "int")
    factory:AddLuaSequenceActionParam(id, "Target", "string")
    factory:AddLuaSequenceActionParam(id, "Loud", "bool")
    factory:AddLuaSequenceActionParam(id, "Speed", "float")
    factory:AddLuaSequenceActionParam(id, "Colour", "vector")
    factory:EndLuaActionsSync()
    return id
end

local function SpawnIntro()
    spawner:BeginSequenceSpawn("CaseIntro")
    spawner:AppendTrack("first")
    ExpectEqual(spawner:AppendAction("CaseFade"), true, "AppendAction(CaseFade)")
    spawner:AppendActionParam("Strength", "7")
    spawner:AppendActionParam("Target", "door")
    spawner:AppendActionParam("Loud", "1")
    spawner:AppendActionParam("Speed", "0.5")
    spawner:AppendActionParam("Designer comment", "opening")
    ExpectEqual(spawner:AppendAction("CaseNoSuchAction"), false, "AppendAction of an unknown class")
    spawner:AppendActionParam("Strength", "99")
    spawner:AppendTrack("second")
    spawner:AppendAction("CaseFade")
    spawner:AppendActionParam("Editor flags", "2")
    spawner:EndSequenceSpawn()
end

RunCases({
    {"script classes keep their id and first definition", function()
        local id = RegisterFade()
        ExpectEqual(type(id), "number", "class id")
        ExpectEqual(id >= 0, true, "class id is valid")
        ExpectEqual(factory:RegisterLuaSequenceActionClass("CaseFade", "", true, ""), id, "registered again")
        ExpectEqual(factory:RegisterLuaSequenceActionClass(nil, "", false, ""), -1, "no name")
        factory:AddSequenceActionLookupParamName(id, "Target")
        factory:AddLuaSequenceActionParam(-5, "Ignored", "int")
    end},
    {"the outdated flag is the scripts' own", function()
        factory:SetOutdated(true)
        ExpectEqual(factory:IsOutdated(), true, "after SetOutdated(true)")
        factory:SetOutdated(false)
        ExpectEqual(factory:IsOutdated(), false, "after SetOutdated(false)")
    end},
    {"a spawned sequence reads back through the queries", function()
        ExpectEqual(system:GetSequenceCount(), 0, "before the spawn")
        SpawnIntro()
        ExpectEqual(system:GetSequenceCount(), 1, "after the spawn")
        local s = system:GetSequenceIndex("CaseIntro")
        ExpectEqual(s, 0, "GetSequenceIndex")
        ExpectEqual(system:GetSequenceIndex("caseintro"), -1, "GetSequenceIndex is exact")
        ExpectEqual(system:GetSequenceIndex(nil), -1, "GetSequenceIndex(nil)")
        ExpectEqual(system:GetSequenceName(s), "CaseIntro", "GetSequenceName")
        ExpectEqual(system:GetTracksCount(s), 2, "GetTracksCount")
        ExpectEqual(system:GetActionsCount(s, 0), 1, "the unknown class left no action")
        ExpectEqual(system:GetActionName(s, 0, 0), "CaseFade", "GetActionName")
        ExpectEqual(system:IsSequenceDisabled(s), false, "IsSequenceDisabled")
        ExpectEqual(system:IsSequenceRepeatingAllowed(s), false, "IsSequenceRepeatingAllowed")
        ExpectEqual(system:IsActionDisabled(s, 0, 0), false, "first action enabled")
        ExpectEqual(system:IsActionDisabled(s, 1, 0), true, "editor flag 2 disables")
        ExpectEqual(spawner:GetLuaSequenceFilename(), nil, "GetLuaSequenceFilename")
    end},
    {"parameters: the class's own, then those of SequenceAction", function()
        local s = system:GetSequenceIndex("CaseIntro")
        local expected = {
            {"Strength", kInt, "GetIntParamValue", 7},
            {"Target", kText, "GetStringParamValue", "door"},
            {"Loud", kBool, "GetBoolParamValue", true},
            {"Speed", kFloat, "GetFloatParamValue", 0.5},
            {"Time", kFloat, "GetFloatParamValue", 1},
            {"Start time", kFloat, "GetFloatParamValue", 0},
        }
        ExpectEqual(system:GetParamCount(s, 0, 0), 9, "GetParamCount")
        for p, row in ipairs(expected) do
            local name, code, getter, value = row[1], row[2], row[3], row[4]
            ExpectEqual(system:GetParamName(s, 0, 0, p - 1), name, "name " .. (p - 1))
            ExpectEqual(system:GetParamType(s, 0, 0, p - 1), code, name .. " type")
            ExpectEqual(system[getter](system, s, 0, 0, p - 1), value, name .. " value")
        end
        ExpectEqual(system:GetParamName(s, 0, 0, 7), "Designer comment", "name 7")
        ExpectEqual(system:GetParamName(s, 0, 0, 8), "Editor flags", "name 8")
        ExpectEqual(system:GetIntParamValue(s, 1, 0, 0), 0, "a new action's parameter is 0")
        ExpectEqual(system:GetStringParamValue(s, 1, 0, 1), nil, "a new action's text is none")
    end},
    {"a spawn under a name the system has adds nothing", function()
        spawner:BeginSequenceSpawn("CaseIntro")
        spawner:AppendTrack("only")
        spawner:EndSequenceSpawn()
        ExpectEqual(system:GetSequenceCount(), 1, "count")
        ExpectEqual(system:GetTracksCount(0), 2, "the first sequence stays")
    end},
    {"a reload between the sync rows lays the live action out anew", function()
        local s = system:GetSequenceIndex("CaseIntro")
        factory:BeginLuaActionsSync()
        local id = factory:RegisterLuaSequenceActionClass("CaseFade", "", false, "")
        factory:AddLuaSequenceActionParam(id, "Strength", "int")
        factory:AddLuaSequenceActionParam(id, "Reach", "float")
        factory:EndLuaActionsSync()
        ExpectEqual(system:GetParamCount(s, 0, 0), 7, "two parameters, then those of SequenceAction")
        ExpectEqual(system:GetParamName(s, 0, 0, 0), "Strength", "kept parameter")
        ExpectEqual(system:GetIntParamValue(s, 0, 0, 0), 7, "kept value")
        ExpectEqual(system:GetParamName(s, 0, 0, 1), "Reach", "new parameter")
        ExpectEqual(system:GetFloatParamValue(s, 0, 0, 1), 0, "new parameter starts at zero")
    end},
    {"queries outside the lists answer nothing", function()
        ExpectEqual(system:GetTracksCount(5), 0, "GetTracksCount(5)")
        ExpectEqual(system:GetActionsCount(0, 9), 0, "GetActionsCount(0, 9)")
        ExpectEqual(system:GetParamCount(0, 0, 4), 0, "GetParamCount(0, 0, 4)")
        ExpectEqual(system:GetParamName(0, 0, 0, 40), "", "GetParamName(0, 0, 0, 40)")
    end},
})
