-- The component rows and the heritage collection container's rows, run on
-- containers of a real scene and the real heritage manager. The globals
-- each case reads are set by ComponentRowsTest.cpp before it runs.

-- The error a call raises (nil when it raises none).
local function error_of(f, ...)
  local ok, message = pcall(f, ...)
  if ok then return nil end
  return tostring(message)
end

-- container: a container on the item "Crate" (script class "TestCrate"),
-- crate: that item, loose: a container on no host.
tests.host_is_the_holding_entity_under_its_own_class = function()
  local host = container:GetMyHost()
  expect(host ~= nil, 'an attached container has a host')
  expect_eq(host, crate, 'the host is the same script object as the entity')
  expect_eq(host:Describe(), 'a crate named Crate', 'the host answers its own script class')
  expect_eq(host:GetName(), 'Crate', 'and the rows of the entity classes')
  expect_eq(DravonComponent.GetMyHost(container), host, 'the base class row answers the same')
  expect_eq(loose:GetMyHost(), nil, 'a detached container has none')
end

-- container: "Violin", "Atlas"; empty: a container with no items.
tests.heritage_by_index = function()
  local cases = {
    {0, 'Violin'}, {1, 'Atlas'}, {1.9, 'Atlas'}, {2, nil}, {-1, nil},
    -- Indices a number cannot give read as 0.
    {0 / 0, 'Violin'}, {1e30, 'Violin'}, {-1e30, 'Violin'},
  }
  for _, case in ipairs(cases) do
    expect_eq(container:GetHeritage(case[1]), case[2], 'GetHeritage(' .. tostring(case[1]) .. ')')
  end
  expect_eq(container:GetHeritage(), 'Violin', 'no index is index 0')
  expect_eq(container:GetHeritage('x'), 'Violin', 'a text that is no number is index 0')
  expect_eq(empty:GetHeritage(0), nil, 'an empty container')
  expect_eq(container:GetHeritageCount(), 2, 'count')
  expect_eq(empty:GetHeritageCount(), 0, 'empty count')
end

-- container: one item in each heritage state.
tests.packing_state_counts_the_two_preparations = function()
  expect_eq(container:GetHeritageCount(), 13, 'every item is held')
  expect_eq(container:GetHeritageCountInPackingState(), 2, 'securing and evacuating preparation only')
end

-- container: mode and state as the test set them.
tests.mode_and_state = function()
  expect_eq(container:GetContainerMode(), DravonCollectionContainerComponent.CONTAINER_MODE_TRUCK, 'mode')
  expect_eq(container:GetContainerState(), container.CONTAINER_STATE_ENDANGERED, 'state')
end

-- container: "Globe" (secure), "Violin" (secure); stove: an item at x 10.
tests.burning_without_a_prepared_item = function()
  container:CancelBurning()
  container:FinishBurning('Firewood', 1, 2, stove)
end

-- container: "Violin" and "Atlas" prepared for burning; stove at x 10.
tests.two_burns_fill_one_box = function()
  -- Something that is no entity places the box at the container's host.
  container:FinishBurning('Firewood', 2, 1, container)
  -- The box exists: the second burn neither moves it nor reads the offsets.
  container:FinishBurning('Firewood', 0 / 0, 1e30, stove)
end

-- container: "Violin" prepared for securing; dweller: an item entity.
tests.packing_needs_a_carrier = function()
  container:PackingComplete(nil)
  container:PackingComplete(container)
  container:PackingComplete(42)
  expect_eq(container:GetHeritage(0), 'Violin', 'without a carrier the item stays')
  container:PackingComplete(dweller)
  expect_eq(container:GetHeritageCount(), 0, 'the carrier took it')
end

-- hiding: a container to secure into, truck: a truck, dweller: carrying
-- "Violin" to the truck.
tests.unpacking_takes_only_what_the_container_may_receive = function()
  hiding:UnpackingComplete(dweller)
  expect_eq(hiding:GetHeritageCount(), 0, 'an item bound for the truck is not hidden')
  hiding:UnpackingComplete(nil)
  truck:UnpackingComplete(dweller)
  expect_eq(truck:GetHeritage(0), 'Violin', 'the truck receives it')
end

local container_rows = {
  'GetContainerMode', 'GetContainerState', 'GetHeritageCount', 'GetHeritageCountInPackingState',
  'GetHeritage', 'PackingComplete', 'UnpackingComplete', 'FinishBurning', 'CancelBurning',
  'ShowConfirmationDialogWithEvent',
}

-- container, crate, plain: a component of no container class.
tests.rows_refuse_a_self_of_another_kind = function()
  local selves = {{'nil', nil}, {'a number', 7}, {'a text', 'Crate'}, {'an item', crate},
                  {'a plain component', plain}, {'a table', {}}}
  for _, row in ipairs(container_rows) do
    for _, self in ipairs(selves) do
      local message = error_of(DravonCollectionContainerComponent[row], self[2], 0)
      expect(message ~= nil and message:find(row, 1, true) ~= nil,
             row .. ' with ' .. self[1] .. ' as self: ' .. tostring(message))
    end
  end
  for _, self in ipairs({{'nil', nil}, {'a number', 7}, {'an item', crate}}) do
    local message = error_of(DravonComponent.GetMyHost, self[2])
    expect(message ~= nil and message:find('GetMyHost', 1, true) ~= nil,
           'GetMyHost with ' .. self[1] .. ' as self: ' .. tostring(message))
  end
  expect_eq(plain:GetMyHost(), nil, 'a plain detached component has no host')
end

-- container: removed from its host (and so deleted) before the case.
tests.a_released_container_raises = function()
  for _, row in ipairs(container_rows) do
    local message = error_of(DravonCollectionContainerComponent[row], container)
    expect(message ~= nil and message:find('released', 1, true) ~= nil, row .. ': ' .. tostring(message))
  end
  local message = error_of(function() return container:GetMyHost() end)
  expect(message ~= nil and message:find('GetMyHost', 1, true) ~= nil, 'GetMyHost: ' .. tostring(message))
end

-- container: on its host; the message box the test watches.
tests.ask_refused = function()
  container:ShowConfirmationDialogWithEvent('UI/MessageBox/LossProgressWarning', 'Flat', 'BurnRefused')
end
tests.ask_agreed = function()
  container:ShowConfirmationDialogWithEvent('UI/MessageBox/LossProgressWarning', 'Flat', 'BurnAgreed')
end
tests.ask_with_nothing = function()
  container:ShowConfirmationDialogWithEvent(nil, nil, nil)
end
