-- Device rows of item entities: fuel, parameters, work and hostile calls.
-- Globals from the test: stove (burns one ScriptWood for 6 game hours, one
-- real second is one game hour), chair (no definition), dweller, device,
-- worker, bench (a crafter holding a ScriptBread).

local function approx(actual, expected, what)
  expect(type(actual) == 'number' and math.abs(actual - expected) < 1e-4,
         what .. ': ' .. tostring(actual) .. ' where ' .. tostring(expected) .. ' was expected')
end

-- The call fails with a script error naming the row.
local function expect_error(row, call, what)
  local ok, message = pcall(call)
  expect(not ok, what .. ' raises')
  expect(type(message) == 'string' and message:find("'" .. row .. "'", 1, true) ~= nil,
         what .. ' names ' .. row .. ': ' .. tostring(message))
end

function tests.FuelBurnsAndReportsItsProgress()
  expect(stove:NeedsFuel(), 'the stove needs fuel')
  expect(not stove:HasFuel(), 'and has none yet')
  approx(stove:GetFuelProgress(), 0, 'no fuel')
  expect_eq(stove:RefillFuel(), true, 'refilled by the definition')
  expect(stove:HasFuel(), 'it has fuel')
  approx(stove:UseFuel(2), 2, 'two seconds burnt whole')
  approx(stove:GetFuelProgress(), 4 / 6, 'four of six hours left')
  -- A time that is no time burns nothing.
  approx(stove:UseFuel(0 / 0), 0, 'NaN seconds')
  approx(stove:UseFuel(-3), 0, 'negative seconds')
  approx(stove:GetFuelProgress(), 4 / 6, 'still four of six hours')
  approx(stove:UseFuel(10), 4, 'the fuel lasted four seconds')
  expect(not stove:HasFuel(), 'burnt out')
  expect_eq(stove:RefillFuel(2), true, 'a refill of two hours')
  stove:BreakFuelUse()
  expect(not stove:HasFuel(), 'this stove loses its fuel on a break')
  -- A full load of nothing: the progress divides by the least load.
  expect_eq(stove:RefillFuel(0), true, 'a refill of nothing')
  approx(stove:GetFuelProgress(), 0, 'progress of an empty load')
  expect_eq(stove:RefillFuel(), false, 'no wood left')
  -- Without a definition: no fuel needed, none refilled.
  expect(not chair:NeedsFuel(), 'a chair needs no fuel')
  expect_eq(chair:RefillFuel(5), false, 'nor takes any')
  approx(chair:GetFuelProgress(), 0, 'its progress')
  chair:TurnOn(true)
end

function tests.ParametersReadBackWithTheirLevel()
  local value, level = dweller:GetParameterValue('Missing', 7)
  expect_eq(value, 0, 'a missing value')
  expect_eq(level, 0, 'a missing level: the seed is not answered')
  expect_eq(select('#', dweller:GetParameterValue('Missing')), 2, 'two results')
  expect_eq(dweller:IsParameterSet('Hungry'), false, 'not set yet')

  dweller:SetParameterValue('Hungry', 2.5)
  value, level = dweller:GetParameterValue('Hungry', 9)
  expect_eq(value, 2.5, 'the value written')
  expect_eq(level, 0, 'the level untouched')
  dweller:SetParameterValue('Hungry', 3, 2)
  value, level = dweller:GetParameterValue('Hungry')
  expect_eq(value, 3, 'the value with a level')
  expect_eq(level, 2, 'the level written')
  dweller:SetParameterValue('Hungry', 4)
  expect_eq(dweller:GetParameterLevel('Hungry'), 2, 'no level: the level stays')
  dweller:SetParameterValue('Hungry', 5, 2147483647)
  expect_eq(dweller:GetParameterLevel('Hungry'), 2, 'the default level given: the level stays')
  dweller:SetParameterValue('Hungry', 6, 2)
  expect_eq(dweller:IsParameterSet('Hungry'), true, 'set')

  expect_eq(dweller:GetParameterValueAsMultiplier('Speed'), 1, 'a missing multiplier is 1')
  expect_eq(dweller:IsParameterSet('Speed'), true, 'and is added')

  -- No name names no parameter.
  expect_eq(dweller:IsParameterSet(nil), false, 'nil is no parameter')
  value, level = dweller:GetParameterValue(nil)
  expect_eq(value, 0, 'nil value')
  expect_eq(level, 0, 'nil level')
  expect_eq(dweller:GetParameterLevel(), 0, 'no name level')
  expect_eq(dweller:GetParameterValueAsMultiplier(nil), 1, 'a nameless multiplier')
  dweller:SetParameterValue(nil, 3)
  dweller:SetParameterValue('', 3, 1)
  dweller:SetParameterLevel(nil, 2)
  expect_eq(dweller:IsParameterSet(''), false, 'nothing nameless was written')
  -- A level far out of range takes the integer rule (0) and no component
  -- moves it: nothing changes, nothing hangs.
  dweller:SetParameterLevel('Hungry', 1e300)
  expect_eq(dweller:GetParameterLevel('Hungry'), 2, 'no parameter component, no step')

  -- A device without a definition has no modifiers to fulfil.
  expect_eq(dweller:GetHasToFullfillParamModifiers(), false, 'nothing to fulfil')
  expect_eq(dweller:AreParamModifiersFullfilled(nil, true), true, 'fulfilled')
  expect_eq(dweller:CountTimeToFullfillParamModifiers(nil), 0, 'no time to fulfil')
  expect_eq(dweller:TickModifiers(0 / 0), false, 'a NaN tick')
  expect_eq(dweller:TickModifiers(1, false), false, 'a cumulative tick')
end

function tests.WorkersComeAndGo()
  expect_eq(device:DuringWork(), false, 'nobody works it')
  device:BeginWork(nil)
  device:BeginWork(Vector:Instance(1, 2, 3, 4))
  expect_eq(device:DuringWork(), false, 'nil and a Vector are nobody')
  device:BeginWork(worker)
  expect_eq(device:DuringWork(), true, 'the worker works it')
  device:EndWork(device, false)
  expect_eq(device:DuringWork(), true, 'someone not working it does not end the work')
  device:EndWork(worker, true)
  expect_eq(device:DuringWork(), false, 'the worker stopped')

  device:SetAccessibleFromLeft(false)
  device:SetAccessibleFromRight(true)
  device:SetCollidingWithConstruction(true)

  device:AddRecoveryInfo('Wounds', 'Recovery/Bandage', true)
  device:AddRecoveryInfo('Wounds', 'Recovery/Bandage', true)
  device:AddRecoveryInfo('Tired', 'Recovery/Rest')
  expect_eq(device:HasDelayedStateNote('Hungry'), false, 'no note for a state without one')
  device:RemoveRecoveryInfo('Wounds', 'Recovery/Bandage')
  device:RemoveRecoveryInfo('Tired', 'Recovery/Other')
  device:RemoveRecoveryInfo(nil, nil)
end

function tests.WrongSelvesNameTheRow()
  local rows = {
    {'RefillFuel', function() return DravonItemEntity.RefillFuel(nil) end, 'nil as the refilled item'},
    {'RefillFuel', function() return DravonItemEntity.RefillFuel(Vector:Instance(1, 2, 3, 4), 3) end, 'a Vector refilled'},
    {'RefillFuel', function() return DravonItemEntity.RefillFuel(gGameDelegate, 'x') end, 'the delegate refilled'},
    {'GetParameterValue', function() return DravonItemEntity.GetParameterValue(nil, 'Hungry') end, 'nil parameters'},
    {'DuringWork', function() return DravonItemEntity.DuringWork(gGameDelegate) end, 'the delegate at work'},
    {'GetCraftingProgress', function() return DravonItemEntity.GetCraftingProgress(5) end, 'a number crafting'},
    {'SetParameterValue', function() return DravonItemEntity.SetParameterValue(DravonItemEntity, 'Hungry', 1) end,
     'the class table as self'},
  }
  for _, row in ipairs(rows) do
    expect_error(row[1], row[2], row[3])
  end
end

function tests.TheStaticRowIgnoresItsFirstArgument()
  local found = DravonItemEntity.GetCrafterWithCrafterConsumable(nil, 'ScriptBread')
  expect(rawequal(found, bench), 'nil first')
  expect_eq(tolua.type(found), 'DravonItemEntity', 'under its own class')
  expect(rawequal(DravonItemEntity:GetCrafterWithCrafterConsumable('ScriptBread'), bench), 'the class first')
  expect(rawequal(DravonItemEntity.GetCrafterWithCrafterConsumable(5, 'ScriptBread'), bench), 'a number first')
  expect(rawequal(device.GetCrafterWithCrafterConsumable(device, 'ScriptBread'), bench), 'an item first')
  expect_eq(DravonItemEntity:GetCrafterWithCrafterConsumable('Nothing'), nil, 'no crafter holds it')
  expect_eq(DravonItemEntity:GetCrafterWithCrafterConsumable(nil), nil, 'no name')
end

function tests.NilNamesAndBadNumbersAreNeutral()
  expect_eq(device:HasDelayedStateNote(nil), false, 'a nil state')
  expect_eq(device:GetUseCrafterItemIconIndex(), -1, 'no definition, no crafter icon')
  expect_eq(device:GetUseCrafterItemIconTextureName(), nil, 'nor its texture')
  expect_eq(device:GetComponentIconIndex(0 / 0), -1, 'a NaN component')
  expect_eq(device:IsAnimBlocked(1e300), false, 'a huge component')
  expect_eq(device:AddFuel(0 / 0, true), false, 'NaN fuel nobody takes')
  approx(device:GetFuelProgress(), 0, 'no fuel')
  expect_eq(device:ContinueCrafting(gGameDelegate), true, 'the delegate is nobody')
  expect_eq(device:CanCraftAnything(Vector:Instance(0, 0, 0, 0)), false, 'a Vector is nobody')
  device:SetStaminaParams(0 / 0, 1e300, -1e300)
  device:SetMovementSpeedMultipliers()
  device:TakeCraftedItems('someone')
  device:Block('yes')
  device:SolveParameterDependency()
  device:TickParameters()
end
