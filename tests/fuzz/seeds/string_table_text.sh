#!/usr/bin/env bash
# Seeds: a small text-form string file with a count header, form tags and
# escapes, and one without a header, both UTF-16LE behind the byte-order mark.
set -euo pipefail
corpus="$1"
utf16() { printf '\xff\xfe'; printf '%s' "$1" | iconv -f UTF-8 -t UTF-16LE; }
utf16 $'#Count=3\r\nMenu/Title|Hello\r\nDiary/Day1|{ms|He}{fs|She} wrote\\nmore\r\n|empty key\r\n' > "$corpus/header"
utf16 $'a|b|c\nbroken\nk|\u0141\u00f3d\u017a\n' > "$corpus/plain"
