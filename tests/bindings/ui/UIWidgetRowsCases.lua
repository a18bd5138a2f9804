-- Rows of lists, scroll panes, screens, panel screens and the element
-- pointer that scripts can read back themselves. The sample layouts are
-- mounted; `panels` is an empty UIScreenWithPanels the test made (scripts
-- cannot make one). Elements made here are released by their case.

local cases = {}

local kNoDepth = 3.4028234663852886e38

local function Make(class, form)
    if form == "new" then return class:new() end
    if form == "new_local" then return class:new_local() end
    return class()
end

cases[#cases + 1] = {"every creation form gives an element of the class itself", function()
    for _, class in ipairs({UIList, UIScrollPane, UIScreen}) do
        for _, form in ipairs({"new", "new_local", "call"}) do
            local element = Make(class, form)
            ExpectEqual(getmetatable(element), class, form)
            ExpectEqual(element:GetParent(), nil, form .. " has no parent")
            element:Release()
        end
    end
    ExpectEqual(rawget(UIScreenWithPanels, "new"), nil, "a panel screen has no creation form of its own")
    ExpectEqual(rawget(UIScreenWithPanels, "new_local"), nil, "nor new_local")
end}

cases[#cases + 1] = {"AddListElement: entries of the list's own recipe, nil for none", function()
    panels:AddPanel("List", "UI/SampleMenu", "ListPanel")
    local list = panels:GetPanelByName("List"):FindElementByName("MenuList")
    ExpectEqual(getmetatable(list), UIList, "the recipe's list")
    local entry = list:AddListElement("MenuEntry")
    ExpectEqual(getmetatable(entry), UIPicture, "a button entry is seen as a picture")
    ExpectEqual(entry:GetName(), "MenuEntry", "entry name")
    ExpectEqual(entry:IsDescendantOf(list), true, "entry inside the list")
    ExpectEqual(list:AddListElement("MenuEntry", true) ~= entry, true, "a new entry each time")
    ExpectEqual(list:AddListElement("NoSuchEntry"), nil, "unknown entry")
    ExpectEqual(list:AddListElement(nil), nil, "no name")
    local bare = UIList:new()
    ExpectEqual(bare:AddListElement("MenuEntry"), nil, "a list without a recipe")
    bare:Release()
end}

cases[#cases + 1] = {"GetElementAt answers three values, none hit on a screen never drawn", function()
    local screen = UIScreen:new()
    local at = V(0.5, 0.5, 0, 1)
    ExpectEqual(select("#", screen:GetElementAt(at)), 3, "result count")
    local forms = {
        {{}, false},
        {{false}, false},
        {{true}, true},
        {{true, 12}, true},
    }
    for i, form in ipairs(forms) do
        local id, persistent, depth = screen:GetElementAt(at, unpack(form[1]))
        ExpectEqual(id, 0, "id of form " .. i)
        ExpectEqual(persistent, form[2], "the given flag comes back, form " .. i)
        ExpectEqual(depth, kNoDepth, "depth of form " .. i)
    end
    ExpectEqual(screen:GetElementAtScreenPosition(at), nil, "element at")
    ExpectEqual(screen:GetPointedElementId(), 0, "pointed id")
    ExpectError(function() screen:GetElementAt(nil) end, "argument #2", "a position is needed")
    screen:Release()
end}

cases[#cases + 1] = {"GetPhysicalScreenResolution is a read-only view, never a copy", function()
    local first = UIScreen:GetPhysicalScreenResolution()
    ExpectEqual(tolua.type(first), "const Vector", "class")
    ExpectEqual(first.x, resolutionWidth, "width")
    ExpectEqual(first.y, resolutionHeight, "height")
    ExpectError(function() first.x = 1 end, "read-only", "writing through the view")
    ExpectEqual(first.x, resolutionWidth, "unchanged")
    ExpectEqual(IsCollectedOnceDropped(function() return UIScreen:GetPhysicalScreenResolution() end), true,
        "a dropped view goes")
end}

cases[#cases + 1] = {"panel rows: added hidden under their panel names, one active at a time", function()
    panels:AddPanel("Main", "UI/SampleMenu", "MainPanel")
    local main = panels:GetPanelByName("Main")
    ExpectEqual(main:GetName(), "Main", "renamed to the panel name")
    ExpectEqual(main:GetParent(), panels, "a child of the screen")
    ExpectEqual(panels:GetPanelByName("StartButton"), nil, "only direct children are panels")
    ExpectEqual(panels:GetPanelByName("Nope"), nil, "unknown panel")
    ExpectEqual(panels:GetPanelByName(nil), nil, "no name")
    ExpectEqual(panels:AddPanel("Main2", "UI/SampleMenu", "MainPanel"), nil, "AddPanel answers nothing")
    panels:AddPanel("Broken", "UI/SampleMenu", "NoSuchPanel")
    panels:AddPanel("Lost", "UI/NoSuchMenu", nil)
    ExpectEqual(panels:GetPanelByName("Broken"), nil, "a missing sub-recipe adds nothing")
    ExpectEqual(panels:GetPanelByName("Lost"), nil, "a missing recipe adds nothing")
    ExpectEqual(panels:SetActivePanel("Main"), main, "activating answers the panel")
    ExpectEqual(panels:SetActivePanel("Main2"), panels:GetPanelByName("Main2"), "another one")
    ExpectEqual(panels:SetActivePanel("Nope"), nil, "unknown: no active panel")
end}

cases[#cases + 1] = {"LuaUIPointer: empty or pointing, re-pointed, emptied, nil once released", function()
    local target = UIScreen:new()
    local other = UIScreen:new()
    local empty = LuaUIPointer:Instance()
    ExpectEqual(empty:IsNull(), true, "Instance()")
    ExpectEqual(empty:Get(), nil, "Get of an empty pointer")
    ExpectEqual(LuaUIPointer:Instance(nil):IsNull(), true, "Instance(nil)")
    ExpectEqual(LuaUIPointer:Instance("target"):IsNull(), true, "Instance of a text")
    local pointer = LuaUIPointer:Instance(target)
    ExpectEqual(pointer:Get(), target, "Instance(element)")
    ExpectEqual(pointer:IsNull(), false, "pointing")
    pointer:Set(other)
    ExpectEqual(pointer:Get(), other, "Set")
    pointer:Set(nil)
    ExpectEqual(pointer:IsNull(), true, "Set(nil)")
    ExpectError(function() pointer:Set(V(0, 0, 0, 0)) end, "argument #2", "Set of a foreign value")
    pointer:Set(target)
    pointer:SetNull()
    ExpectEqual(pointer:Get(), nil, "SetNull")
    pointer:Set(target)
    empty:Set(target)
    target:Release()
    ExpectEqual(pointer:Get(), nil, "Get after the release")
    ExpectEqual(pointer:IsNull(), true, "IsNull after the release")
    ExpectEqual(empty:IsNull(), true, "every pointer to it")
    ExpectError(function() pointer:Set(target) end, "released", "a released element cannot be pointed at")
    ExpectEqual(IsCollectedOnceDropped(function() return LuaUIPointer:Instance(other) end), true,
        "scripts own their pointers")
    other:Release()
end}

cases[#cases + 1] = {"the event agent's class and its value type", function()
    ExpectEqual(type(UIEventLuaAgent.Register), "function", "Register")
    ExpectEqual(rawget(UIEventLuaAgent, "new"), nil, "no instances")
    ExpectEqual(uintptr_t, nil, "the value type has no class table")
    UIEventLuaAgent:Register(nil, 4, 1)
    UIEventLuaAgent:Register(nil, 4, 1, 3)
end}

cases[#cases + 1] = {"hostile arguments: neutral answers or script errors, released elements refused", function()
    local nan, huge = 0 / 0, 1e300
    local screen = UIScreen:new()
    local pane = UIScrollPane:new()
    local list = UIList:new()
    screen:AddChild(pane)
    local id, persistent, depth = screen:GetElementAt(V(nan, nan, nan, nan), nan, nan)
    ExpectEqual(id, 0, "no area holds a NaN position")
    ExpectEqual(depth, kNoDepth, "nor gives it a depth")
    ExpectEqual(screen:GetElementAtScreenPosition(V(huge, -huge, 0, 1)), nil, "a far position")
    for _, zoom in ipairs({{nan}, {huge}, {-huge, V(nan, nan, nan, nan), nan}, {1, V(huge, huge, 0, 1), -5}}) do
        pane:Zoom(unpack(zoom))
    end
    pane:FocusOnElement(pane)
    pane:FocusOnElement(screen)
    ExpectEqual(list:AddListElement("", true), nil, "an empty entry name")
    ExpectEqual(list:AddListElement(5, nan), nil, "a number for a name")
    panels:AddPanel(nil, nil, nil)
    panels:AddPanel("", "UI/SampleMenu", "MainPanel")
    ExpectEqual(panels:GetPanelByName(""), nil, "an unnamed panel is not added")
    UIEventLuaAgent:Register(screen, nan, nan, nan)
    UIEventLuaAgent:Register(screen, -1, huge, 2 ^ 40)
    screen:EnableEntityTracking(screen, nil, nan)
    ExpectEqual(LuaUIPointer:Instance(screen, 5):IsNull(), true, "an element with more arguments: the empty form")
    screen:Release()
    list:Release()
    for name, call in pairs({
        GetElementAt = function() screen:GetElementAt(V(0, 0, 0, 1)) end,
        SimulateClick = function() screen:SimulateClick(nil) end,
        Zoom = function() pane:Zoom(1) end,
        UpdateTotalSize = function() pane:UpdateTotalSize() end,
        AddListElement = function() list:AddListElement("MenuEntry") end,
        Register = function() UIEventLuaAgent:Register(pane, 4, 1) end,
        Set = function() LuaUIPointer:Instance():Set(pane) end,
    }) do
        ExpectError(call, "released", name .. " on a released element")
    end
end}

RunCases(cases)
