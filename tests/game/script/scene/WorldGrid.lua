-- The world grid's rows over the grid the fixture laid out: 4 columns and
-- 3 rows of cells 2 x 2 from the origin (10, 20), one walking node at
-- (13, 1, 21) in cell (1, 0), and the evaluator class GateForTest.

local world = gDravonScene:GetDravonObject()

tests.cell_arithmetic = function()
  -- x, z, column, row, single index unclamped, single index clamped.
  local cases = {
    { 'inside',              13,   21,    1,  0,  1,  1 },
    { 'origin corner',       10,   20,    0,  0,  0,  0 },
    { 'last cell',           17.9, 25.9,  3,  2, 11, 11 },
    { 'right and far edges', 18,   26,    4,  3, 16, 11 },
    { 'just left',           9,    21,   -1,  0, -1,  0 },
    { 'far left',            5,    23,   -3,  1,  1,  4 },
    { 'before the origin',   9,    19,   -1, -1, -5,  0 },
  }
  for _, c in ipairs(cases) do
    local what, x, z = c[1], c[2], c[3]
    local column, row = world:GetCellIndexAt(x, z, 0, 0)
    expect_eq(column, c[4], what .. ': column')
    expect_eq(row, c[5], what .. ': row')
    expect_eq(world:GetCellIndexXAt(x), c[4], what .. ': GetCellIndexXAt')
    expect_eq(world:GetCellIndexZAt(z), c[5], what .. ': GetCellIndexZAt')
    expect_eq(world:GetCellIndexAt(x, z), c[6], what .. ': single index')
    expect_eq(world:GetCellIndexAt(x, z, false), c[6], what .. ': single index, no clamp')
    expect_eq(world:GetCellIndexAt(x, z, true), c[7], what .. ': single index, clamped')
    local inside = c[4] >= 0 and c[4] < 4 and c[5] >= 0 and c[5] < 3
    expect_eq(world:GetCellAt(x, z, false) ~= nil, inside, what .. ': GetCellAt unclamped')
    expect(world:GetCellAt(x, z, true) ~= nil, what .. ': GetCellAt clamped')
    expect_eq(world:GetCellSafe(c[4], c[5]) ~= nil, inside, what .. ': GetCellSafe')
  end
end

tests.result_counts = function()
  expect_eq(select('#', world:GetCellIndexAt(13, 21)), 1, 'the single-index form')
  expect_eq(select('#', world:GetCellIndexAt(13, 21, true)), 1, 'with clamp')
  expect_eq(select('#', world:GetCellIndexAt(13, 21, 0, 0)), 2, 'the four-number form')
  -- Anything but (x, z, optional boolean) is the four-number form.
  expect_eq(select('#', world:GetCellIndexAt(13, 21, 1)), 2, 'a number in the clamp place')
  expect_eq(select('#', world:GetCellIndexAt(13, 21, true, 5)), 2, 'one argument more')
  local x, z = world:GetPositionOfCell(1, 2, 0, 0)
  expect_eq(x, 13, 'centre x of column 1')
  expect_eq(z, 25, 'centre z of row 2')
  expect_eq(select('#', world:GetPositionOfCell(1, 2, 0, 0)), 2, 'two results')
  expect_eq(world:GetPositionXOfCell(0), 11, 'GetPositionXOfCell')
  expect_eq(world:GetPositionZOfCell(-1), 19, 'GetPositionZOfCell outside')
end

tests.bounds = function()
  expect_eq(world:GetCellCountX(), 4, 'columns')
  expect_eq(world:GetCellCountZ(), 3, 'rows')
  local box = world:GetBoundingBox()
  expect_eq(box:GetMin().x, 10, 'box min x')
  expect_eq(box:GetMax().z, 26, 'box max z')
  expect_eq(world:IsInBoundsOfDravon(Vector:Instance(13, 0, 21, 1)), true, 'inside')
  expect_eq(world:IsInBoundsOfDravon(Vector:Instance(18, 0, 26, 1)), true, 'a face counts')
  expect_eq(world:IsInBoundsOfDravon(Vector:Instance(9, 0, 21, 1)), false, 'left of it')
  expect_eq(world:IsInBoundsOfDravon(nil), false, 'no point')
  expect_eq(world:IsInBoundsOfDravon(gDravonScene), false, 'no vector')
  expect_eq(world:IsOutermostCell(1, 0), false, 'no room covers the cell')
end

tests.walking_nodes = function()
  expect_eq(world:IsClosestWalkingNodeEnabled(13, 21), true, 'enabled at first')
  world:EnableClosestWalkingNode(13.2, 21, false)
  expect_eq(world:IsClosestWalkingNodeEnabled(13, 21), false, 'disabled')
  world:EnableClosestWalkingNode(13, 21, true)
  expect_eq(world:IsClosestWalkingNodeEnabled(13, 21), true, 'enabled again')
  expect_eq(world:IsClosestWalkingNodeEnabled(17, 25), false, 'no node near')
  world:SetSpecialNodeType(13, 21, DRAVON_SPECIALNODETYPE_RUBBLE)
  world:AddMaskToClosestWalkingNode(13, 21, -1)
end

tests.link_evaluators = function()
  expect_eq(world:AddLinkEvaluator(17, 25, 'GateForTest'), nil, 'no node near the point')
  gate = world:AddLinkEvaluator(13, 21, 'GateForTest')
  expect(gate ~= nil, 'an evaluator at the node')
  -- The class's own method overrides the row for `gate:Evaluate`; the row
  -- itself runs the compiled evaluation, which asks that method as while
  -- walking.
  local evaluate = VCDravonWalkingLinkEvaluator.Evaluate
  gateAnswer = true
  expect_eq(evaluate(gate, Mara), true, 'the script class asked for answers')
  expect(heardWalker == Mara, 'about the walker')
  expect_eq(heardForwards, false, 'while walking')
  gateAnswer = false
  expect_eq(evaluate(gate, 42), false, 'the script says no')
  expect_eq(heardWalker, nil, 'a number is no walker')
  -- A class without its own Evaluate finds the row where its method would
  -- be: no answer, and no endless calls.
  local bare = world:AddLinkEvaluator(13, 21, '')
  expect_eq(bare:Evaluate(Mara), false, 'the base class answers no')
  gate:Release()
  expect(not pcall(evaluate, gate, Mara), 'a released evaluator is gone')
  expect(not pcall(function() gate:Release() end), 'and cannot be released twice')
end
