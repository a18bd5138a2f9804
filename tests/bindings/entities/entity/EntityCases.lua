-- Entity rows over the scene EntityClassTest.cpp builds: crate > lid > hinge
-- and barrel at (5, 0, 7) at the root, one entity per kind, graphNode under
-- graph. Cases that destroy entities come last.

local function Box(x0, y0, z0, x1, y1, z1)
    return BoundingBox4:Instance(V(x0, y0, z0, 1), V(x1, y1, z1, 1))
end

RunCases({
    {"identity rows", function()
        ExpectEqual(crate:GetName(), "Crate", "GetName")
        ExpectEqual(crate:ToString(), "Crate", "ToString")
        ExpectEqual(crate:GetTemplateName(), "Crate", "GetTemplateName")
        ExpectEqual(crate:GetType(), ENTITY_NULL, "GetType of a plain template")
        ExpectEqual(mesh:GetType(), ENTITY_MESH, "GetType of a mesh template")
        local id = crate:GetRandomId()
        ExpectEqual(id >= 0 and id <= 32767 and id == math.floor(id), true, "random id " .. id)
        ExpectEqual(crate:GetReusableId() ~= barrel:GetReusableId(), true, "reusable ids differ")
    end},

    {"the group mask keeps all 32 bits", function()
        for _, c in ipairs({{-1, 4294967295}, {4294967295, 4294967295}, {2147483649, 2147483649}, {5, 5}}) do
            crate:SetGroup(c[1])
            ExpectEqual(crate:GetGroup(), c[2], "SetGroup(" .. c[1] .. ")")
        end
        ExpectEqual(crate:IsInGroups(4), true, "IsInGroups sharing a bit")
        ExpectEqual(crate:IsInGroups(2), false, "IsInGroups sharing none")
        crate:SetGroup(ENTITYGROUP_NONE)
    end},

    {"SetLayer stores and answers a byte", function()
        for _, c in ipairs({{7, 7}, {255, 255}, {256, 0}, {300, 44}, {-1, 255}}) do
            ExpectEqual(crate:SetLayer(c[1]), c[2], "SetLayer(" .. c[1] .. ") result")
            ExpectEqual(crate:GetLayer(), c[2], "GetLayer after SetLayer(" .. c[1] .. ")")
        end
        crate:SetLayer(1)
    end},

    {"kind tests follow the template type table", function()
        local rows = {"IsMesh", "IsFlag", "IsGraph", "IsTrigger", "IsCompound", "IsSFX", "IsInGameUI"}
        local kinds = {
            {crate, {}}, {mesh, {IsMesh = true}}, {flag, {IsFlag = true}}, {graph, {IsGraph = true}},
            {trigger, {IsTrigger = true}}, {compound, {IsCompound = true}}, {sfx, {IsSFX = true}},
            {ingameui, {IsInGameUI = true}}, {gameCompound, {IsCompound = true}},
        }
        for _, k in ipairs(kinds) do
            for _, row in ipairs(rows) do
                ExpectEqual(k[1][row](k[1]), k[2][row] == true, k[1]:GetName() .. ":" .. row)
            end
        end
    end},

    {"graph nodes and compound parts", function()
        ExpectEqual(graphNode:IsGraphNode(), true, "child of a graph")
        ExpectEqual(lid:IsGraphNode(), false, "child of a plain entity")
        ExpectEqual(crate:IsGraphNode(), false, "scene-level entity")
        ExpectEqual(lid:IsPartOfCompoundEntity(), false, "plain child")
        lid:RaiseFlag(0x40000000)
        ExpectEqual(lid:IsPartOfCompoundEntity(), true, "with the compound-part flag")
        lid:ClearFlag(0x40000000)
    end},

    {"hierarchy lookups", function()
        ExpectEqual(crate:GetChildrenCount(), 1, "GetChildrenCount")
        ExpectEqual(crate:GetChild(0), lid, "GetChild(0)")
        ExpectEqual(lid:GetParent(), crate, "GetParent")
        ExpectEqual(crate:GetChildByName("Lid"), lid, "GetChildByName")
        ExpectEqual(crate:GetChildByName("lid"), nil, "GetChildByName is case-sensitive")
        ExpectEqual(crate:GetChildByName("Hinge"), nil, "GetChildByName sees direct children only")
    end},

    {"SetParent keeps the local matrix, SetParentInPlace the world", function()
        crate:SetGlobalPosition3(1, 0, 0)
        ExpectEqual(barrel:SetParent(crate), crate, "SetParent answers the parent")
        ExpectVector(barrel:GetGlobalPosition(), {6, 0, 7, 1}, "global under the moved parent")
        ExpectEqual(barrel:SetParentInPlace(nil), nil, "SetParentInPlace answers nil for nil")
        ExpectEqual(barrel:GetParent() ~= crate, true, "left the crate")
        ExpectVector(barrel:GetGlobalPosition(), {6, 0, 7, 1}, "the world place is kept")
        barrel:SetGlobalPosition3(5, 0, 7)
        crate:SetGlobalPosition3(0, 0, 0)
    end},

    {"entity arguments: nil where the row allows it, never another value", function()
        ExpectError(function() barrel:SetParent(V(1, 2, 3, 1)) end, "argument #2", "SetParent(Vector)")
        ExpectError(function() barrel:SetParentInPlace("crate") end, "argument #2", "SetParentInPlace(text)")
        ExpectEqual(barrel:GetParent() ~= crate and barrel:GetParent() ~= lid, true, "parent unchanged")
        ExpectError(function() lid:CopyLocalLocation(V(1, 2, 3, 1)) end, "argument #2", "CopyLocalLocation")
        ExpectError(function() lid:CopyGlobalLocation({}) end, "argument #2", "CopyGlobalLocation")
        lid:CopyLocalLocation(nil)
        lid:CopyGlobalLocation(nil)
        ExpectVector(lid:GetLocalPosition(), {0, 0, 0, 1}, "nil copies nothing")
        ExpectError(function() crate.GetName(nil) end, "argument #1", "nil self")
        ExpectError(function() crate.GetName(V(0, 0, 0, 1)) end, "argument #1", "foreign self")
    end},

    {"copying locations", function()
        lid:CopyLocalLocation(barrel)
        ExpectVector(lid:GetLocalPosition(), {5, 0, 7, 1}, "local copied")
        crate:SetGlobalPosition3(1, 0, 0)
        ExpectVector(lid:GetGlobalPosition(), {6, 0, 7, 1}, "a copied local matrix stays local")
        lid:CopyGlobalLocation(barrel)
        ExpectVector(lid:GetGlobalPosition(), {5, 0, 7, 1}, "global copied")
        ExpectVector(lid:GetLocalPosition(), {4, 0, 7, 1}, "local follows from the parent")
        crate:SetGlobalPosition3(0, 0, 0)
        lid:SetLocalPosition3(0, 0, 0)
    end},

    {"positions always reach the entity with w = 1", function()
        local forms = {
            {"SetLocalPosition3", function() crate:SetLocalPosition3(1, 2, 3) end, "GetLocalPosition"},
            {"SetLocalPosition w 0", function() crate:SetLocalPosition(V(1, 2, 3, 0)) end, "GetLocalPosition"},
            {"SetGlobalPosition3", function() lid:SetGlobalPosition3(1, 2, 3) end, "GetGlobalPosition"},
            {"SetGlobalPosition w 0", function() lid:SetGlobalPosition(V(1, 2, 3, 0)) end, "GetGlobalPosition"},
        }
        for _, form in ipairs(forms) do
            crate:SetLocalPosition3(0, 0, 0)
            lid:SetLocalPosition3(0, 0, 0)
            form[2]()
            local entity = form[3] == "GetLocalPosition" and crate or lid
            ExpectVector(entity[form[3]](entity), {1, 2, 3, 1}, form[1])
            ExpectVector(entity:GetLocalLocationMatrix().v[3], {1, 2, 3, 1}, form[1] .. " matrix row")
        end
        crate:SetLocalPosition3(0, 0, 0)
        lid:SetLocalPosition3(0, 0, 0)
    end},

    {"rotation and scale forms", function()
        local forms = {
            {function() hinge:SetLocalRotation3(0, 90, 0) end, "GetLocalRotation", {0, 90, 0, 1}},
            {function() hinge:SetLocalRotation(V(0, 45, 0, 0)) end, "GetLocalRotation", {0, 45, 0, 0}},
            {function() hinge:SetLocalScale3(1, 2, 3) end, "GetLocalScale", {1, 2, 3, 1}},
            {function() hinge:SetLocalUScale(2) end, "GetLocalScale", {2, 2, 2, 1}},
            {function() hinge:SetLocalScale(V(1, 1, 1, 0)) end, "GetLocalScale", {1, 1, 1, 0}},
            {function() hinge:SetGlobalRotation3(0, 30, 0) end, "GetGlobalRotation", {0, 30, 0, 1}},
            {function() hinge:SetGlobalScale3(3, 2, 1) end, "GetGlobalScale", {3, 2, 1, 1}},
            {function() hinge:SetGlobalUScale(4) end, "GetGlobalScale", {4, 4, 4, 1}},
        }
        for i, form in ipairs(forms) do
            form[1]()
            ExpectVector(hinge[form[2]](hinge), form[3], "form " .. i .. " " .. form[2])
        end
        ExpectNear(hinge:GetGlobalLocationMatrix().v[0].x, 4 * math.cos(math.rad(30)), "uniform scale of 4 at 30 degrees", 1e-4)
        hinge:SetLocalLocationMatrix(Matrix.ONE)
        ExpectVector(hinge:GetLocalScale(), {1, 1, 1, 1}, "decomposed again after a matrix", 1e-5)
    end},

    {"views follow the entity and refuse writes", function()
        local position = barrel:GetGlobalPosition()
        local targeting = barrel:GetGlobalTargetingPoint()
        local matrix = barrel:GetGlobalLocationMatrix()
        local inverse = barrel:GetInversedGlobalLocationMatrix()
        barrel:SetGlobalPosition3(8, 1, 2)
        ExpectVector(position, {8, 1, 2, 1}, "GetGlobalPosition view")
        ExpectVector(targeting, {8, 1, 2, 1}, "GetGlobalTargetingPoint view")
        ExpectVector(matrix.v[3], {8, 1, 2, 1}, "GetGlobalLocationMatrix view")
        ExpectVector(barrel:GetInversedGlobalLocationMatrix().v[3], {-8, -1, -2, 1}, "inverse")
        ExpectVector(barrel:GetGlobalSideVector(), {1, 0, 0, 0}, "side vector")
        ExpectVector(barrel:GetGlobalDirVector(), {0, 0, 1, 0}, "dir vector")
        ExpectError(function() position.x = 0 end, "read-only", "write through a position view")
        ExpectError(function() matrix.v[3] = V(0, 0, 0, 1) end, "read-only", "write through a matrix view")
        ExpectError(function() position:Set(0, 0, 0, 1) end, nil, "changing row on a view")
        ExpectVector(barrel:GetGlobalPosition(), {8, 1, 2, 1}, "unchanged by refused writes")
        barrel:SetGlobalPosition3(5, 0, 7)
    end},

    {"local bounding box and the distance to it", function()
        crate:SetLocalBoundingBox(Box(-1, -1, -1, 1, 1, 1))
        local box = crate:GetLocalBoundingBox()
        ExpectVector(box:GetMax(), {1, 1, 1, 1}, "box view")
        crate:SetLocalBoundingBox(Box(-2, -1, -1, 2, 1, 1))
        ExpectVector(box:GetMax(), {2, 1, 1, 1}, "the view follows SetLocalBoundingBox")
        ExpectEqual(crate:GetDistanceToBoundingBox(V(0.5, 0, 0, 1)), 0, "inside")
        ExpectNear(crate:GetDistanceToBoundingBox(V(5, 0, 0, 1)), 3, "outside along x")
        crate:SetGlobalPosition3(10, 0, 0)
        ExpectNear(crate:GetDistanceToBoundingBox(V(5, 0, 0, 1)), 3, "box taken where the entity is")
        crate:SetGlobalPosition3(0, 0, 0)
    end},

    {"CheckFlag answers the masked number", function()
        local visible = crate:CheckFlag(ENTITYFLAG_HIDDEN)
        ExpectEqual(visible, 0, "visible")
        ExpectEqual(visible and true, true, "0 is still true in a condition")
        crate:Hide()
        ExpectEqual(crate:CheckFlag(ENTITYFLAG_HIDDEN), 16, "hidden")
        ExpectEqual(crate:CheckFlag(ENTITYFLAG_HIDDEN + ENTITYFLAG_SELECTED), 16, "only the set bits")
        ExpectEqual(crate:CheckFlag(-1) % 32 >= 16, true, "a mask of -1 is every bit")
        crate:Show()
    end},

    {"Hide and Show, recursive or not", function()
        local steps = {
            {"Hide()", function() crate:Hide() end, {true, false, false}},
            {"Show()", function() crate:Show() end, {false, false, false}},
            {"Hide(true)", function() crate:Hide(true) end, {true, true, true}},
            {"Show()", function() crate:Show() end, {false, true, true}},
            {"Show(true)", function() crate:Show(true) end, {false, false, false}},
            {"GhostModeOn(true)", function() crate:GhostModeOn(true) end, {false, false, false}, {true, true, true}},
            {"GhostModeOff()", function() crate:GhostModeOff() end, {false, false, false}, {false, true, true}},
            {"GhostModeOff(true)", function() crate:GhostModeOff(true) end, {false, false, false}, {false, false, false}},
        }
        for _, step in ipairs(steps) do
            step[2]()
            local ghosts = step[4] or {false, false, false}
            for i, e in ipairs({crate, lid, hinge}) do
                ExpectEqual(e:IsHidden(), step[3][i], step[1] .. " " .. e:GetName() .. " hidden")
                ExpectEqual(e:IsGhostMode(), ghosts[i], step[1] .. " " .. e:GetName() .. " ghost")
            end
        end
    end},

    {"flag and replication flag rows", function()
        crate:RaiseFlag(ENTITYFLAG_DISABLE_LOS)
        ExpectEqual(lid:CheckFlag(ENTITYFLAG_DISABLE_LOS), 0, "not recursive by default")
        crate:RaiseFlag(ENTITYFLAG_DISABLE_LOS, true)
        ExpectEqual(hinge:CheckFlag(ENTITYFLAG_DISABLE_LOS), ENTITYFLAG_DISABLE_LOS, "recursive")
        crate:ClearFlag(ENTITYFLAG_DISABLE_LOS, true)
        ExpectEqual(hinge:CheckFlag(ENTITYFLAG_DISABLE_LOS), 0, "cleared recursively")

        crate:RaiseReplicationFlag(3)
        ExpectEqual(crate:CheckReplicationFlag(255), 3, "raised")
        ExpectEqual(lid:CheckReplicationFlag(255), 0, "not recursive by default")
        crate:RaiseReplicationFlag(4, true)
        ExpectEqual(hinge:CheckReplicationFlag(255), 4, "recursive")
        crate:ClearReplicationFlag(7, true)
        ExpectEqual(crate:CheckReplicationFlag(255) + hinge:CheckReplicationFlag(255), 0, "cleared")
    end},

    {"view visibility overrides", function()
        crate:SetVisibleInCombatView(ENTITYOVERRIDETEMPLATEFLAG_FALSE)
        crate:SetVisibleInTacticalView(ENTITYOVERRIDETEMPLATEFLAG_FALSE)
        ExpectEqual(crate:IsVisibleInCombatView(), false, "combat view off")
        ExpectEqual(crate:IsVisibleInTacticalView(), false, "tactical view off")
        crate:SetVisibleInCombatView(ENTITYOVERRIDETEMPLATEFLAG_TRUE)
        ExpectEqual(crate:IsVisibleInCombatView(), true, "combat view on")
        ExpectEqual(crate:IsVisibleInTacticalView(), false, "tactical view untouched")
        crate:SetVisibleInTacticalView(ENTITYOVERRIDETEMPLATEFLAG_TEMPLATEDEFAULT)
    end},

    {"reflected properties as text", function()
        ExpectEqual(crate:SetPropertyFromString("Sort offset", "2.5"), true, "set")
        ExpectEqual(tonumber(crate:GetPropertyValueAsString("Sort offset")), 2.5, "read back")
        ExpectEqual(crate:SetPropertyFromString("No such property", "1"), false, "unknown name")
        ExpectEqual(crate:GetPropertyValueAsString("No such property"), nil, "unknown name reads nil")
        ExpectEqual(crate:SetPropertyFromString(nil, "1"), false, "nil name")
        ExpectEqual(crate:GetPropertyValueAsString(nil), nil, "nil name reads nil")
        ExpectEqual(crate:SetTemplatePropertyFromString("Face camera offset", "1.5"), true, "template set")
        ExpectEqual(tonumber(crate:GetTemplatePropertyValueAsString("Face camera offset")), 1.5, "template read")
        ExpectEqual(tonumber(barrel:GetTemplatePropertyValueAsString("Face camera offset")), 0, "other template")
        ExpectEqual(crate:GetTemplatePropertyValueAsString(nil), nil, "template nil name")
    end},

    {"sets and trigger radius", function()
        crate:AddToSet("Crates")
        ExpectEqual(crate:GetSetsCount(), 1, "added")
        ExpectEqual(crate:GetSetName(0), "Crates", "GetSetName")
        barrel:AddToSet("Nowhere", false)
        ExpectEqual(barrel:GetSetsCount(), 0, "no set made when create is false")
        barrel:AddToSet("Crates", false)
        ExpectEqual(barrel:GetSetsCount(), 1, "an existing set is joined")
        barrel:RemoveFromSet("Crates")
        barrel:RemoveFromSet("Nowhere")
        ExpectEqual(barrel:GetSetsCount(), 0, "removed")
        ExpectEqual(crate:GetRadiusForTrigger(), 0, "no trigger record")
        crate:SetRadiusForTrigger(5)
        ExpectEqual(crate:GetRadiusForTrigger(), 0, "nothing to set without a record")
    end},

    {"rows that do nothing", function()
        ExpectEqual(select("#", crate:AddUnitToPhysXDynamicWorld()), 0, "AddUnitToPhysXDynamicWorld")
        ExpectEqual(select("#", crate:AddTowerToPhysXDynamicWorld()), 0, "AddTowerToPhysXDynamicWorld")
        crate:ExecuteScript("NoSuchMethod")
        crate:ExecuteScript(nil)
    end},

    {"a destroyed entity's value and views fail instead of reaching it", function()
        local position = barrel:GetGlobalPosition()
        local matrix = barrel:GetLocalLocationMatrix()
        local box = barrel:GetLocalBoundingBox()
        barrel:DeleteMe()
        ExpectError(function() return position.x end, "released", "position view")
        ExpectError(function() return matrix.v[0] end, "released", "matrix view")
        ExpectError(function() return box:GetMax() end, "released", "box view")
        ExpectError(function() return barrel:GetName() end, "released", "self")
        ExpectError(function() crate:CopyLocalLocation(barrel) end, "released", "argument")
        ExpectError(function() crate:SetParent(barrel) end, "released", "parent argument")
    end},

    {"DeleteChildren destroys the children", function()
        crate:DeleteChildren()
        ExpectEqual(crate:GetChildrenCount(), 0, "no children left")
        ExpectError(function() return lid:GetName() end, "released", "a destroyed child")
        ExpectError(function() return hinge:GetName() end, "released", "a destroyed grandchild")
        ExpectEqual(crate:GetName(), "Crate", "the parent lives on")
    end},
})
