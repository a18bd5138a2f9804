#!/usr/bin/env bash
# The custom scenario editor of the running sample under Xvfb
# (program_display.sh), on the sample's own start played as a player would
# (front_end.sh): the intro skipped, "Classic", then the main menu's custom
# scenarios button opens the editor ("UIPanelOnOpen ScenarioEditor").
# Arguments: the program, the data build tool, the sample data folder, the
# picture tool (vx_window_picture), the language-pack tool, DejaVu Sans.
set -euo pipefail
program="$1"
databuild="$2"
sample="$3"
picture_tool="$4"
langpack="$5"
dejavu="$6"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/program_display.sh"
source "$here/front_end.sh"

work="$(mktemp -d)"
display_test_dir="$work"
display_picture_tool="$picture_tool"
trap 'display_keep_pictures scenario-editor; display_cleanup; rm -rf "$work"' EXIT
command -v xdotool > /dev/null || fail "xdotool is missing (run scripts/setup)"

display_real_start=1
display_install_sample "$work" "$program" "$databuild" "$sample" "$langpack" "$dejavu"
user="$work/home/Documents/Kelderwick"

display_start
display_start_program "$work/install" "$work/home" -console
display_wait_for_first_scene
display_wait_for_log "UIPanelOnOpen Cinematics"
display_find_window
xdotool windowfocus --sync "$display_window" 2>/dev/null || true
front_end_to_main_menu front

front_end_open_scenario_editor
sleep 3
picture editor > /dev/null
display_stop_program
plain_log
echo "scenario editor test passed"
