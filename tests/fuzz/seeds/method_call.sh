#!/usr/bin/env bash
# Seeds: a message 19 payload (u32 peer id, i64 time) with a 328-byte call
# record holding a boolean and a 4-byte string, and a bare record.
set -euo pipefail
corpus="$1"
record() {
  printf '\001'                                  # method id 1
  printf '\001\004door'                          # data: bool 1, string "door"
  head -c $((256 - 6)) /dev/zero                 # rest of the data
  printf '\002\000\000'                          # count 2, 2 unused bytes
  printf '\006\000\000\000'                      # data length 6
  printf '\001\000\000\000\000\000\000\000'      # arg 0: bool at 0
  printf '\005\000\000\000\001\000\000\000'      # arg 1: string at 1
  head -c $((6 * 8)) /dev/zero                   # unused descriptors
}
{ printf '\001\000\000\000'; head -c 8 /dev/zero; record; } > "$corpus/call_message"
record > "$corpus/record"
