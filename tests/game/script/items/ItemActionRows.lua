-- The item action's rows as scripts use them: `bed` is an item entity,
-- `action` one of its actions (class RowAction, added at (1, 2, 3)),
-- `helper` a component of the bed.

-- Every switch the action has a reader for reads back what was written.
function tests.SwitchesReadBackWhatWasWritten()
  local pairs_ = {
    {'SetProgressPersistent', 'GetProgressPersistent'},
    {'SetIsVisibleDuringCombatSlowdown', 'GetIsVisibleDuringCombatSlowdown'},
    {'SetIsVisibleWithCarriedWeaponOnly', 'GetIsVisibleWithCarriedWeaponOnly'},
    {'SetIsVisibleWithCarriedWeapon', 'GetIsVisibleWithCarriedWeapon'},
    {'SetNPCOnly', 'IsNPCOnly'},
    {'SetVisibleWhenRunning', 'IsVisibleWhenRunning'},
    {'SetVisibleInContextMenu', 'IsVisibleInContextMenu'},
    {'SetVisibleWhenDisabled', 'IsVisibleWhenDisabled'},
  }
  for _, row in ipairs(pairs_) do
    local set, get = row[1], row[2]
    action[set](action, true)
    expect_eq(action[get](action), true, set .. '(true)')
    action[set](action, false)
    expect_eq(action[get](action), false, set .. '(false)')
    -- Any value but nil and false is true, 0 included; nothing is false.
    action[set](action, 0)
    expect_eq(action[get](action), true, set .. '(0)')
    action[set](action)
    expect_eq(action[get](action), false, set .. '()')
  end
end

function tests.TheActionKnowsItsOwnerItsClassAndWhetherItRuns()
  expect(action:GetOwner() == bed, 'the owner is the bed')
  expect_eq(action:GetLuaClass(), 'RowAction', 'class')
  expect_eq(action:GetIsRunning(), false, 'idle')
  interrupted = 0
  action:Interrupt()
  expect_eq(interrupted, 0, 'an idle action is not interrupted')
  action:Begin(nil)
  expect_eq(action:GetIsRunning(), true, 'running after Begin')
  action:Interrupt()
  expect_eq(interrupted, 1, 'OnInterrupt')
  expect_eq(action:GetIsRunning(), false, 'idle after Interrupt')
end

-- The position is the action's own, read-only to scripts.
function tests.TheDefaultLocalPositionIsAReadOnlyViewIntoTheAction()
  position = action:GetDefaultLocalPosition()
  expect_eq(position.x, 1, 'x')
  expect_eq(position.y, 2, 'y')
  expect_eq(position.z, 3, 'z')
  local ok = pcall(function() position.x = 5 end)
  expect(not ok, 'writing through the view fails')
  expect_eq(action:GetDefaultLocalPosition().x, 1, 'x kept')
end

-- Run after the action is gone.
function tests.AViewOfAGoneActionFails()
  local ok, message = pcall(function() return position.x end)
  expect(not ok, 'reading a gone action\'s position fails')
  expect(tostring(message):find('released') ~= nil, 'named as released: ' .. tostring(message))
end

function tests.TheComponentIsKeptClearedByNilAndNotByAWrongValue()
  action:SetComponent(helper)
  expect(action.Component == helper, 'set')
  local ok, message = pcall(function() action:SetComponent(42) end)
  expect(not ok, 'a number is refused')
  expect(tostring(message):find('SetComponent') ~= nil, 'the error names the row: ' .. tostring(message))
  ok = pcall(function() action:SetComponent(bed) end)
  expect(not ok, 'an entity is refused')
  expect(action.Component == helper, 'kept after the refusals')
  action:SetComponent(nil)
  expect_eq(action.Component, nil, 'nil clears')
end

function tests.AddingFailureLinesAndListeningToInventories()
  action:AddSpeechOnFailure('Line_Tired')
  action:AddSpeechOnFailure('Line_Tired')
  action:AddSpeechOnFailure('Line_Cold')
  -- Twice on the bed, once on nothing, once on something that is no item.
  action:RegisterAsListenerOnInventoryChange(bed)
  action:RegisterAsListenerOnInventoryChange(bed)
  action:RegisterAsListenerOnInventoryChange(nil)
  action:RegisterAsListenerOnInventoryChange(helper)
  action:RegisterAsListenerOnGlobalInventoryChange()
end

function tests.AnimationCallbacksAreMadeForActionsOnly()
  local class = DravonItemActionAnimationCallbackObject
  first = class:Instance(action)
  expect(first ~= nil, 'a callback')
  expect(tolua.type(first) == 'DravonItemActionAnimationCallbackObject', 'its class: ' .. tolua.type(first))
  -- The first argument is not read.
  second = class.Instance(42, action)
  expect(second ~= nil and second ~= first, 'a second callback')
  expect_eq(class:Instance(nil), nil, 'nil')
  expect_eq(class:Instance(bed), nil, 'no action')
  -- Handed to an animation's parameters (held weakly there).
  params = AnimationParams.Instance()
  params.CallbackObject = first
  expect(params.CallbackObject == first, 'the parameters hold it')
end

-- Run after the first callback fired and the action died with the second.
function tests.FiredAndOrphanedCallbacksAreGoneToScripts()
  expect_eq(params.CallbackObject, nil, 'the parameters lost it')
  for name, callback in pairs({first = first, second = second}) do
    local ok, message = pcall(function() params.CallbackObject = callback end)
    expect(not ok, name .. ' is released')
    expect(tostring(message):find('released') ~= nil, name .. ': ' .. tostring(message))
  end
end

function tests.ConfigurationLookups()
  local items = gDravonItemConfig
  local wood = items:GetEntryWithName('Wood')
  expect(wood ~= nil and wood.StackSize == 7, 'Wood by name')
  expect(tolua.type(wood) == 'DravonItemElementConfig', 'its class: ' .. tolua.type(wood))
  expect_eq(items:GetEntryWithName('Gold'), nil, 'no Gold')
  expect_eq(items:GetEntryWithName(nil), nil, 'no name')
  local bedItem = items:GetShelterItemConfigWithName('Shelter/Bed')
  expect(bedItem ~= nil and bedItem.StackSize == 3, 'the bed by its shelter item')
  expect_eq(items:GetShelterItemConfigWithName('Shelter/Throne'), nil, 'no throne')
  expect_eq(items:GetShelterItemConfigWithName(''), nil, 'the empty name names none')
  expect_eq(items:GetShelterItemConfigWithName(nil), nil, 'nil names none')
end

-- Every row with a nil, unrelated or missing self raises the script error
-- naming the row.
local rows = {
  'SetIcon', 'Complete', 'Interrupt', 'SetCount', 'SetCountTotal', 'SetActionType', 'AddSpeechOnFailure',
  'GetDefaultLocalPosition', 'GetOwner', 'GetLuaClass', 'SetComponent', 'SetAnimFlagsIdle', 'SetActionMinRange',
  'ChangeAnimIDForUser', 'RegisterAsListenerOnInventoryChange', 'RegisterAsListenerOnGlobalInventoryChange',
  'CreateInstantActionButton', 'DestroyInstantActionButton', 'SetEnable', 'Begin', 'HasTag',
}

function tests.RowsRefuseABadSelf()
  local class = VCDravonItemAction
  for _, name in ipairs(rows) do
    for what, self in pairs({['nil'] = false, bed = bed, number = 7, config = gDravonItemConfig}) do
      local ok, message = pcall(class[name], self or nil, 1)
      expect(not ok, name .. ' with ' .. what .. ' as self')
      expect(tostring(message):find(name, 1, true) ~= nil, name .. ' names itself: ' .. tostring(message))
    end
  end
  for _, name in ipairs({'GetEntryWithName', 'GetShelterItemConfigWithName'}) do
    local ok, message = pcall(DravonItemConfig[name], bed, 'Wood')
    expect(not ok, name .. ' with the bed as self')
    expect(tostring(message):find(name, 1, true) ~= nil, name .. ': ' .. tostring(message))
  end
end

-- Run after the action is gone: its rows fail, naming it released.
function tests.RowsOfAGoneActionFail()
  for _, name in ipairs(rows) do
    local ok, message = pcall(function() return action[name](action, 1) end)
    expect(not ok, name .. ' of a gone action')
    expect(tostring(message):find('released') ~= nil, name .. ': ' .. tostring(message))
  end
end

-- Odd numbers and arguments leave the action usable.
function tests.HostileArgumentsGiveNeutralResults()
  local nan, huge = 0 / 0, 1e300
  for _, value in ipairs({nan, huge, -huge, 'text', {}, bed}) do
    action:SetCount(value, value)
    action:SetCountTotal(value)
    action:SetIcon(value, value, value)
    action:UpdateProgress(value)
    action:SetActionType(value)
    action:SetAnimFlagsIdle(value)
    action:SetAnimAutoFinishTimeIdle(value)
    action:SetActionMinRange(value)
    action:SetActionMaxRange(value)
    action:SetIconAsUsedResource(value)
    action:SetAnimID(value)
    action:SetSpecialAnimation(value)
    action:AddSpeechOnFailure(value)
    action:ChangeAnimIDForUser(value)
    action:Begin(value)
    action:Complete(value, value)
  end
  expect_eq(action:CreateInstantActionButton(nil, nil, nil), nil, 'no button without an entity')
  expect_eq(action:CreateInstantActionButton('Run', 'now', bed, 5), nil, 'no button without a screen')
  action:DestroyInstantActionButton(nil, nil)
  action:DestroyInstantActionButton(bed, 42)
  action:DestroyInstantActionButton(bed, bed)
  expect_eq(action:GetLuaClass(), 'RowAction', 'still usable')
end
