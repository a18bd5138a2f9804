-- OBBox4 rows, worked out from the oriented-box operations: the box is
-- Center + a Extent[0] + b Extent[1] + c Extent[2] for a, b, c in -1..1.

local function Obb(cx, cy, cz, ex, ey, ez)
    local obb = OBBox4:Instance()
    obb:SetCenter(V(cx, cy, cz, 1))
    obb:SetExtent(0, V(ex, 0, 0, 0))
    obb:SetExtent(1, V(0, ey, 0, 0))
    obb:SetExtent(2, V(0, 0, ez, 0))
    return obb
end

RunCases({
    {"Instance forms", function()
        local source = Obb(1, 2, 3, 4, 5, 6)
        local copy = OBBox4:Instance(source)
        source:SetCenter(Vector.ZERO4)
        ExpectVector(copy.Center, {1, 2, 3, 1}, "a copy does not follow its source")
        ExpectVector(copy.Extent[2], {0, 0, 6, 0}, "the copy's extents")
        ExpectEqual(getmetatable(OBBox4:Instance()), OBBox4, "no-argument form")
    end},
    {"Center and Extent are changeable views that follow the box", function()
        local obb = Obb(1, 2, 3, 4, 5, 6)
        local center, extent = obb.Center, obb.Extent[1]
        obb:SetCenter(V(7, 8, 9, 1))
        obb:SetExtent(1, V(0, 0.5, 0, 0))
        ExpectVector(center, {7, 8, 9, 1}, "Center follows")
        ExpectVector(extent, {0, 0.5, 0, 0}, "Extent[1] follows")
        center.x = -7
        extent:Mul(2)
        ExpectVector(obb.Center, {-7, 8, 9, 1}, "writing through Center")
        ExpectVector(obb.Extent[1], {0, 1, 0, 0}, "changing through Extent[1]")
        local source = V(1, 1, 1, 1)
        obb.Center = source
        obb.Extent[0] = source
        source.x = 5
        ExpectVector(obb.Center, {1, 1, 1, 1}, "assigning Center copies")
        ExpectVector(obb.Extent[0], {1, 1, 1, 1}, "assigning an Extent copies")
        ExpectError(function() return obb.Extent[3] end, "out of range", "Extent[3]")
        ExpectError(function() obb.Extent[-1] = source end, "out of range", "Extent[-1] =")
        local kept = Obb(0, 0, 0, 3, 3, 3).Extent[2]
        collectgarbage("collect")
        ExpectVector(kept, {0, 0, 3, 0}, "a view keeps its box alive")
    end},
    {"SetExtent and GetExtent", function()
        local obb = Obb(0, 0, 0, 1, 1, 1)
        obb:SetExtent(2, V(0, 0, 9, 0))
        local extent = obb:GetExtent(2)
        ExpectVector(extent, {0, 0, 9, 0}, "GetExtent")
        obb:SetExtent(2, V(0, 0, 4, 0))
        ExpectVector(extent, {0, 0, 4, 0}, "GetExtent follows the box")
        ExpectError(function() extent.z = 1 end, "read-only", "write through GetExtent")
        ExpectError(function() extent:Set(V()) end, "read-only", "changing row on GetExtent")
        ExpectError(function() obb:SetExtent(3, V()) end, "out of range", "SetExtent 3")
        ExpectError(function() obb:GetExtent(-1) end, "out of range", "GetExtent -1")
        ExpectError(function() obb:SetExtent(0, nil) end, "expected", "SetExtent of nil")
        ExpectVector(obb.Extent[2], {0, 0, 4, 0}, "unchanged after refusals")
        ExpectVector(obb.Extent[0], {1, 0, 0, 0}, "extent 0 unchanged after refusals")
    end},
    {"Transform3D of an axis-aligned box", function()
        local m = Matrix:Instance()
        m:LoadComplexTransformation(V(10, 0, 0, 0), V(0, 0, 90, 0), V(1, 1, 1, 0))
        local obb = OBBox4:Instance()
        obb:Transform3D(BoundingBox4:Instance(V(0, 0, 0, 1), V(2, 4, 6, 1)), m)
        ExpectVector(obb.Center, {8, 1, 3, 1}, "centre as a point")
        ExpectVector(obb.Extent[0], {0, 1, 0, 0}, "h.x r0")
        ExpectVector(obb.Extent[1], {-2, 0, 0, 0}, "h.y r1")
        ExpectVector(obb.Extent[2], {0, 0, 3, 0}, "h.z r2")
    end},
    {"Inside3D on its bounds and GetClosestPoint", function()
        local obb = Obb(0, 0, 0, 2, 1, 1)
        ExpectEqual(obb:Inside3D(V(2, 0, 0, 1)), true, "on a face")
        ExpectEqual(obb:Inside3D(V(2, 1, -1, 1)), true, "on a corner")
        ExpectEqual(obb:Inside3D(V(2.1, 0, 0, 1)), false, "beyond a face")
        ExpectEqual(obb:Inside3D(V(0, 0, 0, 50)), true, "w plays no part")
        local out = Vector:Instance()
        obb:GetClosestPoint(V(5, 0.5, -3, 1), out)
        ExpectVector(out, {2, 0.5, -1, 1}, "clamped per extent")
        obb:GetClosestPoint(V(1, -0.5, 0.25, 1), out)
        ExpectVector(out, {1, -0.5, 0.25, 1}, "a point inside is itself")
    end},
    {"the constant ONE", function()
        ExpectVector(OBBox4.ONE.Center, {1, 1, 1, 0}, "Center")
        ExpectVector(OBBox4.ONE.Extent[0], {1, 0, 0, 0}, "Extent[0]")
        ExpectVector(OBBox4.ONE.Extent[1], {0, 1, 0, 0}, "Extent[1]")
        ExpectVector(OBBox4.ONE:GetExtent(2), {0, 0, 1, 0}, "GetExtent(2)")
    end},
    {"mends: const views, foreign and missing objects", function()
        ExpectError(function() OBBox4.ONE.Center = V() end, "read-only", "Center assignment")
        ExpectError(function() OBBox4.ONE.Center.x = 5 end, "read-only", "write through Center")
        ExpectError(function() OBBox4.ONE.Extent[0] = V() end, "read-only", "Extent assignment")
        ExpectError(function() OBBox4.ONE.Extent[1]:Set(5, 5, 5, 5) end, "read-only", "changing row on an Extent")
        ExpectError(function() OBBox4.ONE:SetCenter(V()) end, "read-only", "SetCenter")
        ExpectError(function() OBBox4.ONE:SetExtent(0, V()) end, "read-only", "SetExtent")
        ExpectError(function() OBBox4.ONE:Transform3D(BoundingBox4.ZERO4, Matrix.ONE) end, "read-only", "Transform3D")
        ExpectVector(OBBox4.ONE.Center, {1, 1, 1, 0}, "ONE unchanged")
        ExpectVector(OBBox4.ONE.Extent[1], {0, 1, 0, 0}, "ONE's extents unchanged")
        ExpectError(function() Obb(0, 0, 0, 1, 1, 1):GetClosestPoint(V(), nil) end, "expected", "nil out")
        ExpectError(function() Obb(0, 0, 0, 1, 1, 1):Inside3D(Quaternion.ZERO) end, "'Vector' expected",
            "foreign argument")
        ExpectError(function() OBBox4.GetExtent(BoundingBox4.ZERO4, 0) end, "'OBBox4' expected", "foreign self")
        ExpectError(function() OBBox4.Inside3D() end, "expected", "missing self")
    end},
    {"script-owned values are collected", function()
        ExpectEqual(IsCollectedOnceDropped(function() return Obb(1, 2, 3, 4, 5, 6) end), true, "Instance")
        ExpectEqual(IsCollectedOnceDropped(function() return OBBox4:Instance(OBBox4.ONE) end), true, "copy")
    end},
})
