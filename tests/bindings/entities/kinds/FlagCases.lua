-- Flag rows over A -> B (B 10 units along x) and an unlinked C. Index rows
-- answer their neutral value outside the links; the neighbour forms answer
-- it for an unlinked flag.

RunCases({
    {"neighbour by index at its bounds", function()
        ExpectEqual(A:GetNeighbourCount(), 1, "links")
        ExpectEqual(A:GetNeighbour(0), B, "index 0")
        ExpectEqual(A:GetNeighbour(1), nil, "index past the end")
        ExpectEqual(A:GetNeighbour(-1), nil, "negative index")
        ExpectEqual(B:GetNeighbourCount(), 0, "links are one-way")
    end},
    {"distance by index and by neighbour", function()
        ExpectNear(A:GetNeighbourDistance(0), 10, "index form")
        ExpectNear(A:GetNeighbourDistance(B), 10, "neighbour form")
        ExpectEqual(A:GetNeighbourDistance(1), 0, "index past the end")
        ExpectEqual(A:GetNeighbourDistance(C), 0, "not linked")
        ExpectEqual(A:HasNeighbour(B), true, "linked")
        ExpectEqual(A:HasNeighbour(C), false, "not linked")
    end},
    {"position on the path by index and by neighbour", function()
        local out = Matrix:Instance()
        A:GetGlobalPositionOnPath(0, 4, out)
        ExpectNear(out.v[3].x, 4, "index form, 4 along")
        A:GetGlobalPositionOnPath(B, 6, out, false, nil)
        ExpectNear(out.v[3].x, 6, "neighbour form, 6 along")
        C:SetGlobalPosition3(0, 0, 10)
        A:GetGlobalPositionOnPath(C, 6, out)
        ExpectVector(out.v[3], {0, 0, 0, 1}, "not linked: the flag's own matrix")
        A:GetGlobalPositionOnPath(5, 6, out)
        ExpectVector(out.v[3], {0, 0, 0, 1}, "index past the end: the flag's own matrix")
    end},
    {"nearest path position by index and by neighbour", function()
        ExpectEqual(type(A:GetPathPositionNearestToGlobalPoint(B, V(2, 0, 1, 1), nil)), "number", "neighbour form")
        ExpectEqual(type(A:GetPathPositionNearestToGlobalPoint(0, V(2, 0, 1, 1))), "number", "index form")
        ExpectEqual(A:GetPathPositionNearestToGlobalPoint(1, V(2, 0, 0, 1)), 0, "index past the end")
        ExpectEqual(A:GetPathPositionNearestToGlobalPoint(C, V(2, 0, 0, 1)), 0, "not linked")
    end},
    {"a missing or foreign flag argument is a script error", function()
        ExpectError(function() A:HasNeighbour(nil) end, nil, "nil neighbour")
        ExpectError(function() A:GetNeighbourDistance(V(1, 2, 3, 4)) end, nil, "vector as neighbour")
        ExpectError(function() A:GetGlobalPositionOnPath(0, 1, Matrix:Instance(), false, V(0, 0, 0, 0)) end,
            nil, "vector as previous flag")
    end},
})
