-- The outline mask rows.

local kAllBits = 4294967295

local cases = {}

cases[#cases + 1] = {"the mask starts with every bit set", function()
    ExpectEqual(OutlineMask(), kAllBits, "mask")
end}

cases[#cases + 1] = {"SetOutlineMaskStr reads one hexadecimal number, else keeps the mask", function()
    local texts = {
        -- text, mask afterwards (starting from 0x5)
        {"1f", 31},
        {"FF00", 65280},
        {"0x10", 16},
        {"  a  b", 10},
        {"zz", 5},
        {"", 5},
        {nil, 5},
    }
    for _, row in ipairs(texts) do
        gGame:SetOutlineMask(5)
        gGame:SetOutlineMaskStr(row[1])
        ExpectEqual(OutlineMask(), row[2], "mask after '" .. tostring(row[1]) .. "'")
    end
end}

cases[#cases + 1] = {"SetOutlineMask stores the number", function()
    gGame:SetOutlineMask(3)
    ExpectEqual(OutlineMask(), 3, "mask")
end}

RunCases(cases)
