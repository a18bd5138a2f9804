-- The text rows of the UI package, the property bag and the text services,
-- read back from the elements with Probe (game side, and render side after
-- the render thread ran what was posted). The fixture registers the test
-- font "testfont" and the English texts under "Rows/".

local kGamma = 0.5 ^ 2.2

-- Runs `body(root)` with a fresh root element, released afterwards.
local function WithRoot(body)
    local root = UIElement:new()
    local ok, message = pcall(body, root)
    root:Release()
    if not ok then error(message, 0) end
end

-- Compares the fields of `expected` with the element's probe.
local function ExpectProbe(element, expected, what)
    local probe = Probe(element)
    for field, value in pairs(expected) do
        local label = (what or "probe") .. " " .. field
        if type(value) == "table" then
            ExpectVector({x = probe[field][1], y = probe[field][2], z = probe[field][3], w = probe[field][4]},
                value, label)
        elseif type(value) == "number" then
            ExpectNear(probe[field], value, label)
        else
            ExpectEqual(probe[field], value, label)
        end
    end
    return probe
end

local function Text(element)
    return Probe(element).text
end

-- Every text element takes these rows; each runs on a UIText and on a
-- UITextBox with the test font.
local baseRows = {
    {"SetText narrow clears the key",
        function(t) t:SetLocalizedText("Rows/Plain") t:SetText("Zo\195\171") end,
        {text = "Zo\195\171", key = ""}},
    {"SetText with a LuaUnicodeString",
        function(t)
            local s = LuaUnicodeString()
            s:AppendChar(0x416) s:AppendChar(33)
            t:SetText(s)
        end,
        {text = "\208\150!"}},
    {"SetText nil takes the narrow form: no text",
        function(t) t:SetText("x") t:SetText(nil) end, {text = ""}},
    {"SetLocalizedText keeps the key",
        function(t) ExpectEqual(t:SetLocalizedText("Rows/Plain"), 5, "units") end,
        {text = "plain", key = "Rows/Plain"}},
    {"SetLocalizedText of a missing key",
        function(t) t:SetText("x") ExpectEqual(t:SetLocalizedText("Rows/Missing"), 0, "units") end,
        {text = ""}},
    {"AppendText clears the key",
        function(t) t:SetLocalizedText("Rows/Plain") t:AppendText("+1") end,
        {text = "plain+1", key = ""}},
    {"AppendLocalizedText appends the key's text, nothing for a missing key",
        function(t) t:SetText("a") t:AppendLocalizedText("Rows/Plain") t:AppendLocalizedText("Rows/Missing") end,
        {text = "aplain", key = ""}},
    {"SetTextSmooth cross-fades",
        function(t) t:SetLocalizedText("Rows/Plain") t:SetTextSmooth(0, "smooth", 0, 0) RunActions(t) end,
        {text = "smooth", key = ""}},
    {"SetTextSmooth keeps at most 2047 units",
        function(t) t:SetTextSmooth(0, string.rep("a", 3000), 0, 0) RunActions(t) end,
        {text = string.rep("a", 2047)}},
    {"SetLocalizedTextSmooth keeps the key",
        function(t) t:SetLocalizedTextSmooth(0, "Rows/Plain", 0, 0) RunActions(t) end,
        {text = "plain", key = "Rows/Plain"}},
    {"SetAlignment", function(t) t:SetAlignment(2, 1) end, {hAlign = 2, vAlign = 1}},
    {"SetAlignment without arguments", function(t) t:SetAlignment(2, 1) t:SetAlignment() end,
        {hAlign = 0, vAlign = 0}},
    {"SetTextConversion", function(t) t:SetTextConversion(1) end, {conversion = 1}},
    {"SetShadowPosition Vector", function(t) t:SetShadowPosition(V(1, 2, 3, 4)) end,
        {shadowOffset = {1, 2, 3, 4}}},
    {"SetShadowPosition numbers store w = 1", function(t) t:SetShadowPosition(1, 2, 3) end,
        {shadowOffset = {1, 2, 3, 1}}},
    {"SetShadowColor Vector from sRGB", function(t) t:SetShadowColor(V(0.5, 0.5, 0.5, 0.5)) end,
        {shadowColor = {kGamma, kGamma, kGamma, 0.5}}},
    {"SetShadowColor numbers from sRGB", function(t) t:SetShadowColor(0.5, 0.5, 0.5, 0.25) end,
        {shadowColor = {kGamma, kGamma, kGamma, 0.25}}},
    {"SetLinearShadowColor Vector", function(t) t:SetLinearShadowColor(V(0.5, 0.5, 0.5, 0.5)) end,
        {shadowColor = {0.5, 0.5, 0.5, 0.5}}},
    {"SetLinearShadowColor numbers", function(t) t:SetLinearShadowColor(0.5, 0.25, 0.5, 0.75) end,
        {shadowColor = {0.5, 0.25, 0.5, 0.75}}},
    {"SetFont lower-cases the name, size 10 and scaling by default",
        function(t) t:SetFont("MAIN") end,
        {fontName = "main", fontSize = 10, scales = true}},
    {"SetFont with size and switch",
        function(t) t:SetFont("TestFont", 24, false) end,
        {fontName = "testfont", fontSize = 24, scales = false}},
    {"SetReplacementContainer fills keyed texts",
        function(t)
            local c = StringReplacementContainer:Instance()
            c:Add("who", "Ann")
            t:SetReplacementContainer(c)
            t:SetLocalizedText("Rows/Greeting")
        end,
        {text = "Hello Ann"}},
    {"SetReplacementContainer nil leaves placeholders as they stand",
        function(t) t:SetReplacementContainer(nil) t:SetLocalizedText("Rows/Greeting") end,
        {text = "Hello ^who^"}},
    {"GetFontHeight: line height at the size",
        function(t)
            t:SetFont("Nowhere", 32, false)
            ExpectEqual(t:GetFontHeight(), 0, "without a font")
            t:SetFont("TestFont", 32, false)
            ExpectNear(t:GetFontHeight(), 40, "32 of 64 with lines of 80")
        end,
        {}},
}

local makers = {
    {"UIText", function() return UIText:new(nil, "TestFont") end},
    {"UITextBox", function() return UITextBox:new(nil, "TestFont") end},
}

local cases = {}
for _, maker in ipairs(makers) do
    for _, row in ipairs(baseRows) do
        cases[#cases + 1] = {maker[1] .. " " .. row[1], function()
            WithRoot(function(root)
                local t = maker[2]()
                root:AddChild(t)
                row[2](t)
                ExpectProbe(t, row[3], row[1])
            end)
        end}
    end
end

-- The three creation forms of each text class, with their defaults.
local creations = {
    {"UIText", function(...) return UIText:new(...) end, function(...) return UIText:new_local(...) end,
        function(...) return UIText(...) end},
    {"UITextBox", function(...) return UITextBox:new(...) end, function(...) return UITextBox:new_local(...) end,
        function(...) return UITextBox(...) end},
}
for _, creation in ipairs(creations) do
    cases[#cases + 1] = {creation[1] .. " creation forms", function()
        WithRoot(function(root)
            for form = 2, 4 do
                local t = creation[form]("hey", "TestFont")
                root:AddChild(t)
                ExpectEqual(tolua.type(t), creation[1], "class")
                ExpectProbe(t, {text = "hey", fontName = "testfont", fontSize = 10}, "form " .. form)
                local sized = creation[form](nil, "TestFont", 12)
                root:AddChild(sized)
                ExpectProbe(sized, {text = "", fontSize = 12}, "sized form " .. form)
            end
        end)
    end}
end

local function add(name, body) cases[#cases + 1] = {name, body} end

add("UIText CopyText copies, takes and copies colour", function()
    WithRoot(function(root)
        local source = UIText:new("from", "TestFont")
        local copy, taken, tinted, emptied = UIText:new(), UIText:new(), UIText:new(), UIText:new("x")
        for _, e in ipairs({source, copy, taken, tinted, emptied}) do root:AddChild(e) end
        Tint(source, 0.25, 0.5, 0.75, 1)
        copy:CopyText(source)
        tinted:CopyText(source, true)
        emptied:CopyText(nil)
        ExpectProbe(copy, {text = "from", color = {1, 1, 1, 1}}, "copy")
        ExpectProbe(tinted, {text = "from", color = {0.25, 0.5, 0.75, 1}}, "with colour")
        ExpectProbe(emptied, {text = ""}, "nil source")
        ExpectEqual(Text(source), "from", "source after a copy")
        taken:CopyText(source, false, true)
        ExpectEqual(Text(taken), "from", "taken")
        ExpectEqual(Text(source), "", "source after a take")
    end)
end)

add("UIText measures narrow and keyed texts alike under both spellings", function()
    WithRoot(function(root)
        local t = UIText:new(nil, "TestFont")
        root:AddChild(t)
        local narrow, keyed, misspelt = V(0, 0, 0, 0), V(0, 0, 0, 0), V(0, 0, 0, 0)
        t:GetTextSize("plain", narrow)
        t:GetLocalizedTextSize("Rows/Plain", keyed)
        t:GetLocallizedTextSize("Rows/Plain", misspelt)
        if not (narrow.x > 0 and narrow.y > 0) then error("no size measured") end
        ExpectVector(keyed, {narrow.x, narrow.y, 0, 0}, "keyed")
        ExpectVector(misspelt, {keyed.x, keyed.y, keyed.z, keyed.w}, "second spelling")
        ExpectNear(t:GetTextWidth("plain"), narrow.x, "width")
        ExpectNear(t:GetTextHeight("plain"), narrow.y, "height")
        ExpectNear(t:GetLocalizedTextWidth("Rows/Plain"), keyed.x, "keyed width")
        ExpectNear(t:GetLocalizedTextHeight("Rows/Plain"), keyed.y, "keyed height")
        local fontless = UIText:new()
        root:AddChild(fontless)
        fontless:GetTextSize("plain", narrow)
        ExpectVector(narrow, {0, 0, 0, 0}, "without a font")
    end)
end)

add("UIText ResizeParentToMySize", function()
    WithRoot(function(root)
        local parent = UIElement:new()
        root:AddChild(parent)
        local t = UIText:new("plain", "TestFont")
        parent:AddChild(t)
        t:ResizeParentToMySize()
        local size = Probe(parent).size
        if not (size[1] > 0 and size[1] ~= 64) then error("parent width " .. size[1]) end
        ExpectNear(size[2], t:GetFontHeight(), "parent height")
    end)
end)

add("UITextBox lines: the published count, the window, spacing and clearing", function()
    WithRoot(function(root)
        local box = UITextBox:new(nil, "TestFont")
        root:AddChild(box)
        Place(box, 0, 10, 30, 200)
        box:SetText("aaaa bbbb cccc dddd")
        local probe = Probe(box)
        if probe.lines < 2 then error("lines " .. probe.lines) end
        ExpectEqual(box:HackGetLinesCount(), probe.lines, "published count")
        box:SetLinesToRender(1, 2)
        ExpectProbe(box, {firstLine = 1, lineCount = 2, limitSet = true}, "window")
        box:SetLineSpacingScale(1)
        local base = Probe(box).lineSpacing
        box:SetLineSpacingScale(1.5)
        ExpectProbe(box, {gameLineSpacing = 1.5, lineSpacing = 1.5 * base}, "spacing")
        box:Clear()
        ExpectProbe(box, {text = "", lines = 0}, "cleared")
        ExpectEqual(box:HackGetLinesCount(), 0, "count after Clear")
    end)
end)

add("UITextBox AlignToBottom with its factor and offset", function()
    WithRoot(function(root)
        local box, below = UITextBox:new(nil, "TestFont"), UIElement:new()
        root:AddChild(box) root:AddChild(below)
        Place(box, 0, 10, 30, 200)
        box:SetText("aaaa bbbb cccc")
        box:AlignToBottom(below)
        local once = Probe(below).position[2] - 10
        if once <= 0 then error("not moved below the box: " .. once) end
        box:AlignToBottom(below, 2, 5)
        ExpectNear(Probe(below).position[2] - 10 - 5, 2 * once, "twice the lines, 5 lower")
        box:AlignToBottom(nil)
    end)
end)

add("UITextBox BlendInTextPerChar: default and given shape", function()
    WithRoot(function(root)
        local box, caret = UITextBox:new("abc", "TestFont"), UIElement:new()
        root:AddChild(box) root:AddChild(caret)
        box:BlendInTextPerChar(1, 0, 0)
        RunActions(box)
        ExpectProbe(box, {fadeSlope = -1}, "default")
        box:BlendInTextPerChar(1, 0, 0, -2, caret)
        RunActions(box)
        ExpectProbe(box, {fadeSlope = -2}, "shape")
    end)
end)

-- The blend-in follows its cursor only while the cursor is in the text's
-- tree: one moved to another tree is left where it is, and one released
-- meanwhile (freed by the render thread) is never touched again.
add("UITextBox BlendInTextPerChar lets go of a cursor that left the text's tree", function()
    WithRoot(function(root)
        local elsewhere = UIElement:new()
        local function blend(leave)
            local box, cursor = UITextBox:new("abcdef", "TestFont"), UIElement:new()
            root:AddChild(box) box:AddChild(cursor)
            Place(cursor, 500, 500, 1, 1)
            box:BlendInTextPerChar(4, 0, 0, -1, cursor)
            leave(cursor)
            RunActions(box)
            return cursor
        end
        local followed = blend(function() end)
        if Probe(followed).position[1] == 500 then error("the cursor in the tree did not follow") end
        local moved = blend(function(cursor) elsewhere:AddChild(cursor) end)
        ExpectEqual(Probe(moved).position[1], 500, "a cursor moved to another tree")
        blend(function(cursor) cursor:Release() end)
        elsewhere:Release()
    end)
end)

add("UIUniTextInput creation forms and their length limits", function()
    WithRoot(function(root)
        local forms = {
            {function(...) return UIUniTextInput:new(...) end, "new"},
            {function(...) return UIUniTextInput:new_local(...) end, "new_local"},
            {function(...) return UIUniTextInput(...) end, "call"},
        }
        for _, form in ipairs(forms) do
            local full, off, short = form[1]("TestFont"), form[1]("TestFont", 12, false), form[1]("TestFont", 10, true, 4)
            for _, e in ipairs({full, off, short}) do root:AddChild(e) end
            ExpectEqual(tolua.type(full), "UIUniTextInput", form[2])
            ExpectProbe(full, {maxLength = 255, fontSize = 10, fontName = "testfont"}, form[2])
            ExpectProbe(off, {maxLength = 255, fontSize = 12}, form[2] .. " with false")
            ExpectProbe(short, {maxLength = 4}, form[2] .. " of 4")
            for i = 1, 300 do full:ProcessKeyCharEvent(65) short:ProcessKeyCharEvent(65) end
            ExpectEqual(full:GetCurrentLength(), 255, form[2] .. " full")
            ExpectEqual(short:GetCurrentLength(), 4, form[2] .. " short")
        end
    end)
end)

-- Edits on the text "abc" (caret at its end): key presses (the window
-- layer's virtual keys) and typed characters.
local edits = {
    {{VK_BACK}, "ab"},
    {{VK_HOME, VK_DELETE}, "bc"},
    {{VK_LEFT, "x"}, "abxc"},
    {{VK_HOME, VK_END, "x"}, "abcx"},
    {{VK_HOME, VK_RIGHT, "x"}, "axbc"},
    {{65, 13, 0x70}, "abc"},
}
for _, edit in ipairs(edits) do
    add("UIUniTextInput edit to " .. edit[2], function()
        WithRoot(function(root)
            local field = UIUniTextInput:new("TestFont")
            root:AddChild(field)
            -- The cursor keys move a caret placed with the font.
            field:SetCursorElement(UIElement:new())
            for _, c in ipairs({97, 98, 99}) do field:ProcessKeyCharEvent(c) end
            for _, step in ipairs(edit[1]) do
                if type(step) == "string" then
                    field:ProcessKeyCharEvent(string.byte(step))
                else
                    field:ProcessKeyPressEvent(step)
                end
            end
            ExpectEqual(Text(field), edit[2], "shown")
            ExpectEqual(field:GetCurrentLength(), #edit[2], "length")
            local copy = field:GetInputStringLuaUnichar()
            ExpectEqual(tolua.type(copy), "LuaUnicodeString", "copy class")
            ExpectEqual(copy:GetLength(), #edit[2], "copy length")
            ExpectEqual(type(field:GetInputStringUnicharPtr()), "userdata", "buffer")
        end)
    end)
end

add("UIUniTextInput hands out script-owned copies and takes a caret", function()
    WithRoot(function(root)
        local field, caret = UIUniTextInput:new("TestFont"), UIElement:new()
        root:AddChild(field)
        field:ProcessKeyCharEvent(97)
        if not IsCollectedOnceDropped(function() return field:GetInputStringLuaUnichar() end) then
            error("the copy is not collected")
        end
        field:SetCursorElement(caret)
        ExpectEqual(Probe(caret).parentId, field:GetId(), "caret's parent")
        field:SetCursorElement(nil)
        ExpectError(function() return caret:GetId() end, "released", "the previous caret")
    end)
end)

-- A field's caret is its child and the next caret change releases it: the
-- field itself or an ancestor is refused, and a caret that was moved above
-- the field since is let go without being released.
add("UIUniTextInput never releases itself through its caret", function()
    WithRoot(function(root)
        local holder = UIElement:new()
        root:AddChild(holder)
        local field = UIUniTextInput:new("TestFont")
        holder:AddChild(field)
        field:SetCursorElement(field)
        field:SetCursorElement(holder)
        field:SetCursorElement(nil)
        ExpectEqual(field:GetParent(), holder, "the field, live in its place")
        ExpectEqual(holder:GetParent(), root, "its parent, live in its place")

        local caret = UIElement:new()
        field:SetCursorElement(caret)
        root:AddChild(caret)
        caret:AddChild(holder)
        field:SetCursorElement(nil)
        ExpectEqual(field:GetParent(), holder, "the field under a former caret")
        ExpectEqual(caret:GetParent(), root, "the former caret, not released")
    end)
end)

add("StringReplacementContainer Add: the number form for numbers and numeric texts", function()
    local values = {{"07", "7"}, {"x7", "x7"}, {42, "42"}, {-3.9, "-3"}, {"Ann", "Ann"}}
    WithRoot(function(root)
        local t = UIText:new(nil, "TestFont")
        root:AddChild(t)
        for _, value in ipairs(values) do
            local c = StringReplacementContainer:Instance()
            c:Add("n", value[1])
            t:SetReplacementContainer(c)
            t:SetLocalizedText("Rows/Number")
            ExpectEqual(Text(t), "n=" .. value[2], tostring(value[1]))
        end
        local c = StringReplacementContainer:Instance()
        t:SetReplacementContainer(c)
        c:AddLocalized("n", "Rows/Plain")
        t:SetLocalizedText("Rows/Number")
        ExpectEqual(Text(t), "n=plain", "AddLocalized, added after the container was set")
        c:Clear()
        t:SetLocalizedText("Rows/Number")
        ExpectEqual(Text(t), "n=", "after Clear")
    end)
end)

add("StringReplacementContainer: owned by scripts, its values outlive it in a text", function()
    ExpectEqual(tolua.type(StringReplacementContainer:Instance()), "StringReplacementContainer", "class")
    if not IsCollectedOnceDropped(function() return StringReplacementContainer:Instance() end) then
        error("Instance is not collected")
    end
    WithRoot(function(root)
        local t = UIText:new(nil, "TestFont")
        root:AddChild(t)
        local function attach()
            local c = StringReplacementContainer:Instance()
            c:Add("who", "kept")
            t:SetReplacementContainer(c)
        end
        attach()
        collectgarbage("collect")
        t:SetLocalizedText("Rows/Greeting")
        ExpectEqual(Text(t), "Hello kept", "after collection")
    end)
end)

add("gDefaultReplacementContainer fills every new text", function()
    ExpectEqual(tolua.type(gDefaultReplacementContainer), "StringReplacementContainer", "class")
    gDefaultReplacementContainer:Add("who", "all")
    WithRoot(function(root)
        local t = UIText:new(nil, "TestFont")
        root:AddChild(t)
        t:SetLocalizedText("Rows/Greeting")
        ExpectEqual(Text(t), "Hello all", "default values")
    end)
    gDefaultReplacementContainer:Clear()
end)

add("gUIProperties: bound texts show its values", function()
    ExpectEqual(tolua.type(gUIProperties), "UIProperties", "class")
    ExpectEqual(gUIProperties, gUIProperties, "one userdata")
    WithRoot(function(root)
        local t = UIText:new(nil, "TestFont")
        root:AddChild(t)
        BindProperty(gUIProperties, "RowsName", t)
        gUIProperties:SetText("RowsName", "Zo\195\171")
        ExpectEqual(Text(t), "Zo\195\171", "SetText")
        gUIProperties:SetTextLocalized("RowsName", "Rows/Plain")
        ExpectEqual(Text(t), "plain", "SetTextLocalized")
        gUIProperties:SetText("RowsUnbound", "x")
        ExpectEqual(Text(t), "plain", "an unbound name")
    end)
end)

add("gUIProperties: assigning a bag copies its records", function()
    WithRoot(function(root)
        local old, other = UIText:new(nil, "TestFont"), UIText:new(nil, "TestFont")
        root:AddChild(old) root:AddChild(other)
        BindProperty(gUIProperties, "RowsOld", old)
        BindProperty(otherBag, "RowsOther", other)
        gUIProperties:SetText("RowsOld", "before")
        gUIProperties = otherBag
        ExpectEqual(tolua.type(gUIProperties), "UIProperties", "class")
        if rawequal(gUIProperties, otherBag) then error("the variable became the other bag") end
        gUIProperties:SetText("RowsOther", "copied")
        ExpectEqual(Text(other), "copied", "a record of the other bag")
        gUIProperties:SetText("RowsOld", "gone")
        ExpectEqual(Text(old), "before", "the replaced record")
        gUIProperties = gUIProperties
        gUIProperties:SetText("RowsOther", "again")
        ExpectEqual(Text(other), "again", "after assigning the bag to itself")
        ExpectError(function() gUIProperties = nil end, "gUIProperties", "nil")
        ExpectError(function() gUIProperties = 5 end, "gUIProperties", "a number")
    end)
end)

add("GameStringPartitioner parts, speaker and a second start", function()
    local p = GameStringPartitioner:Instance()
    ExpectEqual(tolua.type(p), "GameStringPartitioner", "class")
    local part, count, seconds = PartitionerState(p)
    ExpectEqual(count, 0, "no parts") ExpectEqual(seconds, 1, "a second per part")
    WithRoot(function(root)
        local t = UIText:new(nil, "TestFont")
        root:AddChild(t)
        p:SetTextFadeTime(0)
        p:SetTextFadeFlags(0)
        ExpectEqual(p:StartGameStringPartitioning("Rows/Parts", t, 4), true, "started")
        RunActions(t)
        ExpectEqual(Text(t), "a", "first part")
        ExpectEqual(p:GetSpeaker(), SPEAKER3, "speaker")
        part, count, seconds = PartitionerState(p)
        ExpectEqual(count, 2, "parts") ExpectEqual(seconds, 2, "seconds per part")
        p:Update(2.5) RunActions(t)
        ExpectEqual(Text(t), "b", "second part")
        p:Update(4)
        ExpectEqual(PartitionerState(p), -1, "finished")

        ExpectEqual(p:StartGameStringPartitioning("Rows/Three", t, 3), true, "second start")
        part, count = PartitionerState(p)
        ExpectEqual(count, 3, "the second start's parts only")
        RunActions(t)
        ExpectEqual(Text(t), "x", "its first part")
        p:Clear() RunActions(t)
        ExpectEqual(Text(t), "", "cleared")

        ExpectEqual(p:StartGameStringPartitioning("Rows/Missing", t, 3), true, "a key without text")
        ExpectEqual(p:StartGameStringPartitioning("Rows/Parts", nil, 3), false, "no element")
        ExpectEqual(p:StartGameStringPartitioning(nil, t, 3), false, "no key")
    end)
    if not IsCollectedOnceDropped(function() return GameStringPartitioner:Instance() end) then
        error("Instance is not collected")
    end
end)

add("UICreditsHelper reads tags and strings into texts", function()
    WithRoot(function(root)
        local t = UIText:new("old", "TestFont")
        root:AddChild(t)
        local reader = UICreditsHelper:Instance()
        reader:Open("Rows/Credits")
        ExpectEqual(reader:IsTag(), true, "tag") ExpectEqual(reader:GetTag(), "Title", "tag name")
        reader:TransferText(t)
        ExpectEqual(Text(t), "", "a tag clears the text")
        reader:SkipToken()
        ExpectEqual(reader:IsString(), true, "string")
        local size = V(0, 0, 0, 0)
        reader:TransferText(t, size)
        ExpectEqual(Text(t), "Jane Doe", "transferred")
        if size.x <= 0 then error("no size measured") end
        reader:SkipToken()
        ExpectEqual(reader:IsEof(), true, "end")
        reader:Open("Rows/Missing")
        ExpectEqual(reader:IsEof(), true, "a missing key")
        reader:Open("Rows/Credits") reader:Clear()
        ExpectEqual(reader:IsEof(), true, "cleared")
    end)
end)

add("UICreditsHelper creation forms", function()
    for _, make in ipairs({function() return UICreditsHelper:new_local() end,
                           function() return UICreditsHelper() end,
                           function() return UICreditsHelper:Instance() end}) do
        ExpectEqual(tolua.type(make()), "UICreditsHelper", "class")
        if not IsCollectedOnceDropped(make) then error("a script-owned reader is not collected") end
    end
    local engineOwned = UICreditsHelper:new()
    ExpectEqual(engineOwned:IsEof(), true, "empty")
    engineOwned:delete()
    ExpectError(function() return engineOwned:IsEof() end, nil, "after delete")
end)

add("The UI script functions package", function()
    ExpectEqual(type(uitext_printtable), "function", "uitext_printtable")
    ExpectEqual(type(uielement_getprefab), "function", "uielement_getprefab")
    WithRoot(function(root)
        local box = UITextBox:new(nil, "TestFont")
        root:AddChild(box)
        uitext_printtable(box, {a = 1, b = "x"}, {"b", "a"})
        ExpectEqual(Text(box), "\"b\" = \"x\",\n\"a\" = 1,\n", "printed")
        local picture = UIPicture:new()
        root:AddChild(picture)
        ExpectEqual(select("#", uielement_getprefab(picture)), 0, "no recipe, no prefab")
    end)
end)

RunCases(cases)
