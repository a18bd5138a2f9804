-- Controller rows without a controller number ask about every enabled pad
-- (256). The fixture attaches pad 1 with its left trigger down and button A
-- (4096) held; pad 0 is absent.

local cases = {}

cases[#cases + 1] = {"queries without a pad see pad 1; pad 0 sees nothing", function()
    ExpectNear(gGame:GetXControllerLeftTriggerInput(), 1, "left trigger, any pad")
    ExpectNear(gGame:GetXControllerLeftTriggerInput(0), 0, "left trigger, pad 0")
    ExpectNear(gGame:GetXControllerLeftTriggerInput(1), 1, "left trigger, pad 1")
    ExpectEqual(gGame:IsXControllerPresent(), true, "present, any pad")
    ExpectEqual(gGame:IsXControllerPresent(0), false, "present, pad 0")
    ExpectEqual(gGame:IsXControllerKeyPressed(4096), true, "button A, any pad")
    ExpectEqual(gGame:IsXControllerKeyPressed(4096, 0), false, "button A, pad 0")
end}

cases[#cases + 1] = {"EnableControllerInput without a pad switches every pad", function()
    gGame:EnableControllerInput(false)
    ExpectEqual(EnabledPadMask(), 0, "mask after disabling all")
    ExpectNear(gGame:GetXControllerLeftTriggerInput(), 0, "no enabled pad")
    gGame:EnableControllerInput(true, 1)
    ExpectEqual(EnabledPadMask(), 2, "mask after enabling pad 1")
    ExpectNear(gGame:GetXControllerLeftTriggerInput(), 1, "pad 1 enabled again")
end}

RunCases(cases)
