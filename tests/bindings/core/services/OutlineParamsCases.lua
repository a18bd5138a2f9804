-- OutlineParams rows. OutlineSlot(params, slot) (a test function) answers
-- the slot's r, g, b, a and intensity (slots 0 hostile, 1 friendly, 2
-- neutral, 3 hero); OutlineShape(params) the kernel size and the softness.

local function ExpectSlot(params, slot, expected, what)
    local actual = {OutlineSlot(params, slot)}
    for i = 1, 4 do
        ExpectEqual(actual[i], expected[i], what .. " byte " .. i)
    end
    ExpectNear(actual[5], expected[5], what .. " intensity")
end

local kDefaults = {
    {255, 0, 0, 255, 1}, {0, 255, 0, 255, 1}, {0, 0, 255, 255, 1}, {255, 255, 255, 255, 1},
}

RunCases({
    {"every way of making one starts at the defaults", function()
        local engineOwned = OutlineParams.new()
        local made = {
            ["new"] = engineOwned,
            ["new_local"] = OutlineParams.new_local(),
            ["class call"] = OutlineParams(),
            ["Instance"] = OutlineParams:Instance(),
        }
        for how, params in pairs(made) do
            ExpectEqual(getmetatable(params), OutlineParams, how .. ": class")
            for slot = 0, 3 do
                ExpectSlot(params, slot, kDefaults[slot + 1], how .. " slot " .. slot)
            end
            local kernel, softness = OutlineShape(params)
            ExpectNear(kernel, 1, how .. ": kernel size")
            ExpectNear(softness, 0.5, how .. ": softness")
        end
        engineOwned:delete()
        ExpectError(function() engineOwned:SetSoftness(1) end, "released", "after delete")
    end},
    {"colours are packed by their brightest channel", function()
        -- {row, slot, colour, intensity (nil: the default 1), expected}
        local cases = {
            {"SetGammaSpaceColorHostile", 0, {2, 1, 0.5, 1}, 3, {255, 127, 63, 255, 6}},
            {"SetGammaSpaceColorFriendly", 1, {0.5, 0.25, 1, 0.5}, nil, {127, 63, 255, 127, 1}},
            {"SetGammaSpaceColorNeutral", 2, {-1, 0.5, 0, 2}, 2, {0, 127, 0, 255, 2}},
            {"SetGammaSpaceColorHero", 3, {4, 4, 4, 1}, 0.5, {255, 255, 255, 255, 2}},
        }
        for _, case in ipairs(cases) do
            local params = OutlineParams()
            local row, slot, c, intensity, expected = case[1], case[2], case[3], case[4], case[5]
            if intensity then
                params[row](params, V(c[1], c[2], c[3], c[4]), intensity)
            else
                params[row](params, V(c[1], c[2], c[3], c[4]))
            end
            ExpectSlot(params, slot, expected, row)
            for other = 0, 3 do
                if other ~= slot then
                    ExpectSlot(params, other, kDefaults[other + 1], row .. " leaves slot " .. other)
                end
            end
        end
    end},
    {"kernel size, softness and bad arguments", function()
        local params = OutlineParams()
        params:SetDilateKernelSize(3)
        params:SetSoftness(0.25)
        local kernel, softness = OutlineShape(params)
        ExpectNear(kernel, 3, "kernel size")
        ExpectNear(softness, 0.25, "softness")
        ExpectError(function() params:SetGammaSpaceColorHero(nil, 1) end, "'Vector' expected", "nil colour")
        ExpectError(function() OutlineParams.SetSoftness(V(0, 0, 0, 0), 1) end, "'OutlineParams' expected",
            "a Vector as self")
    end},
})
