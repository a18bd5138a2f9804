-- UIElement rows: their overloads, defaults and conversions, read back from
-- the game side (rows and FlagsOf) and from the render side (RenderOf,
-- ActionsOf). Every element a case makes is released by the case.

local kLinearHalf = 0.5 ^ 2.2 -- sRGB 0.5 as stored

-- Runs `f` with a new engine-owned element and releases it afterwards.
local function WithElement(f)
    local e = UIElement:new()
    local ok, message = pcall(f, e)
    e:Release()
    if not ok then error(message, 0) end
end

local function Tree()
    local root = UIElement:new() root:SetName("root")
    local a = UIElement:new() a:SetName("a") root:AddChild(a)
    local deep = UIElement:new() deep:SetName("twin") a:AddChild(deep)
    local b = UIElement:new() b:SetName("twin") root:AddChild(b)
    return root, a, deep, b
end

RunCases({
    {"creation forms and their classes", function()
        for _, make in ipairs({
            function() return UIElement:new() end,
            function() return UIElement:new_local() end,
            function() return UIElement() end,
        }) do
            local e = make()
            ExpectEqual(tolua.type(e), "UIElement", "class")
            ExpectEqual(e:GetId() > 0, true, "an id")
            e:Release()
        end
        local a, b = UIElement:new(), UIElement:new()
        ExpectEqual(b:GetId(), a:GetId() + 1, "ids count up")
        a:Release() b:Release()
    end},

    {"tree rows and depth-first searches", function()
        local root, a, deep, b = Tree()
        ExpectEqual(root:GetFirstChild(), a, "first child")
        ExpectEqual(a:GetNextSibling(), b, "next sibling")
        ExpectEqual(b:GetNextSibling(), nil, "last sibling")
        ExpectEqual(deep:GetParent(), a, "parent")
        ExpectEqual(root:GetParent(), nil, "root's parent")
        ExpectEqual(deep:GetTopParent(), root, "top parent")
        ExpectEqual(root:GetTopParent(), root, "a root is its own top")
        ExpectEqual(root:FindElementByName("root"), root, "self first")
        ExpectEqual(root:FindElementByName("twin"), deep, "the first child's subtree before the next child")
        ExpectEqual(root:FindElementByName("nobody"), nil, "no match")
        ExpectEqual(root:FindElementByName(nil), nil, "no name")
        ExpectEqual(root:FindElementById(b:GetId()), b, "by id")
        ExpectEqual(root:FindElementById(b:GetId() + 1000), nil, "unknown id")
        ExpectEqual(root:HasElementWithId(deep:GetId()), true, "has a descendant's id")
        ExpectEqual(a:HasElementWithId(b:GetId()), false, "not a sibling's")
        ExpectEqual(deep:IsDescendantOf(root), true, "below the root")
        ExpectEqual(deep:IsDescendantOf(deep), true, "itself")
        ExpectEqual(root:IsDescendantOf(deep), false, "not above")
        ExpectEqual(root:IsDescendantOf(nil), false, "nil")
        local unnamed = UIElement:new()
        ExpectEqual(unnamed:GetName(), nil, "an unnamed element")
        unnamed:SetName("named")
        ExpectEqual(unnamed:GetName(), "named", "named")
        root:AddChild(nil) root:RemoveChild(nil)
        root:AddChild(unnamed)
        ExpectEqual(RenderOf(root).childCount, 3, "appended on the render side")
        root:RemoveChild(unnamed)
        ExpectEqual(unnamed:GetParent(), nil, "removed")
        ExpectEqual(RenderOf(root).childCount, 2, "removed on the render side")
        unnamed:Release()
        root:DeleteChildren()
        ExpectEqual(root:GetFirstChild(), nil, "children deleted")
        ExpectEqual(root:FindElementByName("twin"), nil, "none found after their release")
        ExpectEqual(RenderOf(root).childCount, 0, "deleted on the render side")
        root:Release()
    end},

    {"flags: two-bit constants, masks, recursion and words beyond 2^24", function()
        local root, a, deep, b = Tree()
        a:RaiseFlag(UIFLAG_PIXELPERFECTFONT)
        ExpectEqual(FlagsOf(a), 0x60, "both bits")
        b:RaiseFlag(0x20)
        ExpectEqual(root:FindElementByFlag(96, 96), a, "only an element with both bits")
        b:RaiseFlag(0x40)
        a:ClearFlag(0x20)
        ExpectEqual(root:FindElementByFlag(96, 96), b, "now the other one")
        ExpectEqual(root:FindElementByFlag(0, 0), root, "an empty mask matches self")
        root:RaiseFlag(UIFLAG_DRAWDEBUGBOX, true)
        ExpectEqual(FlagsOf(root), UIFLAG_DRAWDEBUGBOX, "self on the game side")
        ExpectEqual(FlagsOf(deep), 0, "descendants unchanged on the game side")
        ExpectEqual(RenderOf(deep).flags, UIFLAG_DRAWDEBUGBOX, "descendants on the render side")
        root:ClearFlag(UIFLAG_DRAWDEBUGBOX)
        ExpectEqual(RenderOf(deep).flags, UIFLAG_DRAWDEBUGBOX, "not recursive by default")
        ExpectEqual(RenderOf(root).flags, 0, "cleared on self")
        local high = UIFLAG_AUTOLAYOUT + UIFLAG_DRAWZEROALPHA
        ExpectEqual(UIFLAG_AUTOLAYOUT, 1073741824, "exact beyond 2^24")
        deep:RaiseFlag(high)
        ExpectEqual(FlagsOf(deep), high, "the word read back exactly")
        ExpectEqual(RenderOf(deep).flags, high + UIFLAG_DRAWDEBUGBOX, "render copy")
        ExpectEqual(root:FindElementByFlag(UIFLAG_AUTOLAYOUT, UIFLAG_AUTOLAYOUT), deep, "found by a high bit")
        root:Release()
    end},

    {"focus blocking and the hierarchy's focusability", function()
        local root, a, deep = Tree()
        ExpectEqual(deep:IsHierarchyFocusable(), true, "all visible, none blocked")
        a:BlockFocus()
        ExpectEqual(FlagsOf(a), UIFLAG_BLOCKFOCUS, "BlockFocus raises its flag")
        ExpectEqual(deep:IsHierarchyFocusable(), false, "an ancestor blocks")
        ExpectEqual(FlagsOf(deep), 0, "not recursive")
        a:UnblockFocus()
        ExpectEqual(deep:IsHierarchyFocusable(), true, "unblocked")
        root:Hide()
        ExpectEqual(deep:IsHierarchyFocusable(), false, "an ancestor hidden")
        root:Release()
    end},

    {"immediate setters: each form and the components it writes", function()
        WithElement(function(e)
            local rows = {
                {function() e:SetPosition(V(1, 2, 3, 4)) end, "position", {1, 2, 3, 4}},
                {function() e:SetPosition(5, 6) end, "position", {5, 6, 0, 1}},
                {function() e:SetPosition(5, 6, 7) end, "position", {5, 6, 7, 1}},
                {function() e:SetPositionWithMask(9, 8, 7, true) end, "position", {9, 6, 7, 1}},
                {function() e:SetPositionWithMask(1, 2, 3, false, true, true) end, "position", {9, 2, 3, 1}},
                {function() e:SetPositionWithMask(4, 4, 4) end, "position", {9, 2, 3, 1}},
                -- The render side keeps the anchor negated.
                {function() e:SetAnchor(V(1, 2, 3, 4)) end, "anchor", {-1, -2, -3, 4}},
                {function() e:SetAnchor(5, 6) end, "anchor", {-5, -6, 0, 1}},
                {function() e:SetSize(V(10, 20, 30, 40)) end, "size", {10, 20, 30, 40}},
                {function() e:SetSize(30, 40) end, "size", {30, 40, 0, 0}},
                {function() e:SetRotation(V(1, 2, 3, 4)) end, "rotation", {1, 2, 3, 4}},
                {function() e:SetRotation(45) end, "rotation", {0, 0, 45, 0}},
                {function() e:SetRotation(1, 2, 3) end, "rotation", {1, 2, 3, 0}},
                {function() e:SetScale(V(1, 2, 3, 4)) end, "scale", {1, 2, 3, 4}},
                {function() e:SetScale(2) end, "scale", {2, 2, 2, 0}},
                {function() e:SetScale(1, 2, 3) end, "scale", {1, 2, 3, 0}},
                {function() e:SetColor(0.5, 0.5, 0.5) end, "color", {kLinearHalf, kLinearHalf, kLinearHalf, 1}},
                {function() e:SetColor(V(0.5, 0.5, 0.5, 0.5)) end, "color",
                    {kLinearHalf, kLinearHalf, kLinearHalf, 0.5}},
                {function() e:SetLinearColor(0.5, 0.5, 0.5) end, "color", {0.5, 0.5, 0.5, 1}},
                {function() e:SetLinearColor(V(0.25, 0.5, 0.75, 0.5)) end, "color", {0.25, 0.5, 0.75, 0.5}},
                {function() e:SetExtraParamVector(V(1, 2, 3, 4)) end, "extraParam", {1, 2, 3, 4}},
                {function() e:SetExtraParamVector(5, 6, 7, 8) end, "extraParam", {5, 6, 7, 8}},
            }
            for i, row in ipairs(rows) do
                row[1]()
                ExpectVector(RenderOf(e)[row[2]], row[3], "row " .. i .. " " .. row[2], 1e-4)
            end
            ExpectNear(kLinearHalf, 0.2176376, "sRGB 0.5", 1e-6)
            e:SetWindowAlignment(UIWINDOWALIGNMENT_RIGHTTOP)
            e:SetAspectScaling(UIWINDOWASPECTSCALING_BOTH)
            e:SetBlendMode(BLEND_ADD)
            e:SetColorMode(UICOLOR_STATIC)
            e:SetTag("Hint")
            local render = RenderOf(e)
            ExpectEqual(render.windowAlignment, 7, "window alignment")
            ExpectEqual(render.aspectScaling, 3, "aspect scaling")
            ExpectEqual(render.blendMode, 2, "blend mode")
            ExpectEqual(render.colorMode, 0, "colour mode")
            ExpectEqual(render.tag, "Hint", "tag")
            e:MorphIntoConnectionBetween(nil, e)
            ExpectError(function() e:SetPosition("x") end, "argument #2", "a form that fits nothing")
        end)
    end},

    {"queued actions: targets, default flags and channels", function()
        local parent = UIElement:new()
        local e = UIElement:new()
        parent:AddChild(e)
        parent:SetDefaultActionFlags(UIACTIONFLAG_SYSTEMTIME)
        ExpectEqual(select(3, FlagsOf(e)), UIACTIONFLAG_SYSTEMTIME, "recursive by default")
        local S = UIACTIONFLAG_SYSTEMTIME
        local H = kLinearHalf
        local rows = {
            {function() e:Wait(1, 0, 1) end, 1, "Wait", 1, S},
            {function() e:Move(2, V(1, 2, 3, 1), UIACTIONFLAG_SINE, 2) end, 2, "Move", 2, S + 3, {1, 2, 3, 1}},
            {function() e:Move2(1, 5, 6) end, 0, "Move", 1, S, {5, 6, 0, 1}},
            {function() e:Move3(1, 5, 6, 7, 0, 3) end, 3, "Move", 1, S, {5, 6, 7, 1}},
            {function() e:Rotate(1, V(1, 2, 3, 4), 0, 1) end, 1, "Rotate", 1, S, {1, 2, 3, 4}},
            {function() e:Rotate(1, 90) end, 0, "Rotate", 1, S, {0, 0, 90, 0}},
            {function() e:Rotate(1, 90, UIACTIONFLAG_REPEAT, 2) end, 2, "Rotate", 1, S + 8, {0, 0, 90, 0}},
            {function() e:Rotate3(1, 1, 2, 3) end, 0, "Rotate", 1, S, {1, 2, 3, 0}},
            {function() e:Scale(1, V(1, 2, 3, 4), 0, 3) end, 3, "Scale", 1, S, {1, 2, 3, 4}},
            {function() e:Scale(1, 2) end, 0, "Scale", 1, S, {2, 2, 2, 1}},
            {function() e:Scale3(1, 1, 2, 3) end, 0, "Scale", 1, S, {1, 2, 3, 1}},
            {function() e:ChangeSize(1, V(10, 20, 0, 0)) end, 0, "ChangeSize", 1, S, {10, 20, 0, 0}},
            {function() e:ChangeColor(1, V(0.5, 0.5, 0.5, 0.5)) end, 0, "Color", 1, S, {H, H, H, 0.5}},
            {function() e:ChangeColor(1, 0.5, 0.5, 0.5, 1) end, 0, "Color", 1, S, {H, H, H, 1}},
            {function() e:ChangeLinearColor(1, V(0.5, 0.5, 0.5, 0.5)) end, 0, "Color", 1, S, {0.5, 0.5, 0.5, 0.5}},
            {function() e:ChangeLinearColor(1, 0.5, 0.5, 0.5, 0.25, 0, 1) end, 1, "Color", 1, S,
                {0.5, 0.5, 0.5, 0.25}},
            {function() e:BlendOutAndHide(3) end, 0, "BlendOut", 3, S},
            {function() e:Delete(0, 3) end, 3, "Delete", 0, 0},
        }
        for i, row in ipairs(rows) do
            local before = #ActionsOf(e, row[2])
            row[1]()
            local actions = ActionsOf(e, row[2])
            ExpectEqual(#actions, before + 1, "row " .. i .. " queued")
            local action = actions[#actions]
            ExpectEqual(action.kind, row[3], "row " .. i .. " kind")
            ExpectNear(action.duration, row[4], "row " .. i .. " duration")
            ExpectEqual(action.flags, row[5], "row " .. i .. " flags")
            ExpectEqual(action.channel, row[2], "row " .. i .. " channel")
            if row[6] then ExpectVector(action.target, row[6], "row " .. i .. " target", 1e-4) end
        end
        -- The fade out hid the element at once for the game side.
        ExpectEqual(e:IsVisibleFlag(), false, "hidden at once")
        e:ShowAndBlendIn(2, 0, 2)
        local channel2 = ActionsOf(e, 2)
        ExpectEqual(#channel2, 1, "the fade in removed the channel's other actions")
        ExpectEqual(channel2[1].kind, "BlendIn", "fade in")
        ExpectEqual(channel2[1].flags, S + UIACTIONFLAG_REMOVEOTHERACTIONS, "flags of a fade in")
        ExpectEqual(e:IsVisibleFlag(), true, "shown at once")
        e:BlendOutAndHide(1, 0, 2, false)
        ExpectEqual(e:IsVisibleFlag(), true, "hide now = false keeps the visible bit")

        e:RemoveAllActions(0)
        ExpectEqual(#ActionsOf(e, 0), 0, "channel 0 cleared")
        ExpectEqual(#ActionsOf(e, 1), 3, "channel 1 kept")
        e:RemoveAllActions()
        for channel = 0, 3 do
            ExpectEqual(#ActionsOf(e, channel), 0, "every channel cleared, " .. channel)
        end

        parent:SetDefaultActionFlags(UIACTIONFLAG_GAMEPLAYTIME, false)
        ExpectEqual(select(3, FlagsOf(parent)), UIACTIONFLAG_GAMEPLAYTIME, "self")
        ExpectEqual(select(3, FlagsOf(e)), S, "not recursive")
        local adopted = UIElement:new()
        parent:AddChild(adopted)
        ExpectEqual(select(3, FlagsOf(adopted)), UIACTIONFLAG_GAMEPLAYTIME, "a new child takes its parent's")
        parent:Release()
    end},

    {"state setters: their defaults, guards and the booleans they pass on", function()
        local parent = UIElement:new()
        local p = NewProbe()
        parent:AddChild(p)
        local E = function(kind, immediate) return kind .. "/" .. immediate end
        local rows = {
            {function() p:SetVisible() end, E(UIEVENT_ONHIDE, 1)},
            {function() p:SetVisible(false) end, ""},
            {function() p:SetVisible(false, false, true) end, E(UIEVENT_ONHIDE, 0)},
            {function() p:Show() end, E(UIEVENT_ONSHOW, 1)},
            {function() p:SetVisible(true, false) end, ""},
            {function() p:Hide() end, E(UIEVENT_ONHIDE, 1)},
            {function() p:SetVisible(true, false) end, E(UIEVENT_ONSHOW, 0)},
            {function() p:SetEnable() end, E(UIEVENT_ONDISABLE, 1)},
            {function() p:SetEnable(true, false) end, E(UIEVENT_ONENABLE, 0)},
            {function() p:SetHighlight(true, false) end, E(UIEVENT_ONHIGHLIGHT, 0)},
            {function() p:SetHighlight() end, E(UIEVENT_ONUNHIGHLIGHT, 1)},
            {function() p:SetSelect(true) end, ""},
            {function() p:SetTriState(true) end, ""},
            {function() p:SetSelect(true, false) end,
                E(UIEVENT_ONSELECT, 0) .. " " .. E(UIEVENT_ONSELECTIONCHANGED, 0)},
            {function() p:SetPress(true) end,
                E(UIEVENT_ONUNSELECT, 1) .. " " .. E(UIEVENT_ONSELECTIONCHANGED, 1) .. " " .. E(UIEVENT_ONPRESS, 1)},
            {function() p:SetPress() end, E(UIEVENT_ONUNPRESS, 1)},
            {function() p:SetFocus(true, false) end, E(UIEVENT_ONFOCUS, 0)},
            {function() p:SetFocus() end, E(UIEVENT_ONUNFOCUS, 1)},
            {function() p:SetModal(1) end, ""},
            {function() p:SetTriState() end, ""},
        }
        EventsOf(p)
        for i, row in ipairs(rows) do
            row[1]()
            ExpectEqual(EventsOf(p), row[2], "row " .. i .. " events")
        end
        ExpectEqual(p:IsModalFlag(), 1, "modal mode 1")
        p:SetModal(2)
        ExpectEqual(p:IsModalFlag(), 2, "modal mode 2")
        p:SetModal(5)
        ExpectEqual(p:IsModalFlag(), 0, "any other mode clears")
        parent:SetModal(1)
        p:SetModal(2)
        ExpectEqual(p:IsModalFlag(), 0, "under a modal parent nothing changes")
        ExpectEqual(p:IsModal(), 1, "the parent's mode")
        ExpectEqual(p:IsTriStateFlag(), false, "tri-state cleared")
        parent:Release()
    end},

    {"state queries: own bits against the hierarchy's answers", function()
        local root, a, deep = Tree()
        a:Hide()
        ExpectEqual(deep:IsVisibleFlag(), true, "own bit")
        ExpectEqual(deep:IsVisible(), false, "an ancestor hidden")
        a:Show()
        root:SetHighlight(true)
        ExpectEqual(deep:IsHighlightedFlag(), false, "own bit")
        ExpectEqual(deep:IsHighlighted(), true, "an ancestor highlighted")
        root:SetEnable(false)
        ExpectEqual(deep:IsEnabledFlag(), true, "own bit")
        ExpectEqual(deep:IsEnabled(), false, "an ancestor disabled")
        root:SetPress(true)
        ExpectEqual(deep:IsPressed(), true, "an ancestor pressed")
        ExpectEqual(deep:IsPressedFlag(), false, "own bit")
        root:SetTriState(true)
        root:SetSelect(true)
        ExpectEqual(root:IsSelectedFlag(), true, "selected with tri-state")
        ExpectEqual(deep:IsSelected(), true, "an ancestor selected")
        ExpectEqual(deep:IsTriState(), true, "an ancestor tri-state")
        root:SetFocus(true)
        ExpectEqual(deep:IsFocused(), false, "focus is the own bit only")
        ExpectEqual(root:IsFocusedFlag(), true, "focused")
        ExpectEqual(root:IsFlag(0x200 + 0x40), true, "all given bits")
        ExpectEqual(root:IsFlag(0x200 + 0x1000), false, "a missing bit")
        ExpectEqual(root:IsUIPicture() or root:IsUIText() or root:IsUITextBase() or root:IsUIScreen(), false,
            "a plain element")
        root:Release()
    end},

    {"input hand-over without a pointer position", function()
        local p = NewProbe()
        EventsOf(p)
        ExpectEqual(type(p:ConsumeMouseDown()), "boolean", "down answers")
        ExpectEqual(EventsOf(p), UIEVENT_MOUSEDOWN .. "/0", "mouse down")
        p:SetPress(true)
        EventsOf(p)
        ExpectEqual(type(p:ConsumeMouseUp()), "boolean", "up answers")
        ExpectEqual(EventsOf(p), UIEVENT_CLICK .. "/0 " .. UIEVENT_MOUSEUP .. "/0", "a pressed element clicks")
        p:ConsumeMouseOverBegin()
        p:ConsumeMouseOverEnd()
        ExpectEqual(EventsOf(p), UIEVENT_MOUSEOVERBEGIN .. "/0 " .. UIEVENT_MOUSEOVEREND .. "/0", "pointer over")
        p:Release()
    end},

    {"recipe values, prefabs and presets with their passed-on booleans", function()
        local sample = UIElement:CreateFromRecipe("UI/Sample", nil)
        local ok = sample:FindElementByName("OkButton")
        ExpectEqual(sample:FindElementByName("PrefabSlot"):GetRecipePrefab(), "UI/SampleMenu/StartButton", "prefab")
        ExpectEqual(UIElement:new_local():GetRecipePrefab(), nil, "no recipe")
        ExpectEqual(sample:FindElementByName("Blur"):GetRecipeBoolProperty("Hidden"), true, "a true bool")
        ExpectEqual(ok:GetRecipeBoolProperty("Hidden", nil), false, "a false bool")
        ExpectEqual(ok:GetRecipeBoolProperty("Hidden", "FADEDOUT"), true, "a preset's bool")
        ExpectEqual(ok:GetRecipeBoolProperty("Size"), false, "not a bool")
        ExpectEqual(ok:GetRecipeBoolProperty("Nothing"), false, "no such property")
        local v = V(9, 9, 9, 9)
        ok:LoadRecipeVectorProperty(v, "Nothing", nil)
        ExpectVector(v, {9, 9, 9, 9}, "no such property leaves the vector")
        ok:LoadRecipeVectorProperty(v, "Size", nil)
        ExpectVector(v, {200, 60, 0, 0}, "a vector property")
        ok:LoadRecipeLinearColorProperty(v, "Color", nil)
        local c = RenderOf(ok).color
        ExpectVector(v, {c.x, c.y, c.z, c.w}, "the recipe's colour, linear as creation stored it", 1e-5)
        ok:LoadRecipeLinearColorProperty(v, "Color", "SELECTED")
        ExpectEqual(v.y > v.x, true, "a preset's colour")

        -- Only the active values, then every value (the default).
        ok:ApplyRecipePreset("PRESSED", false, 0, 0, 0, true, false)
        local render = RenderOf(ok)
        ExpectVector(render.scale, {0.95, 0.95, 1, 0}, "the active value", 1e-5)
        ExpectVector(render.position, {640, 600, 0, 1}, "others kept")
        ok:ApplyRecipePreset("PRESSED")
        ExpectVector(RenderOf(ok).position, {0, 0, 0, 1}, "all values")
        ok:ApplyRecipePreset("UNPRESSED", false, 2, UIACTIONFLAG_SINE, 2)
        local actions = ActionsOf(ok, 2)
        ExpectEqual(#actions > 0, true, "timed presets queue actions")
        ExpectEqual(actions[1].flags % 8, UIACTIONFLAG_SINE, "with the given curve")
        ok:ApplyRecipePreset("NoSuchPreset")
        ok:MarkAsTemporaryLoadingScreenUI()
        sample:Release()
    end},

    {"script classes and the memory guard", function()
        gLua:RegisterClass("ScriptedPanel", "UIElement")
        function ScriptedPanel:Greeting() return "hello " .. self:GetName() end
        local root = UIElement:new()
        local e = UIElement:new()
        e:SetName("panel")
        root:AddChild(e)
        e:SetLuaClass("ScriptedPanel")
        e:SetLuaClass(nil)
        local again = root:GetFirstChild()
        ExpectEqual(tolua.type(again), "ScriptedPanel", "pushed under its script class")
        ExpectEqual(again:Greeting(), "hello panel", "script methods")
        root:Release()

        -- Only a class the element really is: another class's rows would
        -- read the element as that class, and a name outside the element
        -- classes would keep its release from reaching the script's values.
        gLua:RegisterClass("ScriptedPicture", "UIPicture")
        gLua:RegisterClass("Unrelated", nil)
        local plain, picture = UIElement:new(), UIPicture:new()
        for _, name in ipairs({"UIPicture", "ScriptedPicture", "UIButton", "Vector", "Unrelated", "NoSuchClass",
                               "const UIElement", "tolua_ubox"}) do
            ExpectError(function() plain:SetLuaClass(name) end, "not a class of this element", name)
        end
        ExpectError(function() picture:SetLuaClass("UIButton") end, "not a class of this element",
            "a derived engine class")
        picture:SetLuaClass("ScriptedPicture")
        picture:SetLuaClass("UIElement")
        picture:SetLuaClass("UIPicture")
        plain:SetLuaClass("ScriptedPanel")
        ExpectEqual(tolua.type(plain:GetTopParent()), "ScriptedPanel", "a script class of its own")
        plain:Release()
        ExpectError(function() return plain:GetId() end, "released", "released under its script class")
        picture:Release()

        UIElement:EnableUIMemoryGuard()
        UIElement:EnableUIMemoryGuard()
        local kept = UIElement:new()
        local forgotten = UIElement:new()
        local guard = kept:GetParent()
        ExpectEqual(guard ~= nil and guard == forgotten:GetParent(), true, "one guard adopts both")
        UIElement:UIMemoryGuardReportElement(nil)
        UIElement:UIMemoryGuardReportElement(kept)
        ExpectEqual(kept:GetParent(), nil, "reported")
        UIElement:DisableUIMemoryGuard()
        ExpectError(function() return forgotten:GetId() end, "released", "the guard released what was left")
        ExpectEqual(UIElement:new_local():GetParent(), nil, "no guard any more")
        kept:Release()
    end},
})
