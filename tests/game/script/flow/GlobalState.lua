-- The campaign state's rows and the delegate's trigger query, over the
-- trigger "Porch" round the origin with "Walker" inside and "Far" outside.

tests.triggers = function()
  local cases = {
    {gGameDelegate:IsEntityInTrigger('Porch', 'Walker'), true, 'the delegate: the walker in the porch'},
    {gGameDelegate:IsEntityInTrigger('Walker', 'Porch'), false, 'the delegate: the names swapped'},
    {gGameDelegate:IsEntityInTrigger('Porch', 'Far'), false, 'the delegate: an entity outside'},
    {gGameDelegate:IsEntityInTrigger('Porch', 'Nobody'), false, 'the delegate: no such entity'},
    {gGameDelegate:IsEntityInTrigger('Porch', nil), false, 'the delegate: no entity name'},
    {gDravonGlobalState:IsEntityInTrigger('Porch', walker), true, 'the walker in the porch'},
    {gDravonGlobalState:IsEntityInTrigger('Porch', far), false, 'an entity outside'},
    {gDravonGlobalState:IsEntityInTrigger('Nowhere', walker), false, 'no such trigger'},
    {gDravonGlobalState:IsEntityInTrigger('Porch', nil), false, 'no entity'},
    {gDravonGlobalState:IsEntityInTrigger('Porch', gDravonDiary), false, 'an object that is no entity'},
    {gDravonGlobalState:IsEntityInAnyTriggerNamed('Porch', walker), true, 'any porch: the walker'},
    {gDravonGlobalState:IsEntityInAnyTriggerNamed('Porch', far), false, 'any porch: an entity outside'},
    {gDravonGlobalState:IsEntityInAnyTriggerNamed(nil, walker), false, 'any porch: no trigger name'},
  }
  for _, c in ipairs(cases) do
    expect_eq(c[1], c[2], c[3])
  end
end

tests.queries = function()
  -- The entity manager whatever the row is called on.
  expect_eq(gDravonGlobalState:GetEntityManager(), gEntityManager, 'on the campaign state')
  expect_eq(gDravonGlobalState.GetEntityManager(nil), gEntityManager, 'on nil')
  expect_eq(gDravonGlobalState.GetEntityManager(gDravonDiary), gEntityManager, 'on another object')

  expect_eq(gDravonGlobalState:GetAverageTemperature(), 15, 'an empty temperature table')
  expect_eq(gDravonGlobalState:CheckGlobalItem('NoSuchItem'), false, 'an item nobody has')
  expect_eq(gDravonGlobalState:GetGlobalItemCount('NoSuchItem'), 0, 'the count of an item nobody has')
  expect_eq(gDravonGlobalState:GetShelterItemCount('NoSuchItem'), 0, 'an unknown shelter item')
  expect_eq(gDravonGlobalState:GetShelterItemCount(nil), 0, 'no shelter item')
end
