#!/usr/bin/env bash
# The Shelter's visitor talks with a dweller in the running program
# (headless). Maren the well-digger waits outside the entry; from the day her
# conversation may run the dwellers' tree sends the nearest civilian to her
# talk action (the find-item task over the items whose action is tagged
# "VisitorTalk"), and the action's script drives her speech component: the
# dialogue begins, its three lines are said in order, each logged as
# "cfg->Dialogue[<index>].SpeechText: <key>", and once the last one is over
# the action completes, the component's completion notes the story event
# Visitors/WelldiggerHeard in the diary ("NEW DIARY ENTRY: [Visitors]
# [WelldiggerHeard]") and the civilian's tree takes the leaf
# "HeardTheVisitor". In the copy her day window and the tree's day gate open
# on the first day, and the branch is the tree's first choice, so that the
# talk comes at once.
# Arguments: the program, the data build tool, the sample data folder.
set -euo pipefail
source "$(dirname "$0")/program_headless.sh"
program="$1"
databuild="$2"
sample="$3"

headless_prepare "$sample"
fail() { echo "FAIL: $*" >&2; echo "--- log ---" >&2; tail -n 80 "$work/log.txt" >&2 || true; exit 1; }

visitor="$work/source/templates/Characters/WelldiggerEntity.template"
grep -q '<Prop Name="Valid from day" Value="3" />' "$visitor" || fail "the visitor's conversation opens on another day"
sed -i 's|<Prop Name="Valid from day" Value="3" />|<Prop Name="Valid from day" Value="-1" />|' "$visitor"
python3 - "$work/source/templates/AI/Dweller.template" <<'PY'
import sys
path = sys.argv[1]
text = open(path, encoding="utf-8").read()
indent = "                                "
start = text.find(indent + '<Entry Class="BTTaskDravonCheckValueDecorator">\n' + indent +
                  '    <Properties ClassName="BTTaskDravonCheckValueDecorator">\n' + indent +
                  '        <Prop Name="Name" Value="NotedVisitorTalk" />')
if start < 0:
    sys.exit("npc_speech_test: the Dweller tree has no branch to the visitor")
end = text.find("\n" + indent + "</Entry>\n", start)
branch = text[start:end + len(indent) + 10]
text = text[:start] + text[start + len(branch):]
gate = '<Prop Name="Value" Value="3" />\n'
if branch.count(gate) != 1:
    sys.exit("npc_speech_test: the branch to the visitor has no day gate")
branch = branch.replace(gate, '<Prop Name="Value" Value="0" />\n')
root = text.find('<Prop Name="Name" Value="Choose" />')
children = text.find('<Prop Name="BehaviourChildren">\n', root) + len('<Prop Name="BehaviourChildren">\n')
open(path, "w", encoding="utf-8").write(text[:children] + branch + text[children:])
PY
cat >> "$work/source/common/scripts/Main.lua" <<'LUA'

-- Test fixture: no intro video.
PlayIntroVideoAtStart = false
LUA
headless_install "$work" "$program" "$databuild"
headless_start "$work"
headless_wait_for "Start Action AtVisitor" 900
# The log file escapes "->" as XML; the line is read back unescaped below.
headless_wait_for "Dialogue\[2\]\.SpeechText: " 900
headless_wait_for "Start Action HeardTheVisitor" 600
kill -TERM "$pid"
wait "$pid" || { plain_log; fail "the program did not end cleanly"; }
pid=""
plain_log
sed -i -e 's/&gt;/>/g' -e 's/&lt;/</g' -e 's/&quot;/"/g' -e 's/&amp;/\&/g' "$work/log.txt"
headless_log_free_of "$work" "Class factory cannot create" "Unable to load template" "LUA: error" \
  "AI blackboard type inconsistency" "has duration 0"

# The talk's lines in log order: the three lines, the diary's note and the
# talker's leaf after them (the other civilian may have walked up too and
# found her busy: its leaves are not the talk's).
lines=$(sed -e 's/\r$//' "$work/log.txt" | sed -n -E \
  -e 's/^Start Action (HeardTheVisitor) .*/leaf \1/p' \
  -e 's/.*cfg->Dialogue\[([0-9]+)\]\.SpeechText: (.*)$/line \1 \2/p' \
  -e 's/.*NEW DIARY ENTRY: \[Visitors\] \[([A-Za-z]+)\].*/diary \1/p')
echo "$lines"
expected="line 0 Visitor/Welldigger/Talk/Greeting
line 1 Visitor/Welldigger/Talk/Answer
line 2 Visitor/Welldigger/Talk/Farewell
diary WelldiggerHeard
leaf HeardTheVisitor"
[ "$lines" = "$expected" ] || fail "the talk did not go as its data says (got: $(tr '\n' ',' <<<"$lines"))"
grep -q "^Start Action AtVisitor " "$work/log.txt" || fail "nobody walked up to the visitor"
echo "npc speech test passed"
