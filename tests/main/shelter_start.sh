# Sourced by the program tests that build their own copy of the sample data.
# The sample starts on its front end (the project's default scene is the menu
# scene, "MainMenu"); a test of the running Shelter starts there instead,
# as a developer does: its copy of the project configuration names "Shelter"
# as the default scene.
#
# Its first morning's introduction page closes as soon as it opens
# (shelter_close_morning_page) unless shelter_keep_morning_page is set.
#
#   shelter_start <source folder>    # the copy's Project.ConfigBin.xml edited
shelter_start() {
  local config="$1/common/Project.ConfigBin.xml"
  sed -i 's|<Prop Name="Default scene" Value="[^"]*" />|<Prop Name="Default scene" Value="Shelter" />|' "$config"
  grep -q '<Prop Name="Default scene" Value="Shelter" />' "$config" || {
    echo "shelter_start: $config names no default scene to replace" >&2
    exit 1
  }
  if [ -z "${shelter_keep_morning_page:-}" ]; then shelter_close_morning_page "$1"; fi
}

# A run's first morning opens the day log's introduction page ("Intro"),
# which holds the game until its OK. A test of the running Shelter that is
# not about that page (shelter_start without shelter_keep_morning_page)
# closes it in its copy as soon as it has opened, the
# way OK does: the page leaves the panel stack, so the day log is told its
# page is done and closes after it. The panel scripts' UIPanelOnOpen notes
# the opening; the delegate's next tick closes the page and logs
# "Main.lua: the morning's page closed".
#
#   shelter_close_morning_page <source folder>    # Main.lua and Default.lua extended
shelter_close_morning_page() {
  local panels="$1/common/scripts/Timelines/Default.lua"
  grep -q '^function UIPanelOnOpen(panel)' "$panels" || {
    echo "shelter_close_morning_page: $panels defines no UIPanelOnOpen to follow" >&2
    exit 1
  }
  cat >> "$panels" <<'LUA'

-- Test fixture: the first morning's page noted for the delegate's next tick.
local fixturePanelOpened = UIPanelOnOpen
function UIPanelOnOpen(panel)
    fixturePanelOpened(panel)
    if panel and tostring(panel:GetName()) == "Intro" then fixtureMorningPageOpened = true end
end
LUA
  cat >> "$1/common/scripts/Main.lua" <<'LUA'

-- Test fixture: the first morning's page closed as its OK would.
fixtureMorningPageOpened = false
local fixtureMorningPageAfterTick = DravonGameDelegate.OnAfterTick
function DravonGameDelegate:OnAfterTick()
    fixtureMorningPageAfterTick(self)
    if not fixtureMorningPageOpened then return end
    fixtureMorningPageOpened = false
    self:PopUIPanel()
    gConsole:Print("Main.lua: the morning's page closed")
end
LUA
}

# The pictures of the running Shelter look for the civilians where the scene
# puts them; their trees' walks would carry them off between two pictures.
# In the copy, each walk of the sample tree's own (a go-to with no settings
# of its own) becomes a plain leaf that succeeds where the civilian stands
# (the rest of the tree runs as it is; the walk of a player's order, which
# nobody gives there, stays).
#
#   shelter_still_civilians <source folder>    # the copy's Dweller tree edited
shelter_still_civilians() {
  local tree="$1/templates/AI/Dweller.template"
  perl -0 -e 'exit(<STDIN> =~ /<Entry Class="BTTaskDravonEntityGoTo">\s*<Properties ClassName="BehaviourNode">/ ? 0 : 1)' < "$tree" || {
    echo "shelter_still_civilians: $tree holds no walk to replace" >&2
    exit 1
  }
  perl -0pi -e 's|<Entry Class="BTTaskDravonEntityGoTo">(\s*<Properties ClassName="BehaviourNode">)|<Entry Class="BTTaskAction">$1|g' "$tree"
}

# Most tests of the running Shelter wait for the first morning to be over;
# its camera flight from the intro view to the house takes the sample's 5 s
# of game time. In the copy it takes 0.5 s: its end, the house from the
# scene's camera centre in the scene's own look, is the same.
#
#   shelter_short_camera_flight <source folder>    # the copy's MainConfig.bin.xml edited
shelter_short_camera_flight() {
  local config="$1/common/MainConfig.bin.xml"
  grep -q '<Prop Name="CameraMinFOV" ' "$config" && ! grep -q '"IntroCameraMoveTime"' "$config" || {
    echo "shelter_short_camera_flight: $config has no CameraMinFOV to add the flight's time after, or has the time already" >&2
    exit 1
  }
  sed -i 's|^\( *\)<Prop Name="CameraMinFOV" .*$|&\n\1<Prop Name="IntroCameraMoveTime" Value="0.500000" />|' "$config"
}
