# Sourced by the program tests of the story episodes' panels: the episode
# content of the fixture folder fixtures/episode_panels merged into a copy
# of the sample data, for the war the sample's runs play ("SampleTimeline"):
#  - BroadcastAnnouncements.xml: the station's news on the air from day 1,
#    added to the timeline's "Announcements";
#  - HeritageItems.xml: three keepsakes of the town archive, added to the
#    timeline's "Heritages", and ArchiveChest.xml, the chest in the hall
#    whose collection container holds them to be secured;
#  - HeadquartersGroups.xml: two groups of notes for the headquarters
#    board, added to the timeline's "Entry groups";
#  - Scene.sed: the guard becomes the station's broadcaster;
#  - Strings.lang.txt: the English texts of all of it.
# Each file goes in after the one line of its configuration that opens its
# list; a configuration that lacks that line (or has it twice) stops the
# test, since the content would be lost.
#
#   episode_panels_sample <sample data> <copy>   # the copy made and extended

episode_panels_fixture="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/fixtures/episode_panels"

# episode_panels_insert <file> <opening line> <fragment>: the fragment's
# lines after the file's one line holding the opening text.
episode_panels_insert() {
  local count
  count=$(grep -cF "$2" "$1" || true)
  [ "$count" -eq 1 ] || {
    echo "episode_panels: $1 holds \"$2\" $count times, not once" >&2
    exit 1
  }
  perl -i -pe 'BEGIN { local $/; open(my $f, "<", $ENV{EPISODE_FRAGMENT}) or die; $fragment = <$f>; }
               $_ .= $fragment if index($_, $ENV{EPISODE_OPENING}) >= 0' "$1" ||
    { echo "episode_panels: $1 could not be extended" >&2; exit 1; }
}
episode_panels_insert_file() {
  EPISODE_FRAGMENT="$3" EPISODE_OPENING="$2" episode_panels_insert "$1" "$2"
}

episode_panels_sample() {
  local sample="$1" copy="$2" fixture="$episode_panels_fixture"
  mkdir -p "$copy"
  cp -r "$sample/." "$copy/"
  episode_panels_insert_file "$copy/common/BroadcastRadioConfig.bin.xml" '<Prop Name="Announcements">' \
    "$fixture/BroadcastAnnouncements.xml"
  episode_panels_insert_file "$copy/common/HeritageConfig.bin.xml" '<Prop Name="Heritages">' \
    "$fixture/HeritageItems.xml"
  episode_panels_insert_file "$copy/common/ScenariosConfig.bin.xml" '<Prop Name="Entry groups">' \
    "$fixture/HeadquartersGroups.xml"
  # The chest goes in before the scene's entity sets, after its last entity.
  local scene="$copy/scenes/Shelter.BinaryScene.xml"
  grep -q '^    <Set>' "$scene" || { echo "episode_panels: $scene has no entity set to add the chest before" >&2; exit 1; }
  EPISODE_FRAGMENT="$fixture/ArchiveChest.xml" perl -i -pe \
    'BEGIN { local $/; open(my $f, "<", $ENV{EPISODE_FRAGMENT}) or die; $fragment = <$f>; }
     if (!$done && /^    <Set>/) { $_ = $fragment . $_; $done = 1 }' "$scene" ||
    { echo "episode_panels: $scene could not be extended" >&2; exit 1; }
  grep -q '<Prop Name="Name" Value="Jonas" />' "$scene" ||
    { echo "episode_panels: $scene has no guard to make the broadcaster" >&2; exit 1; }
  sed -i -f "$fixture/Scene.sed" "$scene"
  cat "$fixture/Strings.lang.txt" >> "$copy/localizations/English.lang.txt"
}
