#!/usr/bin/env bash
# Seeds: a nested tree, siblings out of bone order, and faulty elements
# (no name, no bone, an unknown bone, unclosed).
set -euo pipefail
corpus="$1"
printf '<Node Name="upper" Bone="b1"><Node Name="arm" Bone="b4"/></Node><Node Name="legs" Bone="b6"/>' \
  > "$corpus/nested"
printf '<Node Name="late" Bone="b9"/><Node Name="early" Bone="b2"><Other/></Node>' > "$corpus/order"
printf '<Node Bone="b1"/><Node Name="x"/><Node Name="y" Bone="nope"/><Node Name="z" Bone="b3">' \
  > "$corpus/faulty"
