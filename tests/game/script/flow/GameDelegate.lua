-- The delegate's rows of the run's flow and its switches, with the test's
-- game state current and a scene running.

tests.flow_services = function()
  gGameDelegate:BlockSceneTransition(true)
  gGameDelegate:PauseGameClock(true)
  -- A fourth number is not taken: the fourth value is always 0.
  gGameDelegate:VibrateGamepad(0.25, 0.5, 0.75, 9)
  gGameDelegate:SetTimeMultiplier(2)
  gGameDelegate:SetTimeMultiplier(0 / 0)
  gGameDelegate:SetTimeMultiplier(1e300)
  gGameDelegate:SetTimeMultiplier(-1)

  expect_eq(gGameDelegate:GetAIBlackboardValue('Mood'), '', 'a blackboard text never set')
  gGameDelegate:SetAIBlackboardValue('Mood', 'grim')
  expect_eq(gGameDelegate:GetAIBlackboardValue('Mood'), 'grim', 'the blackboard text set')
  gGameDelegate:SetAIBlackboardValue(nil, 'lost')
  expect_eq(gGameDelegate:GetAIBlackboardValue(nil), '', 'a nameless blackboard text')

  -- The day flow runs no step yet.
  expect_eq(gGameDelegate:IsScavenge(), false, 'IsScavenge')
  expect_eq(gGameDelegate:IsCoreGameplayPhase(), false, 'IsCoreGameplayPhase')
  expect_eq(gGameDelegate:IsDuringInteractivePrologue(), false, 'IsDuringInteractivePrologue')
end

tests.switches_and_values = function()
  expect_eq(gGameDelegate:IAmCheater(), true, 'the first flip of the cheat switch')
  expect_eq(gGameDelegate:IAmCheater(), false, 'the second flip of the cheat switch')
  expect_eq(gGameDelegate:IsBulletproofCheatEnabled(), false, 'invulnerability at first')
  gGameDelegate:ToggleBulletproof()
  expect_eq(gGameDelegate:IsBulletproofCheatEnabled(), true, 'invulnerability toggled')

  -- Integers are truncated toward zero.
  gGameDelegate:SetZK1VirelleCure(2.9)
  gGameDelegate:SetZK1VirelleFeed(-1.5)
  expect_eq(gGameDelegate:GetZK1VirelleCure(), 2, 'the cure value')
  expect_eq(gGameDelegate:GetZK1VirelleFeed(), -1, 'the feed value')
  expect_eq(gGameDelegate:ZK2_IsRadioRepairInProgress(), false, 'no radio repair')

  expect_eq(gGameDelegate:GetLoggedInProfile(), nil, 'nobody logged in')
  local focus = gGameDelegate:GetFocusData()
  expect(focus ~= nil and focus == gGameDelegate:GetFocusData(), 'the one focus data')
  expect_eq(focus:GetFocusedDweller(), nil, 'nobody focused')
  expect_eq(select('#', gGameDelegate:DebugEndLog('the end')), 0, 'DebugEndLog answers nothing')
  expect_eq(select('#', gGameDelegate:ShowInfoBoxRaw('a', 'b')), 0, 'ShowInfoBoxRaw answers nothing')
end
