# Sourced by the fixture families that run the game on a copy of the sample
# data. On the software renderer a frame costs more than the 1/15 s a frame
# may take before the game drops time, so the game runs slow and a test needs
# a fixed number of frames, each costing the same. With a time multiplier a
# frame runs several simulation steps of the same 1/15 s: the game does what
# it always does in fewer frames. A test that times real seconds or keeps an
# order against sound or video keeps real time (the family's own switch).
#
#   fixture_fast_time_lua >> <Main.lua>   # Lua: the multiplier at the first frame

# Game seconds per real second in a fast fixture.
fixture_time_multiplier="${fixture_time_multiplier:-4}"

# The Lua that sets the multiplier at the first frame (the game starts at 1
# once it has read its scripts), after the hooks the copy's main script has
# so far. It is set once: what the game itself does later to its speed (a
# panel suspending a speed-up, the slowdown of a hit ending) it keeps doing.
fixture_fast_time_lua() {
  cat <<LUA

-- Test fixture: game time at ${fixture_time_multiplier} times real time, set at the first frame.
local fixtureFastTimeSet = false
local fixtureFastTimeAfterTick = DravonGameDelegate.OnAfterTick
function DravonGameDelegate:OnAfterTick()
    fixtureFastTimeAfterTick(self)
    if not fixtureFastTimeSet then
        fixtureFastTimeSet = true
        gGame:SetTimeMultiplier(${fixture_time_multiplier}, 0)
    end
end
LUA
}
