-- Rows of the picture group (pictures, atlases, buttons, blur panels,
-- videos, rounded rectangles, template views), read back from the game side
-- and the render side.

local function Released(...)
    for _, e in ipairs({...}) do e:Release() end
end

RunCases({
    {"every class: three creation forms, its class and its base's rows", function()
        local classes = {
            {UIPicture, "UIPicture", "IsUIPicture"},
            {UIPictureAtlas, "UIPictureAtlas", "IsUIPicture"},
            {UIButton, "UIButton", "IsUIPicture"},
            {UIBlur, "UIBlur"},
            {UIVideo, "UIVideo"},
            {UIRoundedRect, "UIRoundedRect"},
            {UITemplateView, "UITemplateView"},
        }
        for _, entry in ipairs(classes) do
            local class, name, test = entry[1], entry[2], entry[3]
            for form, make in ipairs({
                function() return class:new() end,
                function() return class:new_local() end,
                function() return class() end,
            }) do
                local e = make()
                ExpectEqual(tolua.type(e), name, name .. " form " .. form)
                ExpectEqual(e:GetId() > 0, true, name .. " is an element")
                if test then ExpectEqual(e[test](e), true, name .. " " .. test) end
                e:Release()
            end
        end
    end},

    {"UIPicture: textures by slot, tiles and mappings", function()
        local p = UIPicture:new()
        p:SetTexture("Gradient_32x8", 0)
        p:SetTexture("White_1x1", 1)
        local picture = PictureOf(p)
        ExpectEqual(picture.texture0 and picture.texture1, true, "both slots hold a texture")
        p:SetTexture("Checker_16x16", 2)
        p:SetTexture(nil, 1)
        picture = PictureOf(p)
        ExpectEqual(picture.texture0, true, "slot 0 kept")
        ExpectEqual(picture.texture1, false, "nil released slot 1 only")
        p:SetTexture(nil, 0)
        ExpectEqual(PictureOf(p).texture0, false, "slot 0 released")

        local rows = {
            {function() p:SetTextureTile(1, 0, 4, 2) end, {0.25, 0.5, 1, 1}, {0.25, 0, 0, 0}},
            {function() p:SetTextureTileVec(V(2.9, 1.2, 4, 2)) end, {0.25, 0.5, 1, 1}, {0.5, 0.5, 0, 0}},
            {function() p:SetTextureMapping() end, {1, 1, 1, 1}, {0, 0, 0, 0}},
            {function() p:SetTextureMapping(2, 3, 0.5) end, {2, 3, 1, 1}, {0.5, 0, 0, 0}},
            {function() p:SetTextureMapping(0.5, 0.25, 0.125, 0.75) end, {0.5, 0.25, 1, 1}, {0.125, 0.75, 0, 0}},
        }
        for i, row in ipairs(rows) do
            row[1]()
            picture = PictureOf(p)
            ExpectVector(picture.scale, row[2], "row " .. i .. " scale", 1e-3)
            ExpectVector(picture.offset, row[3], "row " .. i .. " offset", 1e-3)
        end
        p:SetRenderGatheringChannel(2)
        ExpectEqual(PictureOf(p).channel, 2, "gathering channel")
        p:SetSteamTexture(4294967295, 7)
        Released(p)
    end},

    {"UIPictureAtlas: tables of each kind, reused cyclically", function()
        local a = UIPictureAtlas:new()
        a:SetAtlasData(PICTUREATLAS_COLOR4, 2, 4, {1, 0, 0, 1, 0, 1, 0, 0.5})
        local vertices = AtlasOf(a)
        ExpectEqual(#vertices, 6, "grown to first + count")
        ExpectVector(vertices[1].colour, {0, 0, 0, 0}, "before the range")
        ExpectVector(vertices[3].colour, {1, 0, 0, 1}, "first entry")
        ExpectVector(vertices[4].colour, {0, 1, 0, 0.5}, "second entry")
        ExpectVector(vertices[5].colour, {1, 0, 0, 1}, "first again")
        ExpectVector(vertices[6].colour, {0, 1, 0, 0.5}, "second again")
        a:SetAtlasData(PICTUREATLAS_POSITION3, 0, 1, {7, 8, 9})
        a:SetAtlasData(PICTUREATLAS_MAPPING2, 1, 1, {0.25, 0.75})
        vertices = AtlasOf(a)
        ExpectVector(vertices[1].position, {7, 8, 9, 0}, "a position of three numbers")
        ExpectVector(vertices[2].uv, {0.25, 0.75, 0, 0}, "a mapping of two")
        a:SetAtlasData(PICTUREATLAS_COLOR4, 0, 8, {})
        a:SetAtlasData(PICTUREATLAS_COLOR4, 0, 8, "not a table")
        a:SetAtlasData(PICTUREATLAS_COLOR4, 0, 8)
        ExpectEqual(#AtlasOf(a), 6, "no table, or an empty one, changes nothing")
        Released(a)
    end},

    {"UIBlur, UIRoundedRect and UIVideo", function()
        local b = UIBlur:new()
        b:SetBlurParams(6, 3)
        b:SetSaturation(0.25)
        local softness, passes, saturation = BlurOf(b)
        ExpectEqual(softness, 6, "softness")
        ExpectEqual(passes, 3, "pass count")
        ExpectEqual(saturation, 0.25, "saturation")

        -- The constructor's arguments have no effect.
        local plain, given = UIRoundedRect:new(), UIRoundedRect:new(false, "ignored")
        ExpectEqual(select(1, RoundedRectOf(plain)), select(1, RoundedRectOf(given)), "same radius")
        ExpectEqual(RenderOf(plain).childCount, RenderOf(given).childCount, "same pieces")
        given:SetCornerRadius(4)
        given:SetCornerTexture("White_1x1")
        local radius, textured = RoundedRectOf(given)
        ExpectEqual(radius, 4, "radius")
        ExpectEqual(textured, 7, "all seven pieces textured")

        -- A video reports "UIElement" but stays what it was made as.
        local root = UIElement:new()
        local video = UIVideo:new()
        root:AddChild(video)
        ExpectEqual(tolua.type(root:GetFirstChild()), "UIVideo", "the same userdata")
        Released(b, plain, given, root)
    end},

    {"UITemplateView: templates, presets and content motion", function()
        local empty = UITemplateView:new()
        ExpectEqual(TemplateViewOf(empty).hasTemplate, false, "no name, no template")
        local view = UITemplateView:new("Props/Barrel")
        ExpectEqual(TemplateViewOf(view).hasTemplate, true, "made with a template")
        view:SetTemplate(nil)
        ExpectEqual(TemplateViewOf(view).hasTemplate, false, "let go")
        view:SetTemplate("Props/Barrel", "NoSuchPreset")
        ExpectEqual(TemplateViewOf(view).preset, 0, "an unknown preset is preset 0")
        view:SetShaderPreset("NoSuchPreset")
        view:Restart()
        view:BreakLoop("Anything")
        view:BreakLoop()
        local m = Matrix:Instance()
        m:LoadTranslation(1, 2, 3)
        view:SetLocalMatrix(m)
        ExpectVector(TemplateViewOf(view).row3, {1, 2, 3, 1}, "content matrix")
        -- A quarter turn about z and an offset, in this order, over no time.
        local s = math.sqrt(0.5)
        view:LocalRotateWithOffset(0, V(0, 0, s, s), V(4, 5, 6, 1), UIACTIONFLAG_SINE, 1)
        local actions = ActionsOf(view, 1)
        ExpectEqual(#actions, 1, "queued")
        ExpectEqual(actions[1].kind, "Content", "a content action")
        ExpectEqual(actions[1].flags, UIACTIONFLAG_SINE, "its flags")
        StepActions(view)
        local content = TemplateViewOf(view)
        ExpectVector(content.row3, {4, 5, 6, 1}, "offset", 1e-4)
        ExpectNear(math.abs(content.row0.y), 1, "x turned onto y", 1e-4)
        Released(empty, view)
    end},

    {"UIButton and UIScrollPane delete through their release", function()
        local root = UIElement:new()
        local button = UIButton:new()
        local pane = UIScrollPane:new_local()
        root:AddChild(button)
        root:AddChild(pane)
        button:delete()
        pane:delete()
        ExpectEqual(root:GetFirstChild(), nil, "both left the tree")
        ExpectEqual(RenderOf(root).childCount, 0, "on the render side too")
        ExpectError(function() return button:GetId() end, "released", "a deleted button")
        ExpectError(function() pane:delete() end, "released", "a second delete")
        Released(root)
    end},
})
