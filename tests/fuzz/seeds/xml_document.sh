#!/usr/bin/env bash
# Seed: the XML of the every-kind test object, written by the target.
set -euo pipefail
corpus="$1" build="$2"
VX_FUZZ_WRITE_SEED="$corpus/every" "$build/tests/fuzz/fuzz_xml_document"
