-- SimpleGUID: script-owned identifiers, the shared text buffer and the
-- read-only ZERO view.

local kZeroText = "00000000-0000-0000-0000-000000000000"

RunCases({
    {"Instance is zero and Generate fills it", function()
        local guid = SimpleGUID:Instance()
        ExpectEqual(guid:ToStringUnsafe(), kZeroText, "new identifier")
        guid:Generate()
        local text = guid:ToStringUnsafe()
        ExpectEqual(#text, 36, "text length")
        ExpectEqual(text == kZeroText, false, "generated identifier is not zero")
        ExpectEqual(string.find(text, "^%x+%-%x+%-%x+%-%x+%-%x+$") ~= nil, true, "text form " .. text)
    end},
    {"ToStringUnsafe hands each script its own copy", function()
        local a, b = SimpleGUID:Instance(), SimpleGUID:Instance()
        a:Generate()
        b:Generate()
        local textA = a:ToStringUnsafe()
        local textB = b:ToStringUnsafe()
        ExpectEqual(textA == textB, false, "two identifiers")
        ExpectEqual(a:ToStringUnsafe(), textA, "the first text, kept by the script, is unchanged")
    end},
    {"ZERO is a read-only view", function()
        ExpectEqual(SimpleGUID.ZERO:ToStringUnsafe(), kZeroText, "ZERO")
        ExpectEqual(tolua.type(SimpleGUID.ZERO), "const SimpleGUID", "view type")
        ExpectError(function() SimpleGUID.ZERO:Generate() end, "read-only", "Generate on ZERO")
        ExpectEqual(SimpleGUID.ZERO:ToStringUnsafe(), kZeroText, "ZERO after the refused Generate")
    end},
    {"identifiers are collected", function()
        ExpectEqual(IsCollectedOnceDropped(function() return SimpleGUID:Instance() end), true, "dropped")
    end},
})
