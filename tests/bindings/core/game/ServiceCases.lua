-- The remaining special rows of gGame: fixed answers, scene switching,
-- taps and the rows whose defaults matter.

local cases = {}

cases[#cases + 1] = {"IsFinalBuild is true; IsActive is false before start-up", function()
    ExpectEqual(gGame:IsFinalBuild(), true, "IsFinalBuild")
    ExpectEqual(gGame:IsActive(), false, "IsActive")
end}

cases[#cases + 1] = {"SwitchScene defaults to no flags and no variant", function()
    -- With variations to choose from, a variant other than "none" would
    -- be kept (or limited to the last one), not turned into 255.
    SetSceneVariationCount(3)
    local calls = {
        -- arguments, stored flags, stored variant
        {{"Shelter"}, 0, 255},
        {{"Shelter", 8}, 8, 255},
        {{"Shelter", 1 + 4}, 5, 255},
        {{"Shelter", 0, 1}, 0, 1},
        {{"Shelter", 0, 7}, 0, 2},
    }
    for _, call in ipairs(calls) do
        gGame:SwitchScene(unpack(call[1]))
        local name, flags, variant = SceneRequest()
        ExpectEqual(name, "Shelter", "scene name")
        ExpectEqual(flags, call[2], "flags")
        ExpectEqual(variant, call[3], "variant")
    end
    ExpectEqual(gGame:IsLastSwitchedSceneEqual("Shelter"), true, "IsLastSwitchedSceneEqual")
    ExpectEqual(gGame:IsLastSwitchedSceneEqual("Cellar"), false, "another scene")
end}

cases[#cases + 1] = {"scene variation is stored and read back", function()
    gGame:SetSceneVariation(3)
    ExpectEqual(gGame:GetSceneVariation(), 3, "GetSceneVariation")
end}

cases[#cases + 1] = {"GetTapPosition gives the position, then distance and duration", function()
    local tap = MakeTap(0.25, 0.5, 0.75, 0.5)
    local start = V(9, 9, 9, 9)
    local position, distance, duration = gGame:GetTapPosition(tap, start, -1, -1)
    ExpectVector(position, {0.75, 0.5, 0, 0}, "position")
    ExpectVector(start, {0.25, 0.5, 0, 0}, "start")
    ExpectNear(distance, 0.5, "distance")
    ExpectEqual(duration >= 0, true, "duration")
    -- An unknown tap leaves the distance as passed in.
    position, distance, duration = gGame:GetTapPosition(tap + 100, nil, 3, 4)
    ExpectVector(position, {0, 0, 0, 0}, "unknown tap position")
    ExpectEqual(distance, 3, "unknown tap distance")
    ExpectEqual(duration, 0, "unknown tap duration")
end}

cases[#cases + 1] = {"GetTapPosition refuses a read-only start vector", function()
    ExpectError(function() gGame:GetTapPosition(1, Vector.ONE, 0, 0) end, "read-only")
end}

cases[#cases + 1] = {"the camera controller is absent before start-up", function()
    ExpectEqual(gGame:GetCameraController(), nil, "GetCameraController")
    ExpectEqual(gGame:GetPreFSEUIScreen(), nil, "GetPreFSEUIScreen")
end}

RunCases(cases)
