-- StringManager and GameStringDescription rows on a manager whose string
-- tree holds Menu/Title (speaker 3) and Menu/Quiet (speaker 0).

RunCases({
    {"a string's description gives its speaker", function()
        local title = gStringManager:GetStringDescription("Menu/Title")
        ExpectEqual(getmetatable(title), GameStringDescription, "class")
        ExpectEqual(title:GetSpeaker(), 3, "Menu/Title")
        ExpectEqual(gStringManager:GetStringDescription("Menu/Quiet"):GetSpeaker(), 0, "Menu/Quiet")
    end},
    {"keys without a description give nil", function()
        for _, key in ipairs({"Menu", "Menu/Missing", "Title", ""}) do
            ExpectEqual(gStringManager:GetStringDescription(key), nil, "'" .. key .. "'")
        end
        ExpectEqual(gStringManager:GetStringDescription(nil), nil, "nil key")
        ExpectEqual(gStringManager:GetStringDescription(), nil, "no key")
    end},
    {"GetSpeaker needs a description", function()
        ExpectError(function() GameStringDescription.GetSpeaker(nil) end, "'GameStringDescription' expected")
        ExpectError(function() GameStringDescription.GetSpeaker(gStringManager) end,
            "'GameStringDescription' expected")
    end},
})
