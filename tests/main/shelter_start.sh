# Sourced by the program tests that build their own copy of the sample data.
# The sample starts on its front end (the project's default scene is the menu
# scene, "MainMenu"); a test of the running Shelter starts there instead,
# as a developer does: its copy of the project configuration names "Shelter"
# as the default scene.
#
#   shelter_start <source folder>    # the copy's Project.ConfigBin.xml edited
shelter_start() {
  local config="$1/common/Project.ConfigBin.xml"
  sed -i 's|<Prop Name="Default scene" Value="[^"]*" />|<Prop Name="Default scene" Value="Shelter" />|' "$config"
  grep -q '<Prop Name="Default scene" Value="Shelter" />' "$config" || {
    echo "shelter_start: $config names no default scene to replace" >&2
    exit 1
  }
}
