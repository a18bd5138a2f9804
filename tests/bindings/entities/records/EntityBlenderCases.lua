-- EntityBlender: the creation forms, ownership, and the active list that
-- Blend and SetColorMultiplier join. BlenderState(b) answers linked,
-- factor, entity, is-newest.

local function Linked(b)
    return (BlenderState(b))
end

RunCases({
    {"INTERPOLATION_ constants", function()
        ExpectEqual(INTERPOLATION_LINEAR, 0, "linear")
        ExpectEqual(INTERPOLATION_HALFSINE, 1, "half sine")
        ExpectEqual(INTERPOLATION_INVHALFSINE, 2, "inverse half sine")
        ExpectEqual(INTERPOLATION_SINE, 3, "sine")
    end},
    {"every creation form: entity, factor 1, not linked", function()
        local forms = {
            {"new", function(e) return EntityBlender:new(e) end},
            {"new_local", function(e) return EntityBlender:new_local(e) end},
            {"call", function(e) return EntityBlender(e) end},
            {"Instance", function(e) return EntityBlender:Instance(e) end},
        }
        for _, form in ipairs(forms) do
            local b = form[2](first)
            local linked, factor, entity = BlenderState(b)
            ExpectEqual(linked, false, form[1] .. " linked")
            ExpectEqual(factor, 1, form[1] .. " factor")
            ExpectEqual(entity, first, form[1] .. " entity")
            local none = form[2](nil)
            ExpectEqual(select(3, BlenderState(none)), nil, form[1] .. " without entity")
            if form[1] == "new" then
                b:delete()
                none:delete()
            end
        end
    end},
    {"a non-entity argument is an error", function()
        ExpectError(function() EntityBlender:new_local(V(1, 1, 1, 1)) end, "'Entity' expected", "Vector")
        ExpectError(function() EntityBlender:Instance("first") end, "'Entity' expected", "name")
    end},
    {"Blend and SetColorMultiplier join the list once", function()
        local b = EntityBlender:new_local(first)
        b:Blend(0.25, 0, INTERPOLATION_LINEAR)
        local linked, factor, _, newest = BlenderState(b)
        ExpectEqual(linked, true, "Blend with time 0 links")
        ExpectNear(factor, 0.25, "Blend with time 0 sets the factor at once")
        ExpectEqual(newest, true, "joined at the newest end")
        local other = EntityBlender:new_local(second)
        other:SetColorMultiplier(V(1, 0, 0, 1))
        other:SetColorMultiplier(V(0, 1, 0, 1))
        ExpectEqual(Linked(other), true, "SetColorMultiplier links")
        b:Blend(0.5, 2, INTERPOLATION_SINE)
        ExpectEqual(select(4, BlenderState(b)), false, "a linked blender keeps its place")
        ExpectEqual(select(4, BlenderState(other)), true, "the other stays newest")
    end},
    {"dropping or deleting a linked blender leaves the list", function()
        local kept = EntityBlender:new_local(first)
        kept:SetColorMultiplier(V(1, 1, 1, 1))
        ExpectEqual(IsCollectedOnceDropped(function()
            local b = EntityBlender:new_local(second)
            b:Blend(0, 5, INTERPOLATION_LINEAR)
            return b
        end), true, "script-owned blender collected")
        ExpectEqual(select(4, BlenderState(kept)), true, "the collected one left the newest end")
        local engineOwned = EntityBlender:new(first)
        engineOwned:Blend(0.5, 0, INTERPOLATION_LINEAR)
        engineOwned:delete()
        ExpectEqual(select(4, BlenderState(kept)), true, "the deleted one left the newest end")
        ExpectError(function() engineOwned:Blend(1, 0, INTERPOLATION_LINEAR) end, "released",
            "a deleted blender")
    end},
    {"a blender outlives its entity", function()
        local b = EntityBlender:new_local(second)
        DestroyEntity("second")
        ExpectEqual(select(3, BlenderState(b)), nil, "entity reference reads nil")
        b:Blend(0, 1, INTERPOLATION_LINEAR)
        ExpectEqual(Linked(b), true, "Blend without entity still links")
    end},
})
